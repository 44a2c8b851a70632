#include "tests/fuzz/fuzzsupport.h"

#include "core/log.h"
#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/alfont/alfont.h"
#include "platform/hostfs/readgate.h"
#include "tests/support/tempdir.h"

#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Never destroyed: the exit hook that removes the directory needs it.
std::string& StartDir()
{
    static std::string* dir = new std::string;
    return *dir;
}

}  // namespace

void Start(const std::vector<std::string>& files)
{
    // A non-empty path marks the setup as done, so a later call returns without creating the files
    // it names.
    if (!StartDir().empty())
        return;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    set_color_depth(32);
    register_png_file_type();
    alfont_init();

    const std::string root = MakeTempDir("olvanti-fuzz");
    if (root.empty())
        std::abort();
    StartDir() = root + "/start";
    fs::create_directories(StartDir());
    fs::create_directories(root + "/drive/config");
    // Leaves the directory before deleting it. The parent of "start" is the root, so "drive" goes
    // too.
    std::atexit([] {
        std::error_code ignored;
        fs::current_path("/", ignored);
        fs::remove_all(fs::path(StartDir()).parent_path(), ignored);
    });
    for (const std::string& file : files)
        Write(file, std::string());
    fs::create_symlink("/dev/null", StartDir() + "/olvanti.log");
    SetLogPath((StartDir() + "/").c_str());

    fs::current_path(StartDir());
    setenv("OLVANTI_DRIVE_ROOT", (root + "/drive").c_str(), 1);
    // The trailing separator lets callers append names directly, as in BasePath +
    // "config\\saved.ocf".
    const std::string base = StartDir() + pathsep;
    OlvantiFE::Instance()->BasePath = base;
    DirManager::Instance()->basepath = base;
}

std::string Host(const std::string& relative)
{
    // "../drive/config/Olvanti.nfo" climbs out of "start" into the sibling drive directory.
    return StartDir() + "/" + relative;
}

void Write(const std::string& relative, const uint8_t* data, size_t size)
{
    Write(relative, std::string(reinterpret_cast<const char*>(data), size));
}

void Write(const std::string& relative, const std::string& bytes)
{
    WriteHostBytes(Host(relative), bytes);
    // One input follows another within the time the host stamps a change
    // with: a file of the same size that failed before would pass for the
    // same file, unread.
    hostfs::ForgetFailures();
}

void BackToStart()
{
    std::error_code ignored;
    fs::current_path(StartDir(), ignored);
}

}  // namespace fuzz
