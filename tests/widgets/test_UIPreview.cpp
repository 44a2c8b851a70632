// The preview strip: the shape and size of its cells from the element's
// rectangle, which games they show around the current one, the enlarged
// middle cell drawn on top, and the cursor put back after every refresh.
#include "skin/uipreview.h"

#include "skin/skinscreen.h"
#include "skin/uiimage.h"
#include "skin/uirotatingpreview.h"
#include "widgettest.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PreviewTest : public WidgetTest {
protected:
    UIPreview strip;

    UIImage* Cell(int i) const { return static_cast<UIImage*>(strip.Images.GetItem(i)); }

    // The game name each cell's picture stands for ("" for none).
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < strip.Images.Count(); ++i) {
            std::string file = Cell(i)->FixedFileName;
            const size_t slash = file.rfind('\\');
            file = slash == std::string::npos ? file : file.substr(slash + 1);
            names.push_back(file.substr(0, file.find('.')));
        }
        return names;
    }
};

TEST_F(PreviewTest, ConstructorValues)
{
    EXPECT_EQ(strip.Type, 4);
    EXPECT_EQ(strip.XInset, 4);
    EXPECT_EQ(strip.YInset, 4);
    EXPECT_EQ(strip.Spacing, 4);
    EXPECT_EQ(strip.CenterIncrease, 0);
    EXPECT_EQ(strip.whichlist, "snaps");
    EXPECT_EQ(strip.Images.Count(), 0);
    EXPECT_EQ(strip.ToString(), "Preview");
}

// 400 by 100 with insets of 4: a row of four cells of 99 by 96, 4 apart;
// the last reaches past the element's right edge. Turned on its side the
// same element gives a column, and a square one a single cell.
TEST_F(PreviewTest, TheShapeGivesARowOrAColumnOfCells)
{
    MakeGames(7, 3);
    struct Case {
        OVRect rect;
        int layout;
        int cells;
        int width;
        int height;
    } cases[] = {
        {{0, 0, 400, 100}, 0, 4, 99, 96},
        {{0, 0, 100, 400}, 1, 4, 96, 99},
        {{0, 0, 100, 100}, 1, 1, 96, 96},
        {{0, 0, 4, 4}, 1, 1, 0, 0},      // nothing left after the insets
        {{0, 0, 400, 4}, 0, 1, 396, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.right << "x" << c.rect.bottom);
        UIPreview preview;
        preview.Rect = c.rect;
        preview.LayoutType = 1 - c.layout;  // the loaded value does not last
        preview.UpdateImagePreviews();
        EXPECT_EQ(preview.LayoutType, c.layout);
        ASSERT_EQ(preview.Images.Count(), c.cells);
        for (int i = 0; i < c.cells; ++i) {
            const OVRect& r = static_cast<UIImage*>(preview.Images.GetItem(i))->Rect;
            EXPECT_EQ(RectWidth(r), c.width) << i;
            EXPECT_EQ(RectHeight(r), c.height) << i;
            EXPECT_EQ(r.left, c.layout == 0 ? 4 + i * (c.width + 4) : 4) << i;
            EXPECT_EQ(r.top, c.layout == 1 ? 4 + i * (c.height + 4) : 4) << i;
        }
    }
    UIPreview row;
    row.Rect = OVRect{0, 0, 400, 100};
    row.UpdateImagePreviews();
    EXPECT_EQ(static_cast<UIImage*>(row.Images.GetItem(3))->Rect.right, 412);
}

// A rectangle too small for one cell changes only the layout; no cell is
// made and nothing is drawn.
TEST_F(PreviewTest, TooSmallForOneCellMakesNone)
{
    MakeGames(7, 3);
    strip.Rect = OVRect{0, 0, 400, 2};  // height -2 after the inset
    strip.LayoutType = 1;
    strip.UpdateImagePreviews();
    EXPECT_EQ(strip.LayoutType, 0);
    EXPECT_EQ(strip.Images.Count(), 0);
    OVRect offset{0, 0, 0, 0};
    strip.PreRender(&offset);
    strip.Render(&offset);
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x000000), 640 * 480);
}

// Five cells show two games before to two after the current one; four
// show one before to two after, so the middle cell holds the next game.
TEST_F(PreviewTest, CellsShowTheGamesAroundTheCurrentOne)
{
    MakeGames(7, 3);
    ListItem* cursor = list->CurGame;
    list->SavedGame = list->Games.tail;
    strip.Rect = OVRect{0, 0, 504, 100};  // 500 / 96: five cells
    strip.UpdateImagePreviews();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"bravo", "charlie", "delta", "echo", ""}));
    EXPECT_EQ(list->CurGame, cursor);
    EXPECT_EQ(list->SavedGame, list->Games.tail);

    UIPreview four;
    four.Rect = OVRect{0, 0, 400, 100};
    four.UpdateImagePreviews();
    ASSERT_EQ(four.Images.Count(), 4);
    EXPECT_EQ(static_cast<UIImage*>(four.Images.GetItem(0))->FixedFileName, "snaps\\charlie.png");
    EXPECT_EQ(static_cast<UIImage*>(four.Images.GetItem(2))->FixedFileName, "snaps\\echo.png");
    EXPECT_EQ(list->CurGame, cursor);
}

// Games without artwork leave their cells empty, not loading; a list with
// fewer games than cells repeats them.
TEST_F(PreviewTest, MissingArtworkAndShortListsWrap)
{
    MakeGames(7, 6);  // golf: no picture
    strip.Rect = OVRect{0, 0, 504, 100};
    strip.UpdateImagePreviews();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"echo", "", "", "alpha", "bravo"}));
    EXPECT_FALSE(Cell(1)->Dirty);
    EXPECT_TRUE(Cell(0)->Dirty);

    GameList* two = catalogue.AddList(emulator, "Two");
    GameEntry* a = catalogue.AddGame(two, "alpha");
    catalogue.AddGame(two, "bravo");
    catalogue.MakeCurrent(two, a);
    UIPreview wrap;
    wrap.Rect = OVRect{0, 0, 504, 100};
    wrap.UpdateImagePreviews();
    ASSERT_EQ(wrap.Images.Count(), 5);
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i)
        files.push_back(static_cast<UIImage*>(wrap.Images.GetItem(i))->FixedFileName);
    EXPECT_EQ(files, (std::vector<std::string>{"snaps\\alpha.png", "snaps\\bravo.png",
                                               "snaps\\alpha.png", "snaps\\bravo.png",
                                               "snaps\\alpha.png"}));
    EXPECT_EQ(two->CurGame->item, a);
}

// CenterIncrease 50 on a cell of 99 by 96: half sizes 49 and 48 become 73
// and 72 about the same centre. The first refresh enlarges the same cell
// as every later one.
TEST_F(PreviewTest, TheMiddleCellGrowsAboutItsCentre)
{
    MakeGames(7, 3);
    strip.Rect = OVRect{0, 0, 400, 100};
    strip.CenterIncrease = 50;
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        strip.UpdateImagePreviews();
        const OVRect& r = Cell(2)->Rect;
        // Unenlarged: left 210, top 4, 99 by 96; centre (259, 52).
        EXPECT_EQ(r.left, 259 - 73);
        EXPECT_EQ(r.right, 259 + 73);
        EXPECT_EQ(r.top, 52 - 72);
        EXPECT_EQ(r.bottom, 52 + 72);
        EXPECT_EQ(RectWidth(Cell(1)->Rect), 99);
    }
}

// Refreshing reuses the cells; a stop deletes them and the next refresh
// makes them again.
TEST_F(PreviewTest, RefreshesKeepTheCellsUntilStopped)
{
    MakeGames(7, 3);
    strip.Rect = OVRect{0, 0, 400, 100};
    strip.UpdateImagePreviews();
    UIImage* first = Cell(0);
    catalogue.MakeCurrent(list, games[4]);
    strip.UpdateImagePreviews();
    EXPECT_EQ(Cell(0), first);
    EXPECT_EQ(first->FixedFileName, "snaps\\delta.png");
    strip.Stop();
    EXPECT_EQ(strip.Images.Count(), 0);
    strip.OnSize();
    EXPECT_EQ(strip.Images.Count(), 4);

    // A new shape never leaves cells and count at odds.
    strip.Rect = OVRect{0, 0, 600, 100};
    strip.UpdateImagePreviews();
    EXPECT_EQ(strip.Images.Count(), 6);
}

TEST_F(PreviewTest, WithoutListOrGameNothingIsShown)
{
    strip.Rect = OVRect{0, 0, 400, 100};
    strip.UpdateImagePreviews();  // a list with no current game
    ASSERT_EQ(strip.Images.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Cell(i)->FixedFileName, "") << i;

    Emulator* bare = catalogue.AddEmulator("bare.emu");
    catalogue.MakeCurrent(bare);
    UIPreview none;
    none.Rect = OVRect{0, 0, 400, 100};
    none.LayoutType = 1;
    none.UpdateImagePreviews();
    EXPECT_EQ(none.Images.Count(), 0);
    EXPECT_EQ(none.LayoutType, 1);
}

// The middle cell is drawn last, on top of its enlarged overlap with its
// neighbours; pausing gives every picture back until resumed.
TEST_F(PreviewTest, TheMiddleCellIsDrawnOnTopAndPausePassesOn)
{
    MakeGames(7, 2);
    strip.Rect = OVRect{0, 0, 304, 100};  // three cells of 100 by 96
    strip.CenterIncrease = 60;
    strip.UpdateImagePreviews();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"bravo", "charlie", "delta"}));
    OVRect offset{0, 0, 0, 0};
    strip.PreRender(&offset);
    strip.Render(&offset);
    // The square pictures are fitted into their cells: the green one spans
    // x 6 to 102, the enlarged blue one 82 to 234, the yellow one from 214.
    // Where they overlap the middle one shows, also over the yellow cell
    // that comes after it in the list.
    EXPECT_LT(Cell(1)->Rect.left, 95);
    EXPECT_LT(95, Cell(0)->Rect.right);
    EXPECT_EQ(Pixel(95, 52), 0x0000FF);
    EXPECT_GT(Cell(1)->Rect.right, 225);
    EXPECT_EQ(Pixel(225, 52), 0x0000FF);
    EXPECT_EQ(Pixel(20, 52), 0x00FF00);
    EXPECT_EQ(Pixel(290, 52), 0xFFFF00);

    strip.Pause();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cell(i)->Bitmap, nullptr) << i;
    clear_to_color(buffer(), makecol32(0, 0, 0));
    strip.Render(&offset);
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x000000), 640 * 480);
    strip.Resume();
    strip.PreRender(&offset);
    strip.Render(&offset);
    EXPECT_EQ(Pixel(20, 52), 0x00FF00);
}

// The screen set-up refreshes the visible previews, strips and arcs alike,
// for every new game; hidden ones are left alone.
TEST_F(PreviewTest, TheScreenSetUpRefreshesVisiblePreviews)
{
    MakeGames(7, 3);
    SkinScreen screen;
    LoadScreen(&screen,
               ScreenXml("Main", {ElementXml(4, "<Name>A</Name><X2>400</X2><Y2>100</Y2>"
                                                "<Visible>True</Visible><whichlist>snaps</whichlist>"),
                                  ElementXml(4, "<Name>B</Name><X2>400</X2><Y2>100</Y2>"
                                                "<Visible>False</Visible><whichlist>snaps</whichlist>"),
                                  ElementXml(5, "<Name>C</Name><Visible>True</Visible>"
                                                "<WhichList>marquees</WhichList><NumImages>3</NumImages>")}));
    ASSERT_EQ(screen.Elements.Count(), 3);
    screen.SetupGameSpecific();
    auto* shown = static_cast<UIPreview*>(screen.Elements.GetItem(0));
    auto* hidden = static_cast<UIPreview*>(screen.Elements.GetItem(1));
    auto* arc = static_cast<UIRotatingPreview*>(screen.Elements.GetItem(2));
    ASSERT_EQ(shown->Images.Count(), 4);
    EXPECT_EQ(static_cast<UIImage*>(shown->Images.GetItem(2))->FixedFileName, "snaps\\echo.png");
    EXPECT_EQ(hidden->Images.Count(), 0);
    ASSERT_EQ(arc->Images.Count(), 3);
    EXPECT_EQ(static_cast<UIImage*>(arc->Images.GetItem(1))->FixedFileName, "marquees\\delta.png");

    catalogue.MakeCurrent(list, games[0]);
    screen.SetupGameSpecific();
    EXPECT_EQ(static_cast<UIImage*>(shown->Images.GetItem(2))->FixedFileName, "snaps\\bravo.png");
    EXPECT_EQ(CurrentGame(), games[0]);
}

// However long a rectangle a skin gives, the cells are bounded, and the
// limit is logged once.
TEST_F(PreviewTest, AbsurdShapesMakeABoundedNumberOfCells)
{
    MakeGames(7, 3);
    strip.Rect = OVRect{0, 0, 2000000000, 5};
    strip.UpdateImagePreviews();
    EXPECT_EQ(strip.Images.Count(), UIPreview::kMaxCells);
    EXPECT_EQ(list->CurGame->item, games[3]);
    strip.Rect = OVRect{-2000000000, -2000000000, 2000000000, 2000000000};
    strip.XInset = -2000000000;
    strip.CenterIncrease = INT32_MAX;
    strip.UpdateImagePreviews();
    EXPECT_EQ(strip.Images.Count(), 1);
}

}  // namespace
