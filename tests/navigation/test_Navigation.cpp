// Moving an emulator's current category, game and page, finding and
// re-reading the favourites list, and the skin set-up that each step runs.
#include "catalogue/emulator.h"

#include "skin/pageamount.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uitext.h"
#include "tests/navigation/navigationfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

using Navigation = NavigationCatalogue;

// Category and game list have separate cursors that must move together; a step that moved just one
// would show the games of another category.
TEST_F(Navigation, CategoryStepsWrapAtBothEndsWithTheListAtTheSameIndex)
{
    Emulator& emu = *alpha();
    ASSERT_EQ(CategoryIndex(emu), 0);

    struct Step {
        void (Emulator::*move)();
        int index;
        const char* lastFile;  // as listed, not upper-cased
    };
    // Alpha has three categories: forward runs 0, 1, 2, 0 and back runs 2, 1, 0, so both wraps are
    // crossed once.
    const Step steps[] = {
        {&Emulator::NextCatagory, 1, "lists\\two.xml"},
        {&Emulator::NextCatagory, 2, "LISTS\\FAVORITE.XML"},
        {&Emulator::NextCatagory, 0, "lists\\seven.xml"},
        {&Emulator::PrevCatagory, 2, "LISTS\\FAVORITE.XML"},
        {&Emulator::PrevCatagory, 1, "lists\\two.xml"},
        {&Emulator::PrevCatagory, 0, "lists\\seven.xml"},
    };
    int n = 0;
    for (const Step& step : steps) {
        (emu.*step.move)();
        EXPECT_EQ(CategoryIndex(emu), step.index) << "step " << n;
        EXPECT_EQ(ListIndex(emu), step.index) << "step " << n;
        EXPECT_EQ(emu.LastCatagoryFile, step.lastFile) << "step " << n;
        ++n;
    }
}

TEST_F(Navigation, SingleCategoryStaysCurrentAndIsReadAgainWhenItIsTheFavourites)
{
    Emulator& emu = *gamma();
    // A value no step could produce, so finding the listed path afterwards proves that the step
    // wrote it even though the index stayed 0.
    emu.LastCatagoryFile = "something else";
    WriteList("lists/favorite.xml", "Favourites", {"fav1", "fav2"});

    emu.NextCatagory();
    EXPECT_EQ(CategoryIndex(emu), 0);
    EXPECT_EQ(emu.LastCatagoryFile, "lists\\favorite.xml");
    EXPECT_THAT(GameNames(*CurrentList(emu)), ElementsAre("fav1", "fav2"));

    WriteList("lists/favorite.xml", "Favourites", {"fav3"});
    // With one category a step wraps onto itself and still counts as entering it, so the file is
    // read again. The current game must then come from the new entries, since the old ones are
    // gone.
    emu.PrevCatagory();
    EXPECT_THAT(GameNames(*CurrentList(emu)), ElementsAre("fav3"));
    EXPECT_EQ(CurrentGame(emu), "fav3");
}

TEST_F(Navigation, EnteringTheFavouritesFromEitherSideShowsWhatWasAddedSince)
{
    Emulator& emu = *alpha();
    // Fetched by index, without entering the category, to show what was loaded at the start.
    GameList* favorites = static_cast<GameList*>(emu.GameLists.GetItem(2));
    EXPECT_THAT(GameNames(*favorites), ElementsAre("fav1"));

    WriteList("lists/favorite.xml", "Favourites", {"fav1", "g3"});
    emu.PrevCatagory();  // from the first to the last
    EXPECT_THAT(GameNames(*CurrentList(emu)), ElementsAre("fav1", "g3"));
    EXPECT_EQ(CurrentList(emu)->Catagory_Name, "Favourites");

    WriteList("lists/favorite.xml", "Favourites", {"fav1", "g3", "t2"});
    // From index 2 three steps forward pass 0 and 1 and arrive at 2 again, this time from the
    // other side.
    emu.NextCatagory();
    emu.NextCatagory();
    emu.NextCatagory();
    EXPECT_THAT(GameNames(*CurrentList(emu)), ElementsAre("fav1", "g3", "t2"));

    // Other categories are not read again.
    WriteList("lists/seven.xml", "Seven", {"x"});
    // Wraps from the favourites to index 0, whose file now lists one game; the seven loaded at the
    // start are still there.
    emu.NextCatagory();
    EXPECT_EQ(GameNames(*CurrentList(emu)).size(), 7u);
}

TEST_F(Navigation, OnlyTheListedFavouritesPathIsFoundButAnyFavoriteTitleIsReadFromIt)
{
    // The lookup goes by path and ignores letter case: alpha lists the file in capitals and gamma
    // in small letters, yet both are found.
    EXPECT_EQ(alpha()->FindFavorites(), alpha()->GameLists.GetItem(2));
    EXPECT_EQ(gamma()->FindFavorites(), gamma()->GameLists.GetItem(0));
    EXPECT_EQ(beta()->FindFavorites(), nullptr);

    // Beta's elsewhere\favorite.xml is titled FAVORITE as well: entering it
    // reads lists\favorite.xml instead of its own file.
    Emulator& emu = *beta();
    EXPECT_THAT(GameNames(*static_cast<GameList*>(emu.GameLists.GetItem(1))), ElementsAre("else1", "else2"));
    // Beta starts at index 2, so one step back lands on index 1.
    emu.PrevCatagory();
    EXPECT_EQ(CategoryIndex(emu), 1);
    EXPECT_THAT(GameNames(*CurrentList(emu)), ElementsAre("fav1"));
}

TEST_F(Navigation, LoadStartsInTheLastCategoryWhateverItsLetterCase)
{
    Emulator& emu = *beta();
    EXPECT_EQ(CategoryIndex(emu), 2);
    EXPECT_EQ(ListIndex(emu), 2);
    EXPECT_EQ(emu.LastCatagoryFile, "LISTS\\SEVEN.XML");

    // The match ignores case, but the name kept is the spelling in the catalogue, not the one
    // passed in.
    emu.GotoCatagory("Lists\\Two.XML");
    EXPECT_EQ(CategoryIndex(emu), 0);
    EXPECT_EQ(ListIndex(emu), 0);
    EXPECT_EQ(emu.LastCatagoryFile, "LISTS\\TWO.XML");

    // Neither a path without its extension nor an empty one matches a category; the position and
    // the remembered file then stay as they were.
    emu.GotoCatagory("lists\\two");
    emu.GotoCatagory("");
    EXPECT_EQ(CategoryIndex(emu), 0);
    EXPECT_EQ(emu.LastCatagoryFile, "LISTS\\TWO.XML");

    // No last category: the first.
    EXPECT_EQ(CategoryIndex(*alpha()), 0);
}

TEST_F(Navigation, GameStepsWrapAtBothEnds)
{
    Emulator& emu = *alpha();
    ASSERT_EQ(CurrentGame(emu), "g1");
    emu.PrevGame();
    EXPECT_EQ(CurrentGame(emu), "g7");
    emu.NextGame();
    EXPECT_EQ(CurrentGame(emu), "g1");
    emu.NextGame();
    EXPECT_EQ(CurrentGame(emu), "g2");
}

TEST_F(Navigation, PagesAreSingleStepsThatPassTheEndOfTheList)
{
    struct Case {
        int32_t pageAmount;
        bool down;
        const char* expected;  // from g1 in a list of seven
    };
    // The amount is walked one game at a time with wrapping: 3 up from g1 passes g7 and g6 to g5,
    // and 7 in either direction would return to g1. Zero and negative amounts take no step.
    const Case cases[] = {
        {50, true, "g2"},   // 50 = 7 * 7 + 1
        {50, false, "g7"},
        {3, true, "g4"},
        {3, false, "g5"},
        {7, true, "g1"},
        {0, true, "g1"},
        {-5, false, "g1"},
    };
    // The page amount is a global that outlives the test, so it is put back for the tests that
    // count on 50.
    const int32_t saved = g_PageAmount;
    for (const Case& c : cases) {
        Emulator& emu = *alpha();
        // The cases share one emulator, so each has to start again from the head of the list.
        CurrentList(emu)->CurGame = CurrentList(emu)->Games.head;
        g_PageAmount = c.pageAmount;
        EXPECT_TRUE(c.down ? emu.PageDown() : emu.PageUp());
        EXPECT_EQ(CurrentGame(emu), c.expected) << c.pageAmount << (c.down ? " down" : " up");
    }
    g_PageAmount = saved;
    EXPECT_EQ(g_PageAmount, 50);
}

// A default-constructed Emulator has no current category or list, and each step has to check for
// that. The page moves still return true.
TEST(NavigationWithoutCatalogue, EveryStepOnARecordThatDidNotLoadDoesNothing)
{
    Emulator emu;
    emu.NextCatagory();
    emu.PrevCatagory();
    emu.GotoCatagory("lists\\two.xml");
    emu.NextGame();
    emu.PrevGame();
    EXPECT_TRUE(emu.PageUp());
    EXPECT_TRUE(emu.PageDown());
    emu.NextScreen();
    emu.PrevScreen();
    EXPECT_EQ(emu.CurCatagory, nullptr);
    EXPECT_EQ(emu.CurGameList, nullptr);
    EXPECT_EQ(emu.LastCatagoryFile, "");
    EXPECT_EQ(emu.FindFavorites(), nullptr);
}

TEST_F(Navigation, EmptyListMovesNothingButKeepsItsCategory)
{
    Emulator& emu = *alpha();
    emu.NextCatagory();
    // Empties the list while it is current, leaving no current game to step from.
    CurrentList(emu)->Release();
    emu.NextGame();
    emu.PageDown();
    EXPECT_EQ(CurrentGame(emu), "");
    EXPECT_EQ(CategoryIndex(emu), 1);
}

// A skin of two screens whose texts show the category and the game.
class NavigationWithSkin : public NavigationCatalogue {
protected:
    UIText* category = nullptr;
    UIText* game = nullptr;

    // The base set-up must run first because it provides alpha. Both screens are added before
    // GotoScreen, which makes Main the current one that the texts are attached to.
    void SetUp() override
    {
        NavigationCatalogue::SetUp();
        Emulator& emu = *alpha();
        emu.EmuSkin = new Skin;
        emu.EmuSkin->AddScreen("Main");
        emu.EmuSkin->AddScreen("Info1");
        emu.EmuSkin->GotoScreen("Main");
        SkinScreen* main = emu.EmuSkin->CurrentScreen;
        category = AddText(main, "CATAGORY_TEXT");
        game = AddText(main, "GAME_DESCRIPTION");
    }
    void TearDown() override
    {
        // The skin is stopped before it is deleted, and the pointer cleared before the base
        // tear-down, so that nothing there can reach the deleted skin.
        alpha()->EmuSkin->Stop();
        delete alpha()->EmuSkin;
        alpha()->EmuSkin = nullptr;
        NavigationCatalogue::TearDown();
    }
    // The screen's own element of that name (a new screen has one for
    // each name the set-up fills), shown and emptied.
    static UIText* AddText(SkinScreen* screen, const std::string& name)
    {
        // The cast gives null both when the name is missing and when the element is not a UIText;
        // either way a new text is added to the screen.
        UIText* text = dynamic_cast<UIText*>(screen->Find(name));
        if (!text) {
            text = new UIText;
            text->SetName(name);
            screen->Elements.Add(text);
        }
        text->Visible = true;
        text->Text = "";
        return text;
    }
};

TEST_F(NavigationWithSkin, StepsFillTheSkinAndTheScreensStep)
{
    Emulator& emu = *alpha();
    emu.NextGame();
    EXPECT_EQ(game->Text, "Game 2");
    // Three single steps from g2 end on g5.
    g_PageAmount = 3;
    emu.PageDown();
    g_PageAmount = 50;
    EXPECT_EQ(game->Text, "Game 5");

    // A category step shows the new category and its current game, in
    // either direction.
    emu.NextCatagory();
    EXPECT_EQ(category->Text, "Two");
    EXPECT_EQ(game->Text, "Two 1");
    // Two 1 is the first game of its list, so going back wraps to the last.
    emu.PrevGame();
    EXPECT_EQ(game->Text, "Two 2");
    // Each list keeps its own current game: Seven comes back at Game 5, where the paging left it.
    emu.PrevCatagory();
    EXPECT_EQ(category->Text, "Seven");
    EXPECT_EQ(game->Text, "Game 5");

    emu.NextScreen();
    EXPECT_EQ(emu.EmuSkin->CurrentScreen->Title, "Info1");
    emu.PrevScreen();
    EXPECT_EQ(emu.EmuSkin->CurrentScreen->Title, "Main");
}

TEST_F(NavigationWithSkin, EnteringTheFavouritesFillsTheSkinBeforeTheReadGoingForwardAndAfterItGoingBack)
{
    // The favourites file has been renamed since it was read.
    WriteList("lists/favorite.xml", "Renamed", {"fav1"});
    Emulator& emu = *alpha();
    // The second step enters the favourites. The text still shows the title from memory while the
    // list already has the new one, because going forward the skin is filled before the file is
    // read.
    emu.NextCatagory();
    emu.NextCatagory();
    EXPECT_EQ(category->Text, "Favourites");
    EXPECT_EQ(CurrentList(emu)->Catagory_Name, "Renamed");

    WriteList("lists/favorite.xml", "Renamed again", {"fav1"});
    // Leaves the favourites for index 0 and comes back over the wrap. In this direction the file
    // is read first, so the text has the new title at once.
    emu.NextCatagory();
    emu.PrevCatagory();
    EXPECT_EQ(category->Text, "Renamed again");
}

}  // namespace
