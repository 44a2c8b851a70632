// Fired actions reaching the catalogue and the controller: the game, page,
// category, emulator and screen moves, and the favourites.
#include "input/eventmanager.h"

#include "catalogue/favorites.h"
#include "input/input.h"
#include "skin/pageamount.h"
#include "tests/navigation/navigationfixture.h"

#include <allegro.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Drives the catalogue through EventManager::Dispatch: the tests pass action codes and read the
// result from the emulators and the favourites file.
class ActionDispatch : public NavigationCatalogue {
protected:
    EventManager* events = nullptr;

    void SetUp() override
    {
        // The controller has to be up first. A failed ASSERT in the base SetUp leaves that
        // function alone, so the line below still runs and TearDown has something to delete.
        NavigationCatalogue::SetUp();
        events = new EventManager(dir.path() + "/config/inputs.evt");
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the event manager goes while the controller still exists.
        delete events;
        NavigationCatalogue::TearDown();
    }

    // The favourites file as a list read afresh.
    std::vector<std::string> FavoritesOnDisk() const
    {
        // A new list object keeps the check independent of the lists the emulators hold in memory.
        GameList list;
        list.Load(FavoritesFile());
        return GameNames(list);
    }
};

TEST_F(ActionDispatch, EachMoveReachesTheCurrentEmulatorOrTheController)
{
    // The rows show wrapping and remembered places. PREV_GAME at g1 gives g7, PAGEDOWN from there
    // g1; PREV_CATAGORY at index 0 gives 2. Coming back to seven finds g7 again, and beta opens at
    // category 2, where it was left. The last four rows, 99 among them, expect no change.
    struct Case {
        int action;
        int emulator;      // index of the current emulator afterwards
        int category;      // and of its current category
        const char* game;  // its current game
    };
    // From alpha, seven, g1; each step starts where the previous one ended.
    const Case cases[] = {
        {NEXT_GAME, 0, 0, "g2"},     {PREV_GAME, 0, 0, "g1"},     {PREV_GAME, 0, 0, "g7"},
        {PAGEDOWN, 0, 0, "g1"},      {PAGEUP, 0, 0, "g7"},        {NEXT_CATAGORY, 0, 1, "t1"},
        {PREV_CATAGORY, 0, 0, "g7"}, {PREV_CATAGORY, 0, 2, "fav1"}, {NEXT_EMULATOR, 1, 2, "g1"},
        {NEXT_EMULATOR, 2, 0, "fav1"}, {NEXT_EMULATOR, 0, 2, "fav1"}, {PREV_EMULATOR, 2, 0, "fav1"},
        {NEXT_SCREEN, 2, 0, "fav1"}, {EXIT, 2, 0, "fav1"},        {EXIT_AND_SHUTDOWN, 2, 0, "fav1"},
        {99, 2, 0, "fav1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        events->Dispatch(c.action);
        // The steps build on each other, so the first failing number is the one to look at; later
        // ones may just follow from it.
        EXPECT_EQ(EmulatorIndex(), c.emulator) << "step " << n;
        EXPECT_EQ(CategoryIndex(*fe->CurrentEmulator()), c.category) << "step " << n;
        EXPECT_EQ(CurrentGame(*fe->CurrentEmulator()), c.game) << "step " << n;
        ++n;
    }
}

TEST_F(ActionDispatch, AKeyPressMovesTheGameThroughTheEventMap)
{
    ClearInputState();
    KeyState[KEY_DOWN] = 1;
    LastInputTime = 0;
    // With LastInputTime at 0 the clock stands one past the 125 handed to MatchEvents.
    curtimems.store(126);
    EXPECT_EQ(events->MatchEvents(125), 0);
    EXPECT_EQ(events->LastEvent, NEXT_GAME);
    EXPECT_EQ(CurrentGame(*alpha()), "g2");
    // The key state lives outside the fixture, so a key left down would still be held in the next
    // test.
    ClearInputState();
}

TEST_F(ActionDispatch, WithoutACurrentEmulatorTheMovesDoNothing)
{
    // CurEmu and CurName are a pair, standing at the same index of two lists, so both are cleared.
    fe->CurEmu = nullptr;
    fe->CurName = nullptr;
    for (int action : {NEXT_GAME, PREV_GAME, NEXT_CATAGORY, PREV_CATAGORY, PAGEUP, PAGEDOWN, NEXT_SCREEN,
                       PREV_SCREEN, ADD_TO_FAVORITES})
        events->Dispatch(action);
    EXPECT_EQ(CurrentGame(*alpha()), "g1");
    EXPECT_EQ(CategoryIndex(*alpha()), 0);
    EXPECT_THAT(FavoritesOnDisk(), ElementsAre("fav1"));
    // The emulator steps start again from the first.
    events->Dispatch(NEXT_EMULATOR);
    // With no current emulator the step lands on index 0, not on 1.
    EXPECT_EQ(EmulatorIndex(), 0);
}

TEST_F(ActionDispatch, AddingTwiceListsTheGameTwiceAndEnteringTheFavouritesShowsIt)
{
    Emulator& emu = *beta();
    fe->MoveToEmulator(1);
    ASSERT_EQ(CurrentGame(emu), "g1");

    events->Dispatch(ADD_TO_FAVORITES);
    EXPECT_THAT(FavoritesOnDisk(), ElementsAre("fav1", "g1"));
    events->Dispatch(ADD_TO_FAVORITES);
    // Duplicates are kept: the second addition puts g1 in the file again.
    EXPECT_THAT(FavoritesOnDisk(), ElementsAre("fav1", "g1", "g1"));
    // Appended to alpha's list, the first emulator that lists the file.
    EXPECT_THAT(GameNames(*static_cast<GameList*>(alpha()->GameLists.GetItem(2))),
                ElementsAre("fav1", "g1", "g1"));

    // Gamma's only category is the favourites.
    fe->MoveToEmulator(2);
    // With a single category the step wraps onto the same one, which still counts as entering it.
    events->Dispatch(NEXT_CATAGORY);
    EXPECT_THAT(GameNames(*CurrentList(*gamma())), ElementsAre("fav1", "g1", "g1"));
    EXPECT_EQ(CurrentList(*gamma())->Catagory_Name, "Favourites");
}

TEST_F(ActionDispatch, AnUnreadableFavouritesFileIsLoggedAndLeftAlone)
{
    // The text stops inside m_gamename. The two full lines take 12 and 37 bytes and the third has
    // 20, so the end is column 21 and byte 12 + 37 + 20 = 69.
    const std::string broken = "<GameList>\r\n<Catagory_Name>Mine</Catagory_Name>\r\n<Entry><m_gamename>a";
    dir.Write("lists/favorite.xml", broken);
    events->Dispatch(ADD_TO_FAVORITES);
    EXPECT_EQ(dir.Read("lists/favorite.xml"), broken);
    EXPECT_THAT(dir.Read("olvanti.log"),
                HasSubstr("Could not read lists\\favorite.xml (" + dir.path() +
                          "/lists/favorite.xml), the game was not added to the favourites: not well formed: "
                          "the end of the text inside the element \"m_gamename\" at line 3, column 21 (byte 69)\n"));
    EXPECT_THAT(GameNames(*static_cast<GameList*>(alpha()->GameLists.GetItem(2))), ElementsAre("fav1"));
}

TEST_F(ActionDispatch, AMissingFavouritesFileIsCreated)
{
    std::remove((dir.path() + "/lists/favorite.xml").c_str());
    events->Dispatch(ADD_TO_FAVORITES);
    // The file is gone, so fav1 can come only from the list in memory.
    EXPECT_THAT(FavoritesOnDisk(), ElementsAre("fav1", "g1"));
}

TEST_F(ActionDispatch, NothingIsAddedWithoutAGameOrWithoutAFavouritesList)
{
    CurrentList(*alpha())->Release();
    events->Dispatch(ADD_TO_FAVORITES);
    EXPECT_THAT(FavoritesOnDisk(), ElementsAre("fav1"));

    // Beta alone lists no favourites.
    Emulator* a = alpha();
    // Both pointers are taken before the removals, because alpha() and gamma() look up by index
    // and the indexes shift.
    Emulator* g = gamma();
    // Beta becomes current first, so that the current emulator is not one of those removed.
    fe->MoveToEmulator(1);
    fe->EmulatorList.Remove(a);
    fe->EmulatorList.Remove(g);
    const std::string before = dir.Read("lists/favorite.xml");
    events->Dispatch(ADD_TO_FAVORITES);
    EXPECT_EQ(dir.Read("lists/favorite.xml"), before);
    // Back in the list, so that the controller frees them.
    fe->EmulatorList.Add(a);
    // The order is now beta, alpha, gamma, so alpha() would return beta from here on.
    fe->EmulatorList.Add(g);
}

}  // namespace
