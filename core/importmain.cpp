// olvanti-import: the two imports as a program of their own, for a cabinet
// owner who has MAME's list of games or a MameWah layout and wants the
// front end's own files from them.
//
//   olvanti-import mame [--name NAME] LISTXML OUT.xml
//                                           a game list from `mame -listxml`
//   olvanti-import layout LAYOUT OUT.skn    a skin from a MameWah layout
//
// Exit status: 0 done, 1 the input could not be imported or the output not
// written, 2 the command line is wrong.
#include "catalogue/gamelist.h"
#include "catalogue/mameimport.h"
#include "core/log.h"
#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"
#include "platform/hostfs/readgate.h"
#include "skin/mamewahimport.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: olvanti-import mame [--name NAME] LISTXML OUT.xml\n"
    "       olvanti-import layout LAYOUT OUT.skn\n"
    "       olvanti-import --help\n";

const char kHelpText[] =
    "\n"
    "mame    reads the list of games MAME writes about itself (mame -listxml >\n"
    "        LISTXML) and writes it as a game list the front end loads: name,\n"
    "        parent, title, year, maker, screen and controls of every game.\n"
    "        The list's category name, which the skins show, is \"All Games\"\n"
    "        unless --name gives another.\n"
    "layout  reads a MameWah layout file and writes a skin with its design size,\n"
    "        texts, game list and artwork; the background and art images are\n"
    "        the files lying beside the layout, named with their full path.\n"
    "\n"
    "Paths are this machine's own (\"/\" or relative to the current directory).\n"
    "An existing OUT file is replaced; OUT is never the input itself. Notes on\n"
    "the input (a font a layout names that is not a file) go to olvanti.log in\n"
    "the current directory.\n";

// A list imported without --name is still named, so that the skins'
// category text is not blank.
const char kDefaultCategory[] = "All Games";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "olvanti-import: %s\n", message.c_str());
    return kFailed;
}

// Whether both paths name one existing file: writing the output would
// destroy the input.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first, second;
    return ::stat(hostfs::ToHost(a).c_str(), &first) == 0 && ::stat(hostfs::ToHost(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Why the file is no layout to import, or "" when it may be one: a layout
// is a text file whose first two lines are the design width and height.
std::string NoLayout(const std::string& path)
{
    hostfs::ReadableFile gate(path, hostfs::FileKind::Setting);
    FILE* file = gate.TakeStream();
    if (!file)
        return "it cannot be read: " + gate.Reason();
    std::string width, height;
    myfgets(&width, file);
    myfgets(&height, file);
    std::fclose(file);
    const auto isNumber = [](const std::string& line) {
        const size_t digit = line.find_first_not_of(" \t+-");
        return digit != std::string::npos && line[digit] >= '0' && line[digit] <= '9';
    };
    if (!isNumber(width) || !isNumber(height))
        return "it is no MameWah layout (its first two lines are not the design width and height)";
    return std::string();
}

// A relative path taken from the current directory, so that the file names
// the import builds on it still name the files from wherever the front end
// later runs.
std::string FromCurrentDir(const std::string& path)
{
    // A leading "\" counts from the drive's root, not from here.
    if (path.empty() || path[0] == '\\' || hostfs::IsAbsolute(path))
        return path;
    return hostfs::CurrentDir() + "/" + path;
}

int ImportMame(const std::string& input, const std::string& output, const std::string& category)
{
    GameList list;
    std::string reason;
    if (!ImportMameList(input, &list, &reason))
        return Fail("no game list from " + input + ": " + reason);
    list.Catagory_Name = category;
    hostfs::SaveError error;
    if (!list.Save(output, &error))
        return Fail("could not write " + output + ": " + std::strerror(error.code));
    std::printf("%s: %d games\n", output.c_str(), list.Games.Count());
    return kDone;
}

// A skin without its background picture is still a skin, but its owner
// has most likely left the picture behind when copying the layout.
void WarnNoBackground(Skin& skin)
{
    std::string sought = "a picture whose name holds \"MAIN\"";
    if (!mamewahbackground.named.empty())
        sought = "\"" + mamewahbackground.named + "\", which the layout names, nor " + sought;
    const SkinScreen* main = skin.Find("Main");
    const std::string shown = main && main->BackColor ? "the layout's background colour" : "black";
    std::fprintf(stderr, "olvanti-import: no background image: found neither %s in %s; the screen shows %s\n",
                 sought.c_str(), mamewahbasepath.c_str(), shown.c_str());
}

int ImportLayout(const std::string& input, const std::string& output)
{
    const std::string reason = NoLayout(input);
    if (!reason.empty())
        return Fail("no skin from " + input + ": " + reason);
    Skin skin;
    skin.ImportMamewah(FromCurrentDir(input));
    if (!mamewahbackground.found)
        WarnNoBackground(skin);
    if (!skin.Save(output))
        return Fail("could not write " + output);
    std::printf("%s: a skin of %dx%d\n", output.c_str(), skin.XRes, skin.YRes);
    return kDone;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsageText, stdout);
        std::fputs(kHelpText, stdout);
        return kDone;
    }
    const std::string command = argc > 1 ? argv[1] : "";
    std::vector<std::string> files(argv + (argc > 1 ? 2 : argc), argv + argc);
    std::string category = kDefaultCategory;
    if (command == "mame" && files.size() >= 2 && files[0] == "--name") {
        category = files[1];
        files.erase(files.begin(), files.begin() + 2);
    }
    if (files.size() != 2 || (command != "mame" && command != "layout")) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    const std::string input = files[0];
    const std::string output = files[1];
    if (SameFile(input, output))
        return Fail(output + " is the input itself: give another output file");

    // The skin's images are memory bitmaps: no display is needed.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return Fail("could not start the graphics library");
    // The files are saved from the current directory, as the front end
    // saves its own from its start directory.
    const std::string start = hostfs::CurrentDir() + pathsep;
    OlvantiFE::Instance()->BasePath = start;
    DirManager::Instance()->basepath = start;
    // The layout import moves into the layout's directory; the log stays.
    SetLogPath(start.c_str());

    return command == "mame" ? ImportMame(input, output, category) : ImportLayout(input, output);
}
