#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class MameImport : public ::testing::Test {
protected:
    TempStartDir dir{FixtureDir("mameimport")};
};

// The fields the import fills, in the order of the table of the document.
GameEntry Expected(const char* name, const char* cloneof, const char* description, int year,
                   const char* manufacturer, const char* screen, const char* orientation, int width, int height,
                   const char* control)
{
    GameEntry entry;
    entry.m_gamename = name;
    entry.m_cloneof = cloneof;
    entry.m_description = description;
    entry.year = year;
    entry.m_manufacturer = manufacturer;
    entry.screentype = screen;
    entry.orientation = orientation;
    entry.xsize = width;
    entry.ysize = height;
    entry.controls = control;
    return entry;
}

// Exactly these entries, in this order.
template <size_t N>
void ExpectGames(const GameList& list, const GameEntry (&expected)[N])
{
    ASSERT_EQ(list.Games.Count(), static_cast<int>(N));
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(AllFields(*Game(list, static_cast<int>(i))), AllFields(expected[i])) << "game " << i;
}

TEST_F(MameImport, MapsEveryGameInDocumentOrder)
{
    GameList list;
    ASSERT_TRUE(list.ParseMameXML("games.xml"));
    const GameEntry expected[] = {
        Expected("zorblax", "", "First Game", 1985, "Maker", "raster", "vertical", 224, 288, "joy4way"),
        // "198?" gives its leading number.
        Expected("zorblaxj", "zorblax", "Zorblax (Japan) & <more>", 198, "Maker (licensed)", "raster", "vertical",
                 224, 288, "joy4way"),
        // No year: 0, not the constructor's -1; no video nor input: untouched.
        Expected("quarnix", "", "Quarnix", 0, "Vemtor", "", "", -1, -1, ""),
        // The year before the description is passed over by the forward search.
        Expected("vemtor", "", "Year Before Description", 0, "Vemtor", "", "", -1, -1, ""),
        // The manufacturer before the year is passed over likewise.
        Expected("plimbo", "", "Manufacturer Before Year", 1992, "", "", "", -1, -1, ""),
        // The input before the video is not found after it.
        Expected("crindle", "", "Input Before Video", 1993, "Crin", "vector", "horizontal", 640, 480, ""),
        // A size that is no number and one that is absent are both 0; an
        // input without "control" gives an empty text.
        Expected("snorv", "", "Video Without Size", 0, "Snorvco", "raster", "horizontal", 0, 0, ""),
        Expected("", "", "No Name", 0, "", "", "", -1, -1, ""),
    };
    ExpectGames(list, expected);
    EXPECT_EQ(Game(list, 0)->NOSP, -1);
    EXPECT_EQ(Game(list, 0)->MNOP, -1);
    EXPECT_EQ(list.CurGame, nullptr);
}

TEST_F(MameImport, ReplacesTheGamesAndKeepsImageAndTitle)
{
    GameList list;
    list.Catagory_Name = "Old";
    list.Catagory_Image = "old.png";
    list.TITLE = "MAME";
    list.Games.Add(new GameEntry);
    list.CurGame = list.Games.head;
    dir.Write("lists/MAME.nfo", "<current_game>zorblaxj</current_game>\r\n");

    ASSERT_TRUE(list.ParseMameXML("games.xml"));
    EXPECT_EQ(CurrentName(list), "");
    EXPECT_EQ(Game(list, 0)->m_gamename, "zorblax");
    EXPECT_EQ(list.Catagory_Name, "");
    EXPECT_EQ(list.Catagory_Image, "old.png");
    EXPECT_EQ(list.TITLE, "MAME");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/games.bls"));
}

// Today's lists: "machine" elements, the screen in the first "display"
// (its rotation giving the orientation, its size turned back for a
// quarter turn either way), the controls in the first
// "control" inside "input", named in the older lists' words. Devices are
// machines too, but no game.
TEST_F(MameImport, TodaysListsReadAsTheOlderOnes)
{
    GameList list;
    ASSERT_TRUE(list.ParseMameXML("machines.xml"));
    const GameEntry expected[] = {
        Expected("zorblax", "", "First Game", 1985, "Maker", "raster", "vertical", 224, 288, "joy4way"),
        Expected("zorblaxj", "zorblax", "Zorblax (Japan) & <more>", 198, "Maker (licensed)", "raster",
                 "vertical", 224, 288, "vjoy2way"),
        // Turned upside down is still horizontal; the second screen is not read.
        Expected("twinscr", "", "Two Screens", 1991, "Vemtor", "vector", "horizontal", 640, 480, "doublejoy8way"),
        // No rotation is none; no size is 0; buttons alone have no word.
        Expected("quizzo", "", "Buttons Only", 1994, "Quizco", "svg", "horizontal", 0, 0, ""),
        // The input before the display is not found after it.
        Expected("crindle", "", "Input Before Display", 1993, "Crin", "raster", "horizontal", 256, 240, ""),
        // No screen; an input without controls.
        Expected("neobios", "", "Screenless Set", 1990, "Plimco", "", "", -1, -1, ""),
    };
    ExpectGames(list, expected);
}

// A vertical game: the older lists give its screen as seen (224 x 288),
// today's before it is turned (rotate 90, 288 x 224); both give one entry.
TEST_F(MameImport, VerticalGameIsTheSameInBothForms)
{
    GameList older;
    GameList today;
    ASSERT_TRUE(older.ParseMameXML("games.xml"));
    ASSERT_TRUE(today.ParseMameXML("machines.xml"));
    EXPECT_EQ(AllFields(*Game(today, 0)), AllFields(*Game(older, 0)));
    EXPECT_EQ(Game(today, 0)->xsize, 224);
    EXPECT_EQ(Game(today, 0)->ysize, 288);
}

// Lists of the years between: "game" elements with "display" and
// "control" elements.
TEST_F(MameImport, GamesWithDisplayAndControlElements)
{
    GameList list;
    ASSERT_TRUE(list.ParseMameXML("games_display.xml"));
    const GameEntry expected[] = {
        Expected("plimbo", "", "Plimbo", 1999, "Plimco", "raster", "vertical", 240, 320, "stick"),
        Expected("plimboa", "plimbo", "Plimbo (set 2)", 1999, "Plimco", "raster", "horizontal", 320, 240,
                 "joy8way"),
    };
    ExpectGames(list, expected);
}

// An import that yields no game is a failure, never an empty success: the
// list is emptied and the log names the file and the reason.
TEST_F(MameImport, NoGameFailsAndSaysWhy)
{
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"missing.xml", "cannot be read"},
        {"truncated.xml", "not a well-formed XML document (at line 3)"},
        {"wrong_root.xml", "root element is \"GameList\", not \"mame\""},
        {"no_games.xml", "holds no \"game\" nor \"machine\""},
    };
    for (const auto& c : cases) {
        GameList list;
        list.Games.Add(new GameEntry);
        size_t seen = dir.Read("olvanti.log").size();
        EXPECT_FALSE(list.ParseMameXML(c.path)) << c.path;
        EXPECT_EQ(list.Games.Count(), 0) << c.path;
        const std::string logged = dir.Read("olvanti.log").substr(seen);
        EXPECT_THAT(logged, HasSubstr(std::string("could not import the MAME list ") + c.path)) << c.path;
        EXPECT_THAT(logged, HasSubstr(c.reason)) << c.path;
    }
}

// Written out, an imported list is an ordinary game-list file.
TEST_F(MameImport, SavedImportLoadsAsAGameList)
{
    GameList imported;
    ASSERT_TRUE(imported.ParseMameXML("games.xml"));
    std::filesystem::create_directories(dir.path() + "/lists");
    ASSERT_TRUE(imported.Save("lists\\mame.xml"));
    GameList loaded;
    ASSERT_TRUE(loaded.Load("lists\\mame.xml"));
    ASSERT_EQ(loaded.Games.Count(), imported.Games.Count());
    for (int i = 0; i < imported.Games.Count(); ++i)
        EXPECT_EQ(AllFields(*Game(loaded, i)), AllFields(*Game(imported, i))) << "game " << i;
    EXPECT_THAT(GameNames(loaded), ElementsAre("zorblax", "zorblaxj", "quarnix", "vemtor", "plimbo", "crindle",
                                               "snorv", ""));
}

}  // namespace
