#include "catalogue/gamelist.h"

#include "catalogue/gameentry.h"
#include "tests/catalogue/catalogueprobe.h"
#include "tests/support/tempstartdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
    ASSERT_EQ(list.Games.Count(), static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(AllFields(*Game(list, static_cast<int>(i))), AllFields(expected[i])) << "game " << i;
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

TEST_F(MameImport, UnreadableDocumentEmptiesTheListAndFails)
{
    for (const char* path : {"missing.xml", "truncated.xml"}) {
        GameList list;
        list.Games.Add(new GameEntry);
        EXPECT_FALSE(list.ParseMameXML(path)) << path;
        EXPECT_EQ(list.Games.Count(), 0) << path;
    }
}

TEST_F(MameImport, DocumentWithAnotherRootGivesNoGames)
{
    GameList list;
    EXPECT_TRUE(list.ParseMameXML("wrong_root.xml"));
    EXPECT_THAT(GameNames(list), IsEmpty());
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
