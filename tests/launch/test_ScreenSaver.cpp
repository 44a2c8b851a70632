#include "core/screensaver.h"

#include "catalogue/emulator.h"
#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "core/hostprogram.h"
#include "core/olvantife.h"
#include "input/input.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "platform/hostfs/hostfs.h"
#include "tests/catalogue/currentemulator.h"
#include "tests/support/tempstartdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The rules alone: every row of the screensaver's state table, and the
// borders of its thresholds.
struct Row {
    const char* title;
    SaverState state;
    SaverStart start;
    // Expected from DecideSaverMoves together with end. The two are independent: input that
    // arrives when a move is due gives both.
    bool randomGame;
    bool end;
};

// The threshold is signed and 64 bits wide because a negative delay is a valid setting: idle 0 is
// above -1000. Turned into an unsigned 32-bit number, -1000 would be 4294966296 and the
// screensaver would hardly ever start.
SaverState State(bool active, bool external, bool paused, uint32_t idle, int64_t threshold,
                 uint32_t sinceMove)
{
    SaverState s;
    s.active = active;
    s.external = external;
    s.paused = paused;
    s.idleMs = idle;
    s.thresholdMs = threshold;
    s.sinceMoveMs = sinceMove;
    return s;
}

// Both borders are strict. Idle 20001 against 20000 starts, idle below 20000 ends, and exactly
// 20000 does neither. A move needs more than 5000 ms, so 5001 is due and 5000 is not. Pausing
// holds back the built-in screensaver but not the external one, and the external one never asks
// for a random game.
const Row kRows[] = {
    {"idle, above threshold, external", State(false, true, false, 20001, 20000, 0),
     SaverStart::RunExternal, false, false},
    {"idle, above threshold, external, paused", State(false, true, true, 20001, 20000, 0),
     SaverStart::RunExternal, false, false},
    {"idle, above threshold, built-in", State(false, false, false, 20001, 20000, 0),
     SaverStart::ShowBuiltIn, false, false},
    {"idle, above threshold, built-in, paused", State(false, false, true, 20001, 20000, 0),
     SaverStart::None, false, false},
    {"idle, exactly at threshold", State(false, false, false, 20000, 20000, 9000),
     SaverStart::None, false, false},
    {"idle, below threshold", State(false, true, false, 100, 20000, 9000), SaverStart::None, false,
     false},
    {"active built-in, move due", State(true, false, false, 30000, 20000, 5001), SaverStart::None, true,
     false},
    {"active built-in, move not yet due", State(true, false, false, 30000, 20000, 5000),
     SaverStart::None, false, false},
    {"active built-in, exactly at threshold", State(true, false, false, 20000, 20000, 0),
     SaverStart::None, false, false},
    {"active built-in, input", State(true, false, false, 10, 20000, 100), SaverStart::None, false,
     true},
    {"active built-in, input and move due", State(true, false, false, 10, 20000, 6000),
     SaverStart::None, true, true},
    {"active external, still idle", State(true, true, false, 30000, 20000, 9000), SaverStart::None,
     false, false},
    {"active external, input", State(true, true, false, 10, 20000, 9000), SaverStart::None, false,
     true},
    {"negative delay: always above threshold", State(false, false, false, 0, -1000, 0),
     SaverStart::ShowBuiltIn, false, false},
};

// Both functions run on every row, so a row that starts something also proves that nothing is
// moved or ended at that moment.
TEST(ScreenSaverRules, FollowTheStateTable)
{
    for (const Row& row : kRows) {
        EXPECT_EQ(DecideSaverStart(row.state), row.start) << row.title;
        SaverMoves moves = DecideSaverMoves(row.state);
        EXPECT_EQ(moves.randomGame, row.randomGame) << row.title;
        EXPECT_EQ(moves.end, row.end) << row.title;
    }
}

// The built-in screensaver carried out on a current emulator whose skin
// has a "ScreenSaver" screen, with the clock set by hand.
class BuiltInSaver : public ::testing::Test {
protected:
    OlvantiFE* fe = OlvantiFE::Instance();
    Emulator emu;
    GameList* list = new GameList;
    Skin* skin = new Skin;

    void SetUp() override
    {
        for (const char* name : {"pacman", "galaga", "dkong", "digdug", "qbert", "joust"}) {
            GameEntry* game = new GameEntry;
            game->m_gamename = name;
            list->Games.Add(game);
        }
        list->CurGame = list->Games.GetListitem(1);
        emu.GameLists.Add(list);
        emu.CurGameList = emu.GameLists.head;
        skin->AddScreen("Main");
        skin->AddScreen("Info1");
        skin->AddScreen("ScreenSaver");
        // Neither the screensaver's screen nor the one shown after input, so that a change to
        // either can be seen.
        skin->GotoScreen("Info1");
        emu.EmuSkin = skin;

        fe->SaverActive = false;
        fe->USEWINDOWSSSAVER = false;
        fe->Paused = false;
        // In seconds: the threshold the tests meet is 20000 ms.
        fe->Screensaverdelay = 20;
        // With the mark at 0, a move is already due when the screensaver starts at 20001.
        marktime = 0;
        LastInputTime = 0;
    }

    void TearDown() override
    {
        // The emulator is a member and is destroyed after TearDown, so it must not keep a pointer
        // to the deleted skin.
        delete skin;
        emu.EmuSkin = nullptr;
        fe->SaverActive = false;
    }

    // SetUp does not set the clock, so a test calls this before its first step.
    void At(int32_t now) { curtimems.store(now); }
    const std::string& CurrentScreen() const { return skin->CurrentScreen->Title; }
};

TEST_F(BuiltInSaver, StartsAboveTheThresholdAndRemembersTheGame)
{
    CurrentEmulator current(&emu);
    At(20000);
    fe->StartScreenSaver();
    EXPECT_FALSE(fe->SaverActive);
    EXPECT_EQ(CurrentScreen(), "Info1");

    At(20001);
    fe->StartScreenSaver();
    EXPECT_TRUE(fe->SaverActive);
    EXPECT_EQ(list->SavedGame, list->Games.GetListitem(1));
    EXPECT_EQ(CurrentScreen(), "ScreenSaver");
}

// marktime shows whether a move took place, since the random game itself cannot be predicted. It
// takes the time of each move: from 20001, the clock at 25001 is 5000 ms on and changes nothing,
// while 25002 is 5001 ms on and becomes the new mark.
TEST_F(BuiltInSaver, MovesEveryFiveSecondsAndInputBringsTheGameAndMainBack)
{
    CurrentEmulator current(&emu);
    At(20001);
    fe->StartScreenSaver();

    // The first move comes in the starting frame: more than 5 s have passed
    // since the clock started.
    fe->MoveScreenSaver();
    EXPECT_EQ(marktime, 20001);
    At(25001);
    fe->MoveScreenSaver();
    EXPECT_EQ(marktime, 20001);
    At(25002);
    fe->MoveScreenSaver();
    EXPECT_EQ(marktime, 25002);
    EXPECT_TRUE(fe->SaverActive);

    // Whatever random game is current now, input brings back the old one.
    list->CurGame = list->Games.tail;
    // One millisecond before the clock, so the idle time drops from over 20000 to 1 and the
    // screensaver ends.
    LastInputTime = 25100;
    At(25101);
    fe->MoveScreenSaver();
    EXPECT_FALSE(fe->SaverActive);
    EXPECT_EQ(list->CurGame, list->Games.GetListitem(1));
    EXPECT_EQ(CurrentScreen(), "Main");
}

TEST_F(BuiltInSaver, SkinWithoutSaverScreenKeepsItsScreen)
{
    CurrentEmulator current(&emu);
    Skin plain;
    plain.AddScreen("Main");
    plain.AddScreen("Info1");
    plain.GotoScreen("Info1");
    emu.EmuSkin = &plain;
    At(20001);
    fe->StartScreenSaver();
    EXPECT_TRUE(fe->SaverActive);
    EXPECT_EQ(plain.CurrentScreen->Title, "Info1");
    // The local skin is destroyed at the end of the test, before the emulator, so the emulator
    // gets the fixture's skin back first.
    emu.EmuSkin = skin;
}

// The active flag must still go on and off when there is nothing to show or restore. The first
// half runs with no current emulator, the second with one that has neither list nor skin.
TEST_F(BuiltInSaver, WithoutEmulatorListOrSkinTheStepsSkipWhatIsMissing)
{
    At(30000);
    fe->StartScreenSaver();
    fe->MoveScreenSaver();
    EXPECT_TRUE(fe->SaverActive);
    LastInputTime = 29999;
    fe->MoveScreenSaver();
    EXPECT_FALSE(fe->SaverActive);

    // An emulator that did not load: no list and no skin.
    Emulator empty;
    CurrentEmulator current(&empty);
    // The clock stays at 30000, so moving the last input back to 0 makes the idle time long enough
    // for a second start.
    LastInputTime = 0;
    fe->StartScreenSaver();
    fe->MoveScreenSaver();
    LastInputTime = 29999;
    fe->MoveScreenSaver();
    EXPECT_FALSE(fe->SaverActive);
}

// The idle time has to be taken modulo 2^32: 10 ms up to INT32_MAX, 1 ms across the wrap and 10 ms
// more make 21, far below 20000.
TEST_F(BuiltInSaver, ClockWrapDoesNotStartIt)
{
    CurrentEmulator current(&emu);
    LastInputTime = INT32_MAX - 10;
    At(INT32_MIN + 10);  // 21 ms later, across the wrap
    fe->StartScreenSaver();
    EXPECT_FALSE(fe->SaverActive);
}

TEST_F(BuiltInSaver, ExternalSaverEndsOnInputAndTouchesNothingElse)
{
    CurrentEmulator current(&emu);
    fe->USEWINDOWSSSAVER = true;
    // Set by hand instead of through StartScreenSaver, so that no external program is launched.
    fe->SaverActive = true;
    // Gives a mistaken restore something to act on; the current game must stay as it was.
    list->SavedGame = list->Games.head;
    LastInputTime = 1000;
    At(1500);
    fe->MoveScreenSaver();
    EXPECT_FALSE(fe->SaverActive);
    EXPECT_EQ(list->CurGame, list->Games.GetListitem(1));
    EXPECT_EQ(CurrentScreen(), "Info1");
    EXPECT_EQ(marktime, 0);
}

// Saver programs that write their path and then each argument in brackets,
// one a line, to ran.txt in the start directory, wherever they run from.
void WriteSaverPrograms(TempStartDir& dir)
{
    const std::string script = "#!/bin/sh\necho \"$0\" >>\"$OLDPWD/ran.txt\"\n"
                               "for a in \"$@\"; do echo \"[$a]\" >>\"$OLDPWD/ran.txt\"; done\n";
    for (const char* file : {"tools dir/saver.sh", "saver.sh"}) {
        dir.Write(file, script);
        std::filesystem::permissions(dir.path() + "/" + file, std::filesystem::perms::owner_all);
    }
}

struct SaverCase {
    const char* saverName;
    std::string ran;  // what the program wrote, "" when nothing may run
};

// Each command line runs from "/" as the front end runs it, with the blank
// it always adds.
void ExpectSaverRuns(TempStartDir& dir, const std::vector<SaverCase>& cases)
{
    for (const SaverCase& c : cases) {
        std::filesystem::remove(dir.path() + "/ran.txt");
        std::optional<std::string> command = SaverCommandLine(c.saverName);
        EXPECT_EQ(command.has_value(), !c.ran.empty()) << c.saverName;
        if (command)
            hostfs::RunCommand("cd / && OLDPWD='" + dir.path() + "' " + *command + " ");
        EXPECT_EQ(dir.Read("ran.txt"), c.ran) << c.saverName;
    }
}

// The external screensaver's command as the system writes it: a path with
// "\\" or "/", in any letter case, or a bare name in the start directory
// runs that program from wherever the front end stands; a name that is no
// program runs nothing, whatever shell syntax it holds.
TEST(SaverCommand, FindsTheProgramAsAnEmulatorsExecutableIsFound)
{
    TempStartDir dir;
    WriteSaverPrograms(dir);
    const std::string inDir = dir.path() + "/tools dir/saver.sh\n";
    ExpectSaverRuns(dir, {
        {"tools dir\\saver.sh", inDir},
        {"TOOLS DIR\\SAVER.SH", inDir},
        {"tools dir/saver.sh", inDir},
        {"saver.sh", dir.path() + "/saver.sh\n"},
        {"tools dir\\saver.sh;touch PWNED", ""},
        {"missing.sh", ""},
    });
    // A program on the search path is left for the shell to find.
    EXPECT_EQ(SaverCommandLine("true"), std::optional<std::string>("'true'"));
    EXPECT_EQ(SaverCommandLine(""), std::optional<std::string>(""));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/PWNED"));
}

// A screensaver is started with its switches ("saver.exe /s"): the program
// is the quoted first stretch, or the first words that name a program (its
// path may hold blanks), and the rest reaches it as the owner wrote it.
TEST(SaverCommand, PassesTheArgumentsAfterTheProgramAsWritten)
{
    TempStartDir dir;
    WriteSaverPrograms(dir);
    // A directory named by the path's first word is not taken for the program.
    std::filesystem::create_directory(dir.path() + "/tools");
    const std::string inDir = dir.path() + "/tools dir/saver.sh\n";
    const std::string bare = dir.path() + "/saver.sh\n";
    ExpectSaverRuns(dir, {
        {"saver.sh /s", bare + "[/s]\n"},
        {"  saver.sh   /s  ", bare + "[/s]\n"},
        {"saver.sh\t/c:1234", bare + "[/c:1234]\n"},
        {"tools dir\\saver.sh /p 0", inDir + "[/p]\n[0]\n"},
        {"TOOLS DIR\\SAVER.SH /s", inDir + "[/s]\n"},
        {"\"tools dir\\saver.sh\" /s 'a b' \"c  d\"", inDir + "[/s]\n[a b]\n[c  d]\n"},
        {"'saver.sh' -x", bare + "[-x]\n"},
        {"saver.sh $HOME", bare + "[" + std::string(std::getenv("HOME")) + "]\n"},
        {"\"saver.sh /s", ""},
        {"missing.sh /s", ""},
        {"tools /s", ""},
    });
    EXPECT_EQ(SaverCommandLine("true /s"), std::optional<std::string>("'true' /s"));
    EXPECT_EQ(SaverCommandLine("   "), std::optional<std::string>(""));
}

// What the log says of a child, from the status of a real one.
TEST(ChildFailure, NamesTheExitStatusOrTheSignal)
{
    // A status of 127 is the shell saying that it found no such program, which is an ordinary
    // exit. "kill -9 $$" ends the started shell itself, so the signal is seen directly. In the
    // last case an inner shell is killed and the outer one reports it as 128 + 15 = 143, from
    // which the signal is worked out.
    const std::pair<const char*, const char*> cases[] = {
        {"exit 0", ""},
        {"exit 1", "exited with status 1"},
        {"exit 200", "exited with status 200"},
        {"no-such-program-anywhere 2>/dev/null", "exited with status 127"},
        {"kill -9 $$", "ended by signal 9"},
        {"sh -c 'kill -15 $$'", "ended by signal 15 (exit status 143)"},
    };
    for (const auto& [command, failure] : cases)
        EXPECT_EQ(ChildFailure(hostfs::RunCommand(command), 0), failure) << command;
    // A status of -1 means that no child was started, and only then does the second argument, an
    // errno value, matter. The expected text comes from strerror because its wording differs
    // between systems.
    EXPECT_EQ(ChildFailure(-1, ENOMEM), std::string("could not be started (") + std::strerror(ENOMEM) + ")");
}

}  // namespace
