/*
 * Exercises game lists end to end against fixture files: parsing, saving, copying, releasing,
 * moving the cursor, searching by name and remembering the current game. Each test gets its own
 * directory object, loads a list by a name relative to it or by an absolute one, and then checks
 * the list in memory, the log or the files left on disk. Loading, the position file and the cursor
 * are linked: a load sets the title, the title names the .nfo file, and a usable name in that file
 * decides which game is current. Where no position applies, the first game is current, or none if
 * the list is empty.
 */
#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// One row of the table below. An empty games vector also makes the test expect a null CurGame, so
// a failed load must not leave a cursor behind.
struct LoadCase {
    const char* file;
    bool result;
    std::vector<std::string> games;
};

class GameListLoad : public ::testing::TestWithParam<LoadCase> {
protected:
    // GoogleTest builds a new fixture object for each case, so dir is constructed anew each time.
    // It outlives the GameList local to the test body, which is destroyed first.
    TempStartDir dir{FixtureDir("gamelists")};
};

// The reading rules of the game-list file: the element names that the
// version selects, forward-only search, and counts that claim more
// entries than the file holds.
TEST_P(GameListLoad, YieldsTheEntriesTheRulesFind)
{
    const LoadCase& c = GetParam();
    GameList list;
    // EXPECT rather than ASSERT: the entries and the cursor are checked after a failed load too,
    // where the list has to be empty.
    EXPECT_EQ(list.Load(std::string("lists\\") + c.file), c.result);
    EXPECT_THAT(GameNames(list), ElementsAreArray(c.games));
    if (c.games.empty())
        EXPECT_EQ(list.CurGame, nullptr);
    else
        EXPECT_EQ(list.CurGame, list.Games.head);
}

// In each row true goes with at least one game and false with none. The huge and too large counts
// still succeed: the entries found are kept, and the count only bounds the search.
INSTANTIATE_TEST_SUITE_P(
    Files, GameListLoad,
    ::testing::Values(
        LoadCase{"v1_ordered.xml", true, {"asteroid", "invaders", "galaxian"}},
        // The search for index 0 passes index 1; nothing follows index 0.
        LoadCase{"v1_out_of_order.xml", true, {"asteroid"}},
        LoadCase{"v1_gap.xml", true, {"asteroid", "galaxian"}},
        LoadCase{"no_version.xml", true, {"asteroid", "invaders"}},
        LoadCase{"v2_numbered.xml", false, {}},
        LoadCase{"v2_count_too_large.xml", true, {"pacman", "galaga"}},
        LoadCase{"v1_huge_count.xml", true, {"asteroid", "invaders"}},
        LoadCase{"v2_huge_count.xml", true, {"pacman", "galaga"}},
        LoadCase{"no_count.xml", false, {}},
        LoadCase{"wrong_root.xml", false, {}},
        LoadCase{"truncated.xml", false, {}},
        LoadCase{"not_there.xml", false, {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so the
        // extension is cut off: "v1_gap.xml" becomes "v1_gap". Two rows whose files differ only
        // after the first dot would clash.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

class GameListTest : public ::testing::Test {
protected:
    TempStartDir dir{FixtureDir("gamelists")};
};

TEST_F(GameListTest, ReadsCategoryAndEveryFieldOfAnEntry)
{
    GameList list;
    ASSERT_TRUE(list.Load("lists\\v1_ordered.xml"));
    EXPECT_EQ(list.Catagory_Name, "Classics");
    EXPECT_EQ(list.Catagory_Image, "classics.png");
    EXPECT_EQ(list.TITLE, "V1_ORDERED");

    // Fields not set here, such as m_cloneof, Emulator and RomParms, keep their constructor
    // values, so the comparison also proves that the load put nothing unexpected into them.
    GameEntry expected;
    expected.m_gamename = "invaders";
    expected.m_description = "Invaders";
    expected.m_manufacturer = "Namco";
    expected.m_catinfo = "Maze";
    expected.year = 1980;
    expected.orientation = "vertical";
    expected.screentype = "raster";
    expected.xsize = 224;
    expected.ysize = 288;
    expected.controls = "joy4way";
    expected.NOSP = 2;
    expected.MNOP = 1;
    expected.Gameplay = "Good";
    expected.ControlLayout = "1 joystick";
    expected.DriverStatus = "good";
    EXPECT_EQ(AllFields(*Game(list, 1)), AllFields(expected));
}

// A value missing from a record is cleared (not left at the constructor's
// -1), and the values after it are still found.
TEST_F(GameListTest, MissingValueInsideAnEntryClearsOnlyThatField)
{
    GameList list;
    ASSERT_TRUE(list.Load("lists\\missing_fields.xml"));
    const GameEntry* first = Game(list, 0);
    EXPECT_EQ(first->m_manufacturer, "");
    // 0 means the year element was missing from the record; an entry that was never loaded holds
    // -1 instead.
    EXPECT_EQ(first->year, 0);
    EXPECT_EQ(first->m_description, "Pac-Man");
    EXPECT_EQ(first->orientation, "vertical");
    EXPECT_EQ(first->RomParms, "");
    EXPECT_EQ(Game(list, 1)->m_gamename, "galaga");
    EXPECT_EQ(Game(list, 1)->year, 1980);
}

TEST_F(GameListTest, UnreadableFileIsLoggedAndLeavesAnEmptyList)
{
    GameList list;
    EXPECT_FALSE(list.Load("lists\\not_there.xml"));
    EXPECT_THAT(dir.Read("olvanti.log"),
                HasSubstr("Unable to load game list lists\\not_there.xml: no such file\n"
                          " Please Run OlvantiConfig to configure."));
    EXPECT_THAT(dir.Read("olvanti.log"), HasSubstr("load gamelist lists\\not_there.xml 1"));
}

// One damaged byte drops the category; the log tells the owner which byte
// and why, and the file stays as it was.
TEST_F(GameListTest, DamagedFileIsLoggedWithTheReasonAndThePlace)
{
    // The head is 46 bytes long, 12 for the first line and 34 for the second, so the third line
    // starts at byte 46. In the message the line and column count from 1 and the byte from 0:
    // eight bytes of "<Number_" put the 0x01 at column 9, byte 54, and ten bytes of "<Version>1"
    // put the zero at column 11, byte 56.
    const std::string head = "<GameList>\r\n<Catagory_Name>A</Catagory_Name>\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // The second case passes its length, 36, to the string constructor; without it the text would
    // end at the embedded zero and the file would merely be cut short.
    const Case cases[] = {
        {"a byte 0x01 in a tag", head + "<Number_\x01Of_Entries>1</Number_Of_Entries>\r\n</GameList>\r\n",
         "not well formed: a character that does not belong in the tag \"Number_\" at line 3, column 9 (byte 54)"},
        {"a zero byte", head + std::string("<Version>1\0</Version>\r\n</GameList>\r\n", 36),
         "not well formed: a zero byte inside the element \"Version\" at line 3, column 11 (byte 56)"},
    };
    for (const Case& c : cases) {
        dir.Write("lists/damaged.xml", c.bytes);
        // The log grows from case to case. Searching only what lies past this size keeps a message
        // of an earlier case from satisfying a later one.
        const size_t before = dir.Read("olvanti.log").size();
        GameList list;
        EXPECT_FALSE(list.Load("lists\\damaged.xml")) << c.what;
        EXPECT_THAT(dir.Read("olvanti.log").substr(before),
                    HasSubstr("Unable to load game list lists\\damaged.xml: " + c.reason +
                              "\n Please Run OlvantiConfig to configure."))
            << c.what;
        EXPECT_EQ(dir.Read("lists/damaged.xml"), c.bytes) << c.what;
    }
}

TEST_F(GameListTest, TitleIsTheUpperCasedFileTitleForAbsoluteAndRelativeNames)
{
    GameList list;
    // The result of Load is left unchecked because only TITLE matters here: directory and
    // extension are dropped and the rest is upper-cased.
    list.Load("C:\\LISTS\\ARCADE.XML");
    EXPECT_EQ(list.TITLE, "ARCADE");
    list.Load("lists\\v1_gap.xml");
    EXPECT_EQ(list.TITLE, "V1_GAP");
}

// A list named in the host's form, "/" and all: its title is the file's
// title, its cache lies beside it, and its position comes back.
TEST_F(GameListTest, ListNamedWithSlashesGetsItsTitleCacheAndPosition)
{
    dir.Write("srv/cab/lists/arcade.xml", dir.Read("lists/v1_ordered.xml"));
    const std::string name = dir.path() + "/srv/cab/lists/arcade.xml";
    // Older than the moment a list may still be being written.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // A list file that has only just changed gets no cache, so without the older time the checks
    // for the .bls files would find nothing. Both lists loaded in this test need it.
    std::filesystem::last_write_time(name, hourAgo);
    std::filesystem::last_write_time(dir.path() + "/lists/v1_ordered.xml", hourAgo);
    GameList list;
    ASSERT_TRUE(list.Load(name));
    EXPECT_EQ(list.TITLE, "ARCADE");
    EXPECT_FALSE(dir.Read("srv/cab/lists/arcade.bls").empty());
    list.MoveNext();
    list.SaveFilePosition();
    // The cache lies beside the list, but the position goes to the lists directory under the
    // upper-cased title: srv/cab/lists/arcade.xml is remembered in lists/ARCADE.nfo.
    EXPECT_EQ(dir.Read("lists/ARCADE.nfo"), "<current_game>invaders</current_game>\r\n");

    GameList again;
    ASSERT_TRUE(again.Load(name));
    EXPECT_EQ(CurrentName(again), "invaders");

    GameList relative;
    ASSERT_TRUE(relative.Load("lists/v1_ordered.xml"));
    EXPECT_EQ(relative.TITLE, "V1_ORDERED");
    EXPECT_FALSE(dir.Read("lists/v1_ordered.bls").empty());
}

TEST_F(GameListTest, LoadingAgainReplacesTheGames)
{
    GameList list;
    list.Load("lists\\v1_ordered.xml");
    list.Load("lists\\v2_count_too_large.xml");
    EXPECT_THAT(GameNames(list), ElementsAre("pacman", "galaga"));
}

TEST_F(GameListTest, SavedListLoadsBackWithTheSameGames)
{
    GameList list;
    // The characters <, & and > have a meaning in XML, so this name survives the round trip only
    // if Save escapes them and Load turns them back.
    list.Catagory_Name = "Mixed <&> Games";
    list.Catagory_Image = "images\\mixed.png";
    GameEntry* full = new GameEntry;
    full->m_gamename = "sf2";
    full->m_description = "Street Fighter II";
    full->m_manufacturer = "Capcom";
    full->m_cloneof = "sf2ce";
    full->m_catinfo = "Fighter";
    full->year = 1991;
    full->orientation = "horizontal";
    full->screentype = "raster";
    full->xsize = 384;
    full->ysize = 224;
    full->controls = "joy8way";
    full->NOSP = 2;
    full->MNOP = 2;
    full->Gameplay = "Great";
    full->ControlLayout = "6 buttons";
    full->DriverStatus = "good";
    full->Emulator = "emus\\mame.emu";
    full->RomParms = "-nosound";
    list.Games.Add(full);
    // Its integers are written out as -1 and its texts as empty elements. Since the year is
    // present in the file, it loads back as -1, not as the 0 that a missing element gives.
    list.Games.Add(new GameEntry);  // integers never set
    ASSERT_TRUE(list.Save("lists\\saved.xml"));

    std::string text = dir.Read("lists/saved.xml");
    EXPECT_THAT(text, HasSubstr("<Number_Of_Entries>2</Number_Of_Entries>\r\n<Version>2</Version>\r\n<Entry>\r\n"));
    EXPECT_THAT(text, HasSubstr("<year>-1</year>\r\n"));
    EXPECT_THAT(text, HasSubstr("<m_gamename/>\r\n"));

    GameList loaded;
    ASSERT_TRUE(loaded.Load("lists\\saved.xml"));
    EXPECT_EQ(loaded.Catagory_Name, list.Catagory_Name);
    EXPECT_EQ(loaded.Catagory_Image, list.Catagory_Image);
    ASSERT_EQ(loaded.Games.Count(), 2);
    EXPECT_EQ(AllFields(*Game(loaded, 0)), AllFields(*full));
    EXPECT_EQ(AllFields(*Game(loaded, 1)), AllFields(GameEntry()));
    EXPECT_EQ(Game(loaded, 1)->year, -1);
}

TEST_F(GameListTest, ReleaseKeepsImageAndTitle)
{
    GameList list;
    list.Load("lists\\v1_ordered.xml");
    // Gives SavedGame a value first; otherwise the null check after Release would prove nothing.
    list.SavedGame = list.Games.tail;
    list.Release();
    EXPECT_EQ(list.Games.Count(), 0);
    EXPECT_EQ(list.CurGame, nullptr);
    EXPECT_EQ(list.SavedGame, nullptr);  // it pointed into the freed games
    EXPECT_EQ(list.Catagory_Name, "");
    EXPECT_EQ(list.Catagory_Image, "classics.png");
    EXPECT_EQ(list.TITLE, "V1_ORDERED");
}

TEST_F(GameListTest, CopyHoldsNewEntriesAndStartsAtItsFirstGame)
{
    GameList source;
    source.Load("lists\\v1_ordered.xml");
    source.MoveNext();
    GameList copy;
    copy.CopyFrom(source);
    EXPECT_THAT(GameNames(copy), ElementsAre("asteroid", "invaders", "galaxian"));
    // The pointers must differ: if both lists held the same entry, releasing one would leave the
    // other with freed games.
    EXPECT_NE(Game(copy, 0), Game(source, 0));
    EXPECT_EQ(AllFields(*Game(copy, 2)), AllFields(*Game(source, 2)));
    EXPECT_EQ(copy.TITLE, "V1_ORDERED");
    EXPECT_EQ(copy.Catagory_Name, "Classics");
    EXPECT_EQ(CurrentName(copy), "asteroid");
    EXPECT_EQ(CurrentName(source), "invaders");
}

TEST_F(GameListTest, CursorWrapsAtBothEnds)
{
    GameList list;
    list.Load("lists\\v1_ordered.xml");
    list.MovePrev();
    EXPECT_EQ(CurrentName(list), "galaxian");
    list.MoveNext();
    EXPECT_EQ(CurrentName(list), "asteroid");
    list.MoveNext();
    EXPECT_EQ(CurrentName(list), "invaders");

    // This file yields a single game, so each move has to land on it again, and even MoveRandom
    // has a predictable result.
    GameList one;
    one.Load("lists\\v1_out_of_order.xml");
    one.MoveNext();
    EXPECT_EQ(CurrentName(one), "asteroid");
    one.MovePrev();
    EXPECT_EQ(CurrentName(one), "asteroid");
    one.MoveRandom();
    EXPECT_EQ(CurrentName(one), "asteroid");
}

TEST_F(GameListTest, CursorOnAListWithoutGamesStaysNone)
{
    GameList list;
    list.MoveNext();
    list.MovePrev();
    list.MoveRandom();
    EXPECT_EQ(list.CurGame, nullptr);
}

TEST_F(GameListTest, NamesCompareExactlyAndTheFirstOfTwoWins)
{
    GameList list;
    list.Load("lists\\duplicates.xml");
    // Moves off the first game, so that a search that fails and leaves the cursor alone can be
    // told from one that jumps to the head.
    list.MoveNext();
    list.GotoGame("PACMAN");
    EXPECT_EQ(CurrentName(list), "galaga");
    list.GotoGame("pacman");
    // Compares the list node, not the name, because two entries are called "pacman" and the name
    // could not tell which was reached.
    EXPECT_EQ(list.CurGame, list.Games.head);
    EXPECT_EQ(list.FindByName("pacman")->m_description, "Pac-Man (first)");
    EXPECT_EQ(list.FindByName("Pacman"), nullptr);
    // InList goes by name, not by pointer: asked about the entry at index 2, it returns the
    // earlier one at index 0.
    EXPECT_EQ(list.InList(Game(list, 2)), Game(list, 0));

    list.SetToEmu("emus\\nes.emu");
    // The cursor stands on entry 0, so this shows that SetToEmu reaches beyond the current game.
    EXPECT_EQ(Game(list, 1)->Emulator, "emus\\nes.emu");
}

TEST_F(GameListTest, PositionFileHoldsTheCurrentGameAndBringsItBack)
{
    GameList list;
    list.Load("lists\\v1_ordered.xml");
    list.MoveNext();
    list.SaveFilePosition();
    EXPECT_EQ(dir.Read("lists/V1_ORDERED.nfo"), "<current_game>invaders</current_game>\r\n");

    GameList again;
    again.Load("lists\\v1_ordered.xml");
    EXPECT_EQ(CurrentName(again), "invaders");
}

TEST_F(GameListTest, PositionNamingNoGameOfTheListKeepsTheFirst)
{
    // The name differs from the game's only in case, and names compare exactly, so it matches
    // nothing.
    dir.Write("lists/V1_ORDERED.nfo", "<current_game>INVADERS</current_game>\r\n");
    GameList list;
    list.Load("lists\\v1_ordered.xml");
    EXPECT_EQ(CurrentName(list), "asteroid");

    // Here the name is right but the end tag is missing, so the position is not used.
    dir.Write("lists/V1_ORDERED.nfo", "<current_game>invaders");
    list.Load("lists\\v1_ordered.xml");
    EXPECT_EQ(CurrentName(list), "asteroid");
}

// A list's position is read at every load; a damaged file says so once,
// with its name and the reason, and a missing one (the first run) not at all.
TEST_F(GameListTest, DamagedPositionFileIsLoggedOnce)
{
    GameList list;
    list.Load("lists\\v1_ordered.xml");
    EXPECT_THAT(dir.Read("olvanti.log"), ::testing::Not(HasSubstr("Position file")));

    dir.Write("lists/V1_ORDERED.nfo", "<current_game>invaders</current_gam>\r\n");
    list.Load("lists\\v1_ordered.xml");
    list.Load("lists\\v1_ordered.xml");
    // The message gives the name as the program uses it and then the host path. "<current_game>"
    // is 14 bytes and "invaders" 8, so the faulty end tag starts at byte 22, column 23.
    const std::string line = "Position file lists\\V1_ORDERED.nfo (" + dir.path() +
                             "/lists/V1_ORDERED.nfo) could not be read: not well formed: an end tag "
                             "that does not close the element \"current_game\" at line 1, column 23 (byte 22)\n";
    const std::string log = dir.Read("olvanti.log");
    ASSERT_THAT(log, HasSubstr(line));
    // The first and the last occurrence coincide only if the line is there once, although the
    // damaged file was met by two loads.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
    EXPECT_EQ(CurrentName(list), "asteroid");
}

TEST_F(GameListTest, ListWithoutCurrentGameLeavesAnOldPositionInPlace)
{
    dir.Write("lists/EMPTY.nfo", "<current_game>galaga</current_game>\r\n");
    GameList list;
    // The title is set by hand, without a load, so SaveFilePosition has a file name but no current
    // game to write.
    list.TITLE = "EMPTY";
    list.SaveFilePosition();
    EXPECT_EQ(dir.Read("lists/EMPTY.nfo"), "<current_game>galaga</current_game>\r\n");
}

}  // namespace
