/*
 * Builds an emulator, a game list and one game in memory and checks the shell text that
 * LaunchCommand makes of its parts: directory, executable and arguments. Expansion reads the
 * emulator that is current at that moment, so each call needs a CurrentEmulator in scope. The
 * first fixture compares the text itself; the second starts a real script with it and compares the
 * arguments that arrive. Between them they cover path lookup, quoting, and the refusal of a line
 * in which data cannot be quoted.
 */
#include "core/launchcommand.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "tests/catalogue/currentemulator.h"
#include "platform/hostfs/hostfs.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// A current emulator whose current list holds one game, and a command to
// expand for it.
class LaunchExpand : public ::testing::Test {
protected:
    TempStartDir dir;
    Emulator emu;
    GameList* list = new GameList;
    // Kept as a pointer so that a test can change the name or RomParms between two expansions.
    GameEntry* game = new GameEntry;
    LaunchCommand command;

    void SetUp() override
    {
        game->m_gamename = "pacman";
        list->Games.Add(game);
        list->CurGame = list->Games.head;
        emu.GameLists.Add(list);
        emu.CurGameList = emu.GameLists.head;
    }

    // Appends to the command without clearing it, so a second call would add to the parts of the
    // first. The type is a plain int, which lets a test pass a number that is no known part type.
    void Parts(const std::vector<std::pair<int, std::string>>& parts)
    {
        for (const auto& [type, text] : parts) {
            LaunchPart* part = new LaunchPart;
            part->Type = type;
            part->Part = text;
            command.Parts.Add(part);
        }
    }

    ShellCommand Expand()
    {
        // The emulator is current only for this call; the result is built before the guard goes
        // out of scope.
        CurrentEmulator current(&emu);
        return command.Expand();
    }
};

TEST_F(LaunchExpand, ExampleOnADriveGivesHostPathsQuotedAndTheLiteralAsWritten)
{
    WriteHostBytes(dir.drive() + "/emu/mame.exe", "");
    WriteHostBytes(dir.drive() + "/ROMS/PACMAN.ZIP", "");
    // The configured names differ in case from the files on disk. The expanded host paths take the
    // spelling found on disk, while the directory keeps the configured DOS form.
    emu.ExeName = "C:\\EMU\\MAME.EXE";
    emu.RomPaths.Add(new std::string("C:\\ROMS"));
    emu.RomExtensions.Add(new std::string("zip"));
    Parts({{LaunchPart::ROMNAME, ""}, {LaunchPart::LITERAL, " -rompath "}, {LaunchPart::ROMPATH, ""}});

    ShellCommand shell = Expand();
    EXPECT_EQ(shell.directory, "C:\\EMU\\");
    EXPECT_EQ(shell.executable, "'" + dir.drive() + "/emu/mame.exe'");
    EXPECT_EQ(shell.arguments, "'pacman' -rompath '" + dir.drive() + "/ROMS/'");
}

TEST_F(LaunchExpand, RelativePathsCountFromTheStartDirectory)
{
    dir.Write("emus/rec/run.sh", "");
    dir.Write("roms/pacman.zip", "");
    emu.ExeName = "emus\\rec\\run.sh";
    emu.RomPaths.Add(new std::string("roms"));
    emu.RomExtensions.Add(new std::string("zip"));
    // No blank stands between these parts, so the shell joins the separately quoted pieces into
    // one word ending in /roms/pacman.zip.
    Parts({{LaunchPart::ROMPATH, ""}, {LaunchPart::ROMNAME, ""}, {LaunchPart::LITERAL, "."},
           {LaunchPart::ROMEXT, ""}});

    ShellCommand shell = Expand();
    EXPECT_EQ(shell.directory, "emus\\rec\\");
    EXPECT_EQ(shell.executable, "'" + dir.path() + "/emus/rec/run.sh'");
    EXPECT_EQ(shell.arguments, "'" + dir.path() + "/roms/''pacman'.'zip'");
}

TEST_F(LaunchExpand, RomNotFoundGivesTheDriveRootAndNoExtension)
{
    emu.ExeName = "emus\\run.sh";
    emu.RomPaths.Add(new std::string("roms"));
    emu.RomExtensions.Add(new std::string("zip"));
    Parts({{LaunchPart::LITERAL, "-p "}, {LaunchPart::ROMPATH, ""}, {LaunchPart::LITERAL, " -e "},
           {LaunchPart::ROMEXT, ""}});
    // With no rom file found, the extension adds nothing at all, not even empty quotes, so the
    // text ends in the blank of the last literal.
    EXPECT_EQ(Expand().arguments, "-p '" + dir.drive() + "/' -e ");
}

TEST_F(LaunchExpand, PartsJoinWithoutSeparatorAndNoPartsGiveNoArguments)
{
    emu.ExeName = "emus\\run.sh";
    EXPECT_EQ(Expand().arguments, "");
    // Type 9 adds nothing although it carries text, and the two literals meet without a blank.
    Parts({{LaunchPart::LITERAL, "-a"}, {LaunchPart::LITERAL, "-b"}, {9, "ignored"}});
    EXPECT_EQ(Expand().arguments, "-a-b");
}

TEST_F(LaunchExpand, ExecutableIsOneWordWhereverItLies)
{
    struct Case {
        const char* exeName;
        std::string executable;
        const char* directory;
    };
    // The files must exist before expansion, because the lookup decides between a full host path
    // and the bare name.
    dir.Write("tool", "");
    dir.Write("my emu/it's.sh", "");
    const Case cases[] = {
        // Not in the start directory: left for the shell's search path.
        {"xmessage", "'xmessage'", ""},
        {"tool", "'" + dir.path() + "/tool'", ""},
        {"my emu\\it's.sh", "'" + dir.path() + "/my emu/it'\\''s.sh'", "my emu\\"},
        // Without an executable the first argument must not run instead.
        {"", "''", ""},
    };
    // The directory is the configured name up to and including its last backslash, so "my
    // emu\it's.sh" gives "my emu\" and a name without a backslash gives an empty one.
    for (const Case& c : cases) {
        emu.ExeName = c.exeName;
        ShellCommand shell = Expand();
        EXPECT_EQ(shell.executable, c.executable) << c.exeName;
        EXPECT_EQ(shell.directory, c.directory) << c.exeName;
    }
}

TEST_F(LaunchExpand, GameNamesAreQuotedForTheStretchTheyLandIn)
{
    emu.ExeName = "emus\\run.sh";
    game->m_gamename = "a;touch PWNED";
    // The quotes around the title come from two different literals, so the quoting state has to
    // carry over from part to part.
    Parts({{LaunchPart::ROMNAME, ""}, {LaunchPart::LITERAL, " -title \""}, {LaunchPart::ROMNAME, ""},
           {LaunchPart::LITERAL, "\""}});
    // The literal opened a double-quoted stretch: the second name is
    // escaped for it rather than single-quoted.
    EXPECT_EQ(Expand().arguments, "'a;touch PWNED' -title \"a;touch PWNED\"");

    game->m_gamename = "it's \"$HOME\"";
    // The same name is written in two ways. In the single-quoted word only the apostrophe needs
    // care: close the quote, add an escaped apostrophe, open it again. In the double-quoted
    // stretch the apostrophe stays bare, and each double quote and the dollar sign get a
    // backslash.
    EXPECT_EQ(Expand().arguments, "'it'\\''s \"$HOME\"' -title \"it's \\\"\\$HOME\\\"\"");
}

// The arguments a real child program receives for a launch: a script in
// the start directory writes each argument it got, and the directory it
// ran in, so that anything the shell ran instead shows.
class LaunchedChild : public LaunchExpand {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it is called here to build the list and
        // the game that expansion needs.
        LaunchExpand::SetUp();
        // The script writes to its own path plus ".txt", which is the file Run reads back.
        dir.Write("emus/argv.sh", "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done >\"$0.txt\"\n");
        // The shell starts the script by its path, which needs the execute permission.
        std::filesystem::permissions(dir.path() + "/emus/argv.sh", std::filesystem::perms::owner_all);
        emu.ExeName = "emus\\argv.sh";
    }

    // The child's arguments, one a line; what the command ran in the start
    // directory shows as files there.
    std::string Run()
    {
        // Without this, output left by an earlier case could pass for the result of a run that
        // never started the child.
        std::filesystem::remove(dir.path() + "/emus/argv.sh.txt");
        ShellCommand shell = Expand();
        EXPECT_EQ(shell.refusal, "");
        hostfs::RunCommand(shell.executable + " " + shell.arguments);
        return dir.Read("emus/argv.sh.txt");
    }
};

TEST_F(LaunchedChild, RomParmsReachTheChildAsTheirWords)
{
    struct Case {
        const char* romParms;
        const char* arguments;  // what the child got, one a line
    };
    // Blanks and tabs separate words, quotes group them and are dropped, and everything else
    // arrives literally. For example, the quotes in glued"to gether"word keep the blank inside a
    // single argument, while the two empty pairs after -empty arrive as two empty arguments, seen
    // as two empty lines.
    const Case cases[] = {
        {"-x; touch PWNED", "-x;\ntouch\nPWNED\n"},
        {"  -title \"My  Game\"\t-v  ", "-title\nMy  Game\n-v\n"},
        {"-name 'it\"s' \"it's\"", "-name\nit\"s\nit's\n"},
        {"glued\"to gether\"word", "gluedto getherword\n"},
        {"$HOME `touch PWNED` $(touch PWNED) * ~ &", "$HOME\n`touch\nPWNED`\n$(touch\nPWNED)\n*\n~\n&\n"},
        {"-cfg C:\\EMU\\x.cfg \\", "-cfg\nC:\\EMU\\x.cfg\n\\\n"},
        {"-empty \"\" ''", "-empty\n\n\n"},
        {"\"open quote runs; to the end", "open quote runs; to the end\n"},
        {"", "-before\n-after\n"},
    };
    Parts({{LaunchPart::LITERAL, "-before "}, {LaunchPart::ROMPARMS, ""}, {LaunchPart::LITERAL, " -after"}});
    for (const Case& c : cases) {
        game->RomParms = c.romParms;
        std::string expected = c.arguments;
        // Empty RomParms must leave no empty argument between the neighbours, so that row already
        // spells out the whole output and is not wrapped.
        if (*c.romParms)
            expected = "-before\n" + expected + "-after\n";
        EXPECT_EQ(Run(), expected) << "RomParms [" << c.romParms << "]";
    }
    // One check at the end covers all the cases, since Run deletes only the script's output and a
    // PWNED file would remain.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/PWNED")) << "RomParms ran a command";
}

TEST_F(LaunchedChild, RomParmsInAQuotedStretchAreOneArgument)
{
    game->RomParms = "-a  \"b c\" ;d";
    Parts({{LaunchPart::LITERAL, "-parms \""}, {LaunchPart::ROMPARMS, ""}, {LaunchPart::LITERAL, "\" -x '"},
           {LaunchPart::ROMPARMS, ""}, {LaunchPart::LITERAL, "'"}});
    // Inside a quoted stretch the words are still split first and then joined by single blanks:
    // -a, b c and ;d become "-a b c ;d", losing the double blank and the inner quotes. Both kinds
    // of surrounding quote give the same argument.
    EXPECT_EQ(Run(), "-parms\n-a b c ;d\n-x\n-a b c ;d\n");
}

// Data inside a substitution the configured text opens runs in a shell of
// its own: the launch is refused rather than quoted for a guess, and the
// executable never runs.
TEST_F(LaunchedChild, DataInsideASubstitutionRefusesTheLaunch)
{
    game->m_gamename = "x;touch PWNED";
    Parts({{LaunchPart::LITERAL, "-n \"$(echo "}, {LaunchPart::ROMNAME, ""}, {LaunchPart::LITERAL, ")\""}});
    ShellCommand shell = Expand();
    EXPECT_NE(shell.refusal, "");
    // A refused line also leaves the data out, so the name does not appear in the arguments.
    EXPECT_EQ(shell.arguments.find("PWNED"), std::string::npos) << shell.arguments;

    // The title identifies the command in the log line checked below.
    command.Title = "run";
    // Expand has already dropped its own guard, so Execute needs another that lasts for the call.
    CurrentEmulator current(&emu);
    command.Execute();
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/emus/argv.sh.txt")) << "the emulator ran";
    EXPECT_NE(dir.Read("olvanti.log").find("launch command \"run\" not run: data inside a substitution"),
              std::string::npos);
}

TEST_F(LaunchExpand, EmulatorExecutableAsAnArgumentIsAHostPath)
{
    dir.Write("emus/run.sh", "");
    emu.ExeName = "emus\\run.sh";
    // As an argument, the executable gets the same lookup and quoting as the command word itself.
    Parts({{LaunchPart::LITERAL, "--wrap "}, {LaunchPart::EMUEXE, ""}});
    EXPECT_EQ(Expand().arguments, "--wrap '" + dir.path() + "/emus/run.sh'");
}

}  // namespace
