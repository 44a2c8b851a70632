/*
 * Loads an emulator from the "positions" fixture and checks which category and game list are
 * current afterwards, and how that choice is carried to the next load. Tests move the category,
 * call Stop or Pause, and then read the .nfo file or load a second Emulator from the same
 * directory. The position file under config is the only link between the two objects, so saving
 * must come before the second load.
 */
#include "catalogue/emulator.h"

#include "catalogue/gameentry.h"
#include "catalogue/gamelist.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using ::testing::HasSubstr;

namespace {

std::string ListTitle(const Emulator& emu)
{
    // List items are reached through a cast, so the type named here must match what the list
    // holds, and CurGameList must not be null.
    return static_cast<GameList*>(emu.CurGameList->item)->TITLE;
}

std::string Category(const Emulator& emu)
{
    return *static_cast<std::string*>(emu.CurCatagory->item);
}

// An emulator "emus\mame.emu" with the categories lists\arcade.xml and
// lists\Classics.xml, both holding galaga.
class EmulatorLaunch : public ::testing::Test {
protected:
    TempStartDir dir{FixtureDir("positions")};
    Emulator emu;

    void SetUp() override { emu.Load("emus\\mame.emu", true); }

    // The position file takes its name from the .emu file, in upper case: mame.emu gives MAME.nfo.
    bool PositionFileExists() const { return std::filesystem::exists(dir.path() + "/config/MAME.nfo"); }
};

TEST_F(EmulatorLaunch, FindGamelistGivesTheFirstListHoldingTheExactName)
{
    GameEntry entry;
    entry.m_gamename = "galaga";
    ASSERT_NE(emu.FindGamelist(&entry), nullptr);
    EXPECT_EQ(emu.FindGamelist(&entry)->TITLE, "ARCADE");
    // Only the second list holds dkong, so the search has to go on past the first.
    entry.m_gamename = "dkong";
    EXPECT_EQ(emu.FindGamelist(&entry)->TITLE, "CLASSICS");
    // The comparison respects case: "Galaga" matches neither list and gives null.
    entry.m_gamename = "Galaga";
    EXPECT_EQ(emu.FindGamelist(&entry), nullptr);
}

TEST_F(EmulatorLaunch, RestorePointBringsBackTheListButNotTheCategory)
{
    emu.SetPoint();
    // Only the list pointer is moved by hand; CurCatagory stays at the head throughout.
    emu.CurGameList = emu.GameLists.tail;
    emu.RestorePoint();
    EXPECT_EQ(emu.CurGameList, emu.GameLists.head);
    EXPECT_EQ(emu.CurCatagory, emu.GameCatagorys.head);
}

TEST_F(EmulatorLaunch, NoLaunchCommandsLaunchNothing)
{
    EXPECT_EQ(emu.LaunchGame(), 0);
}

TEST_F(EmulatorLaunch, CategoryComesBackAtTheNextLoad)
{
    emu.NextCatagory();
    emu.Stop();
    EXPECT_THAT(dir.Read("config/MAME.nfo"), HasSubstr("<CurrentGameList>lists\\Classics.xml</CurrentGameList>"));

    Emulator again;
    again.Load("emus\\mame.emu", true);
    EXPECT_EQ(Category(again), "lists\\Classics.xml");
    EXPECT_EQ(ListTitle(again), "CLASSICS");
}

TEST_F(EmulatorLaunch, PauseSavesCategoryAndGamePositions)
{
    emu.NextCatagory();
    // One step makes galaga current in CLASSICS, the name expected in that list's own position
    // file below.
    static_cast<GameList*>(emu.CurGameList->item)->MoveNext();
    emu.Pause();
    emu.Resume();
    EXPECT_THAT(dir.Read("config/MAME.nfo"), HasSubstr("lists\\Classics.xml"));
    EXPECT_THAT(dir.Read("lists/CLASSICS.nfo"), HasSubstr("<current_game>galaga</current_game>"));
}

TEST_F(EmulatorLaunch, StoredValueInAnotherCaseSelectsTheCategory)
{
    dir.Write("config/MAME.nfo", "<CurrentGameList>LISTS\\CLASSICS.XML</CurrentGameList>\r\n");
    Emulator again;
    again.Load("emus\\mame.emu", true);
    EXPECT_EQ(ListTitle(again), "CLASSICS");
}

TEST_F(EmulatorLaunch, UnusableFilesLeaveTheFirstCategory)
{
    const char* const files[] = {
        "<Other>lists\\Classics.xml</Other>\r\n",               // element missing
        "<CurrentGameList>lists\\gone.xml</CurrentGameList>\r\n",  // not listed
        "<CurrentGameList>lists\\Classics.xml",                 // truncated
    };
    // The truncated text names a listed category, yet without its closing tag it selects nothing.
    for (const char* file : files) {
        dir.Write("config/MAME.nfo", file);
        Emulator again;
        again.Load("emus\\mame.emu", true);
        EXPECT_EQ(ListTitle(again), "ARCADE") << file;
    }
}

TEST_F(EmulatorLaunch, EmulatorWithoutListsWritesNoFile)
{
    Emulator missing;
    missing.Load("emus\\mame.emu", false);
    missing.Pause();
    missing.Stop();
    EXPECT_FALSE(PositionFileExists());
}

TEST_F(EmulatorLaunch, EachEmulatorKeepsItsOwnFile)
{
    // The copy has the same contents, so only the file name can lead to OTHER.nfo.
    dir.Write("emus/other.emu", dir.Read("emus/mame.emu"));
    Emulator other;
    other.Load("emus\\other.emu", true);
    other.NextCatagory();
    other.Stop();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/config/OTHER.nfo"));
    EXPECT_FALSE(PositionFileExists());

    Emulator again;
    again.Load("emus\\mame.emu", true);
    EXPECT_EQ(ListTitle(again), "ARCADE");
}

}  // namespace
