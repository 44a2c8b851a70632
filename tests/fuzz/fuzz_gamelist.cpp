// A game list from any bytes, read as the front end reads a category,
// position file included; what it read it writes, and that reads back the
// same.
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/tempdir.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"lists/fuzz.xml", "lists/saved.xml", "lists/again.xml", "lists/FUZZ.nfo"});
    fuzz::Write("lists/FUZZ.nfo", "<current_game>b</current_game>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("lists/fuzz.xml", data, size);
    GameList list;
    if (!list.Load("lists\\fuzz.xml"))
        return 0;
    list.Save("lists\\saved.xml");
    GameList again;
    if (!again.Load("lists\\saved.xml"))
        std::abort();
    again.Save("lists\\again.xml");
    if (ReadHostBytes(fuzz::Host("lists/saved.xml")) != ReadHostBytes(fuzz::Host("lists/again.xml")))
        std::abort();
    return 0;
}
