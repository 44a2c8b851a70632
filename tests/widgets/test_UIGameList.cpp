// The game list: its rows around the current game, their places for each
// orientation, the scroll tween, the page size it publishes, and the
// list's cursor, which is always where it was once the rows are drawn.
#include "skin/uigamelist.h"

#include "display/fontmanager.h"
#include "input/eventcodes.h"
#include "input/eventmanager.h"
#include "input/input.h"
#include "skin/pageamount.h"
#include "widgettest.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameListTest : public WidgetTest {
protected:
    UIGameList element;

    std::vector<UIGameList::Row> Rows(int lineHeight, int scroll = 0)
    {
        std::vector<UIGameList::Row> rows;
        element.ForEachRow(list, lineHeight, scroll,
                           [&](const UIGameList::Row& row) { rows.push_back(row); });
        return rows;
    }

    std::vector<const GameEntry*> GamesOf(const std::vector<UIGameList::Row>& rows)
    {
        std::vector<const GameEntry*> shown;
        for (const UIGameList::Row& row : rows)
            shown.push_back(row.game);
        return shown;
    }

    // Prepared and drawn as a frame draws it, white rows and the current
    // game in red, on a black buffer.
    void Draw()
    {
        element.Fontname = "fonts\\slicker.ttf";
        element.Size = 16;
        element.TXTColor = 0xFFFFFF;
        OVRect offset{0, 0, 0, 0};
        element.PreRender(&offset);
        element.Render(&offset);
    }

    int LineHeight() const
    {
        return alfont_text_height(element.TextFont->Font) + element.VerticalSpacing;
    }

    // The topmost row of the buffer holding a pixel of that colour; -1 none.
    int TopRowOf(int rgb) const
    {
        for (int y = 0; y < buffer()->h; ++y) {
            if (CountColour(0, y, buffer()->w, y + 1, rgb) > 0)
                return y;
        }
        return -1;
    }
};

TEST_F(GameListTest, ConstructorValues)
{
    EXPECT_EQ(element.Type, 3);
    EXPECT_EQ(element.SelectedColor, 0x0000FF);
    EXPECT_EQ(element.VerticalSpacing, 5);
    EXPECT_TRUE(element.Dirty);
    EXPECT_EQ(element.ToString(), "GameList");
}

TEST_F(GameListTest, RowCountFollowsTheTextDirection)
{
    struct Case {
        int orientation;
        OVRect rect;
        int lineHeight;
        int rows;
    } cases[] = {
        {0, {0, 0, 320, 100}, 20, 5},   {180, {0, 0, 320, 100}, 20, 5},
        {90, {0, 0, 320, 100}, 20, 16}, {270, {0, 0, 320, 100}, 20, 16},
        {0, {0, 0, 320, 99}, 20, 4},    {45, {0, 0, 320, 100}, 20, 0},
        {360, {0, 0, 320, 100}, 20, 0}, {-90, {0, 0, 320, 100}, 20, 0},
        {0, {0, 0, 320, 100}, 0, 0},    {0, {0, 0, 320, 100}, -4, 0},
        {0, {100, 0, 320, 0}, 20, 0},   {90, {0, 320, 0, 100}, 20, 0},
        {0, {INT32_MIN, 0, 320, INT32_MAX}, 1, UIGameList::kMaxRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.lineHeight << " "
                                        << c.rect.bottom);
        element.Orientation = c.orientation;
        element.Rect = c.rect;
        EXPECT_EQ(element.RowCount(c.lineHeight), c.rows);
    }
}

// Height 100, line height 20: five rows from top + 20 down, two games
// before to two after the current one, which is the third row.
TEST_F(GameListTest, RowsShowTheGamesAroundTheCurrentOne)
{
    MakeGames(7, 3);
    ListItem* cursor = list->CurGame;
    list->SavedGame = list->Games.head;
    element.Rect = OVRect{10, 0, 320, 110};
    const std::vector<UIGameList::Row> rows = Rows(20);
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].rect.top, 10 + 20 * (i + 1));
        EXPECT_EQ(rows[i].rect.bottom, 110 + 20 * (i + 1));
        EXPECT_EQ(rows[i].rect.left, 0);
        EXPECT_EQ(rows[i].rect.right, 320);
        EXPECT_EQ(rows[i].game, games[1 + i]);
        EXPECT_EQ(rows[i].selected, i == 2);
    }
    EXPECT_EQ(list->CurGame, cursor);
    EXPECT_EQ(list->SavedGame, list->Games.head);
}

TEST_F(GameListTest, RowsWrapAroundBothEndsOfTheList)
{
    MakeGames(7, 0);
    element.Rect = OVRect{0, 0, 320, 100};
    EXPECT_EQ(GamesOf(Rows(20)),
              (std::vector<const GameEntry*>{games[5], games[6], games[0], games[1], games[2]}));
    catalogue.MakeCurrent(list, games[6]);
    EXPECT_EQ(GamesOf(Rows(20)),
              (std::vector<const GameEntry*>{games[4], games[5], games[6], games[0], games[1]}));
    EXPECT_EQ(CurrentGame(), games[6]);
}

// Fewer games than rows: games repeat, and every row of the current game
// is in the selected colour.
TEST_F(GameListTest, ShortListsRepeatTheirGames)
{
    element.Rect = OVRect{0, 0, 320, 100};
    MakeGames(2, 0);
    std::vector<UIGameList::Row> rows = Rows(20);
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i].game, games[i % 2]) << i;
        EXPECT_EQ(rows[i].selected, i % 2 == 0) << i;
    }
    EXPECT_EQ(CurrentGame(), games[0]);
}

TEST_F(GameListTest, AListOfOneGameShowsItInEveryRow)
{
    element.Rect = OVRect{0, 0, 320, 100};
    MakeGames(1, 0);
    for (const UIGameList::Row& row : Rows(20)) {
        EXPECT_EQ(row.game, games[0]);
        EXPECT_TRUE(row.selected);
    }
    EXPECT_EQ(CurrentGame(), games[0]);
}

TEST_F(GameListTest, AnEmptyCategoryHasNoRows)
{
    element.Rect = OVRect{0, 0, 320, 100};
    MakeGames(0, 0);
    EXPECT_TRUE(Rows(20).empty());
    EXPECT_EQ(list->CurGame, nullptr);
    bool visited = false;
    element.ForEachRow(nullptr, 20, 0, [&](const UIGameList::Row&) { visited = true; });
    EXPECT_FALSE(visited);
}

// Rows run down for 0, right for 90, up from the bottom for 180 and left
// from the right edge for 270; turned text pivots about the top-left
// corner, so 180 starts at the right edge.
TEST_F(GameListTest, RowPlacesForEachOrientation)
{
    MakeGames(3, 1);
    struct Case {
        int orientation;
        OVRect row0;
        OVRect row1;
    } cases[] = {
        {0, {20, 0, 200, 120}, {40, 0, 200, 140}},
        {90, {0, 20, 220, 100}, {0, 40, 240, 100}},
        {180, {80, 200, 400, 180}, {60, 200, 400, 160}},
        {270, {0, 180, 380, 100}, {0, 160, 360, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        element.Orientation = c.orientation;
        element.Rect = OVRect{0, 0, 200, 100};
        const std::vector<UIGameList::Row> rows = Rows(20);
        ASSERT_GE(rows.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const OVRect& want = i == 0 ? c.row0 : c.row1;
            EXPECT_EQ(rows[i].rect.top, want.top) << i;
            EXPECT_EQ(rows[i].rect.left, want.left) << i;
            EXPECT_EQ(rows[i].rect.right, want.right) << i;
            EXPECT_EQ(rows[i].rect.bottom, want.bottom) << i;
        }
    }
}

TEST_F(GameListTest, TheScrollShiftsEveryRowAlongItsDirection)
{
    MakeGames(5, 2);
    element.Rect = OVRect{0, 0, 200, 100};
    const std::vector<UIGameList::Row> rest = Rows(20);
    const std::vector<UIGameList::Row> down = Rows(20, 20);
    const std::vector<UIGameList::Row> up = Rows(20, -7);
    ASSERT_EQ(down.size(), rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(down[i].rect.top, rest[i].rect.top + 20);
        EXPECT_EQ(up[i].rect.top, rest[i].rect.top - 7);
        EXPECT_EQ(down[i].game, rest[i].game);
    }
    element.Orientation = 180;
    EXPECT_EQ(Rows(20, 20)[0].rect.top, Rows(20)[0].rect.top - 20);
}

// Drawing publishes the row count as the page size and shows the current
// game, in the selected colour, in the middle row only.
TEST_F(GameListTest, DrawingPublishesThePageAndColoursTheCurrentRow)
{
    MakeGames(7, 3);
    element.Rect = OVRect{0, 0, 320, 200};
    g_PageAmount = 50;
    Draw();
    ASSERT_NE(element.TextFont, nullptr);
    const int line = LineHeight();
    const int rows = 200 / line;
    EXPECT_EQ(g_PageAmount, rows);
    const int middleTop = (rows / 2 + 1) * line;
    EXPECT_GT(CountColour(0, middleTop, 320, middleTop + line, 0xFF0000), 0);
    EXPECT_EQ(CountColour(0, 0, 320, middleTop, 0xFF0000), 0);
    EXPECT_EQ(CountColour(0, middleTop + line, 320, 480, 0xFF0000), 0);
    EXPECT_GT(CountColour(0, line, 320, middleTop, 0xFFFFFF), 0);
    EXPECT_EQ(CurrentGame(), games[3]);
}

TEST_F(GameListTest, NothingToShowLeavesThePageAsItWas)
{
    element.Rect = OVRect{0, 0, 320, 200};
    MakeGames(0, 0);
    g_PageAmount = 77;
    Draw();
    EXPECT_EQ(g_PageAmount, 77);
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x000000), 640 * 480);
}

// An orientation the text layer cannot draw gives no rows and a page of
// none, so PAGEUP and PAGEDOWN do not move.
TEST_F(GameListTest, AnUnknownOrientationDrawsNothingAndPagesNothing)
{
    MakeGames(7, 3);
    element.Rect = OVRect{0, 0, 320, 200};
    element.Orientation = 45;
    Draw();
    EXPECT_EQ(g_PageAmount, 0);
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x000000), 640 * 480);
    EXPECT_EQ(CurrentGame(), games[3]);
}

// Just after NEXT_GAME every row lies one line lower and glides up as the
// tween falls; once the tween is over the rows are at rest again.
TEST_F(GameListTest, NextGameDrawsTheRowsOneLineLowerThenGlidesBack)
{
    MakeGames(7, 3);
    element.Rect = OVRect{0, 0, 320, 200};
    EventManager::Instance()->LastEvent = NEXT_GAME;
    Draw();
    const int line = LineHeight();
    const int restTop = TopRowOf(0xFF0000);
    ASSERT_GE(restTop, 0);

    curtimems.store(1000);
    AnimationMgr::Instance()->Add(NEXT_GAME, 100, 1.0f, 0.0f, false);
    clear_to_color(buffer(), makecol32(0, 0, 0));
    Draw();
    EXPECT_EQ(TopRowOf(0xFF0000), restTop + line);

    curtimems.store(1050);
    AnimationMgr::Instance()->Update();
    clear_to_color(buffer(), makecol32(0, 0, 0));
    Draw();
    EXPECT_EQ(TopRowOf(0xFF0000), restTop + static_cast<int>(line * 0.5f));

    curtimems.store(1101);
    AnimationMgr::Instance()->Update();
    clear_to_color(buffer(), makecol32(0, 0, 0));
    Draw();
    EXPECT_EQ(TopRowOf(0xFF0000), restTop);
    EventManager::Instance()->LastEvent = -1;
}

// Another action's tween does not move the list: the scroll is read by the
// last action's code.
TEST_F(GameListTest, OnlyTheLastActionsTweenScrolls)
{
    MakeGames(7, 3);
    element.Rect = OVRect{0, 0, 320, 200};
    EventManager::Instance()->LastEvent = SELECT;
    Draw();
    const int restTop = TopRowOf(0xFF0000);
    AnimationMgr::Instance()->Add(NEXT_GAME, 100, 1.0f, 0.0f, false);
    clear_to_color(buffer(), makecol32(0, 0, 0));
    Draw();
    EXPECT_EQ(TopRowOf(0xFF0000), restTop);
    EventManager::Instance()->LastEvent = -1;
}

TEST_F(GameListTest, LongDescriptionsAreCutAndDrawn)
{
    MakeGames(3, 1);
    games[1]->m_description = std::string(400, 'W');
    element.Rect = OVRect{0, 0, 320, 200};
    Draw();
    EXPECT_GT(CountColour(0, 0, 320, 200, 0xFF0000), 0);
    EXPECT_EQ(CountColour(320, 0, 640, 480, 0xFF0000), 0);
    EXPECT_EQ(games[1]->m_description.size(), 400u);
}

// Without any font at all (the stand-in is missing too) nothing is drawn
// and the page stays.
TEST(GameListWithoutFont, DrawsNothing)
{
    TempStartDir start;
    TestCatalogue catalogue;
    Emulator* emulator = catalogue.AddEmulator("arcade.emu");
    GameList* list = catalogue.AddList(emulator, "All");
    catalogue.AddGame(list, "alpha");
    UIGameList element;
    element.Fontname = "fonts\\missing.ttf";
    element.Size = 19;
    g_PageAmount = 33;
    OVRect offset{0, 0, 0, 0};
    element.Render(&offset);
    EXPECT_EQ(element.TextFont, nullptr);
    EXPECT_FALSE(element.Dirty);
    EXPECT_EQ(g_PageAmount, 33);
    EXPECT_EQ(list->CurGame, list->Games.head);
}

}  // namespace
