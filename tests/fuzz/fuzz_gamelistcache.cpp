// The binary game-list cache from any bytes. Most inputs get the current
// stamp put before them, so that the fuzzing reaches the records rather
// than stopping at a stale stamp; an input with an even first byte is the
// whole file as it stands.
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"
#include "tests/fuzz/fuzzsupport.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace {

const char* const kList = "lists\\cached.xml";
std::string s_stamp;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"lists/cached.xml", "lists/CACHED.bls", "lists/CACHED.nfo"});
    fuzz::Write("lists/cached.xml", "<GameList><Number_Of_Entries>0</Number_Of_Entries></GameList>");
    fuzz::Write("lists/CACHED.nfo", "<current_game>b</current_game>");
    // Well past the tick in which a list file counts as just changed.
    std::filesystem::last_write_time(fuzz::Host("lists/cached.xml"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    s_stamp = FileDateTime(kList);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        bytes = s_stamp + '\0' + bytes;
    fuzz::Write("lists/CACHED.bls", bytes);
    GameList list;
    list.TITLE = "CACHED";
    list.LoadBin(OlvantiFE::Instance()->BasePath + "lists\\CACHED.bls", kList);
    return 0;
}
