// The rotating preview: where each picture lies on the arc and how far it
// is turned, at rest and turned by the scroll tween, the games it shows,
// and the cases that give no pictures.
#include "skin/uirotatingpreview.h"

#include "display/screen.h"
#include "input/eventcodes.h"
#include "input/eventmanager.h"
#include "input/input.h"
#include "skin/uiimage.h"
#include "widgettest.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RotatingPreviewTest : public WidgetTest {
protected:
    UIRotatingPreview arc;

    void SetUp() override
    {
        WidgetTest::SetUp();
        InitRotationTables();
        arc.Rect = OVRect{100, 100, 500, 400};  // centre (300, 250)
    }

    // The rectangle of a picture whose top-left corner lies at that table
    // degree of the arc's circle.
    OVRect AtDegree(int degree) const
    {
        const int x = static_cast<int>(300 + arc.Radius * static_cast<float>(COS_TABLE[degree]));
        const int y = static_cast<int>(250 + arc.Radius * static_cast<float>(SIN_TABLE[degree]));
        return OVRect{y, x, x + arc.ImageSize, y + arc.ImageSize};
    }

    void ExpectPlace(const UIRotatingPreview::Placement& place, int degree, int angle)
    {
        const OVRect want = AtDegree(degree);
        EXPECT_EQ(place.rect.top, want.top) << degree;
        EXPECT_EQ(place.rect.left, want.left) << degree;
        EXPECT_EQ(place.rect.right, want.right) << degree;
        EXPECT_EQ(place.rect.bottom, want.bottom) << degree;
        EXPECT_EQ(place.angle, angle) << degree;
    }

    UIImage* Cell(int i) const { return static_cast<UIImage*>(arc.Images.GetItem(i)); }
};

TEST_F(RotatingPreviewTest, ConstructorValues)
{
    UIRotatingPreview fresh;
    EXPECT_EQ(fresh.Type, 5);
    EXPECT_EQ(fresh.whichlist, "marquees");
    EXPECT_EQ(fresh.ImageSize, 150);
    EXPECT_EQ(fresh.Radius, 200);
    EXPECT_EQ(fresh.NumImages, 7);
    EXPECT_EQ(fresh.StartAngle, 180);
    EXPECT_EQ(fresh.EndAngle, 359);
    EXPECT_EQ(fresh.AngleOffset, 180);
    EXPECT_EQ(fresh.ToString(), "Preview");
}

// At rest the seven pictures go from left of the centre over the top to
// its upper right in steps of 179 / 7 degrees, each turned to follow.
TEST_F(RotatingPreviewTest, AtRestThePicturesFollowTheArc)
{
    const std::vector<UIRotatingPreview::Placement> places = arc.Placements(7, 0.0f);
    ASSERT_EQ(places.size(), 7u);
    const int degrees[] = {180, 205, 231, 256, 282, 307, 333};
    const int angles[] = {0, 17, 36, 54, 72, 90, 108};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ExpectPlace(places[i], degrees[i], angles[i]);
    }
}

// Just after NEXT_GAME the arc is turned by one whole step and glides
// back as the tween falls.
TEST_F(RotatingPreviewTest, TheTweenTurnsTheArcByOneStep)
{
    ExpectPlace(arc.Placements(1, 1.0f)[0], 205, 17);
    ExpectPlace(arc.Placements(1, 0.5f)[0], 192, 8);  // 180 + 12.79; 360 + 12
    ExpectPlace(arc.Placements(1, 0.0f)[0], 180, 0);
}

TEST_F(RotatingPreviewTest, TurnsAndWrapsOfTheAngles)
{
    struct Case {
        int start;
        int offset;
        int degree;
        int angle;
    } cases[] = {
        {0, 90, 0, 63},     // a quarter turn: one unit under 64
        {0, 180, 0, 127},
        {0, 270, 0, 191},
        {365, 0, 5, 3},     // past a full turn the table wraps
        {-30, 0, 330, -21},  // the remainder keeps the sum's sign
        {-390, 0, 330, -21},
        {720, 360, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.offset);
        arc.StartAngle = c.start;
        arc.EndAngle = c.start + 70;
        arc.AngleOffset = c.offset;
        ExpectPlace(arc.Placements(1, 0.0f)[0], c.degree, c.angle);
    }
}

// Angles at the ends of the integer range must neither overflow nor index
// outside the tables.
TEST_F(RotatingPreviewTest, ExtremeAnglesStayInsideTheTables)
{
    const int32_t extremes[] = {INT32_MIN, -1, 0, INT32_MAX};
    for (int32_t start : extremes) {
        for (int32_t end : extremes) {
            SCOPED_TRACE(testing::Message() << start << " " << end);
            arc.StartAngle = start;
            arc.EndAngle = end;
            arc.AngleOffset = end;
            for (const UIRotatingPreview::Placement& place : arc.Placements(7, 1.0f)) {
                EXPECT_GE(place.rect.left, 300 - arc.Radius - 1);
                EXPECT_LE(place.rect.left, 300 + arc.Radius);
                EXPECT_GT(place.angle, -256);
                EXPECT_LT(place.angle, 256);
            }
        }
    }
}

TEST_F(RotatingPreviewTest, ExtremeSizesNeitherOverflowNorCrash)
{
    arc.Rect = OVRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    arc.Radius = INT32_MAX;
    arc.ImageSize = INT32_MAX;
    for (const UIRotatingPreview::Placement& place : arc.Placements(7, 1.0f)) {
        EXPECT_GT(place.angle, -256);
        EXPECT_LT(place.angle, 256);
    }
}

// Seven pictures show three games before to three after the current one,
// which is picture 3, each in a square of ImageSize; fewer games repeat.
TEST_F(RotatingPreviewTest, ThePicturesShowTheGamesAroundTheCurrentOne)
{
    MakeGames(5, 0);
    list->SavedGame = list->Games.tail;
    arc.UpdateImagePreviews();
    ASSERT_EQ(arc.Images.Count(), 7);
    const char* expected[] = {"charlie", "delta", "echo", "alpha", "bravo", "charlie", "delta"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(i)->FixedFileName, std::string("marquees\\") + expected[i] + ".png");
        EXPECT_EQ(Cell(i)->Rect.right, 150);
        EXPECT_EQ(Cell(i)->Rect.bottom, 150);
    }
    EXPECT_EQ(CurrentGame(), games[0]);
    EXPECT_EQ(list->SavedGame, list->Games.tail);
}

// Drawing places every picture on the arc, turned by the tween of the
// last action.
TEST_F(RotatingPreviewTest, DrawingPlacesThePicturesOnTheArc)
{
    MakeGames(5, 2);
    arc.NumImages = 3;
    arc.ImageSize = 40;
    arc.UpdateImagePreviews();
    OVRect offset{0, 0, 0, 0};
    arc.PreRender(&offset);
    arc.Render(&offset);
    const std::vector<UIRotatingPreview::Placement> rest = arc.Placements(3, 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(i)->Rect.left, rest[i].rect.left) << i;
        EXPECT_EQ(Cell(i)->Rect.top, rest[i].rect.top) << i;
    }
    // Picture 0 (bravo, green) sits left of the centre, unturned: the
    // start angle and the offset add up to a whole turn.
    EXPECT_EQ(rest[0].angle, 0);
    const OVRect& r0 = rest[0].rect;
    const int green = CountColour(0, 0, 640, 480, 0x00FF00);
    EXPECT_GT(green, 0);
    EXPECT_EQ(CountColour(r0.left, r0.top, r0.right, r0.bottom, 0x00FF00), green);
    EXPECT_GT(CountColour(0, 0, 640, 480, 0x0000FF), 0);

    EventManager::Instance()->LastEvent = PREV_GAME;
    curtimems.store(500);
    AnimationMgr::Instance()->Add(PREV_GAME, 100, 1.0f, 1.0f, false);
    arc.Render(&offset);
    const std::vector<UIRotatingPreview::Placement> turned = arc.Placements(3, 1.0f);
    EXPECT_EQ(Cell(0)->Rect.left, turned[0].rect.left);
    EXPECT_NE(turned[0].rect.left, rest[0].rect.left);
    EventManager::Instance()->LastEvent = -1;
}

// No pictures asked for (or a skin entry without "NumImages"): no cells,
// nothing drawn, and no division by zero.
TEST_F(RotatingPreviewTest, NoPicturesMeansNothingDrawn)
{
    MakeGames(5, 2);
    for (int32_t count : {0, -3}) {
        SCOPED_TRACE(count);
        UIRotatingPreview none;
        none.NumImages = count;
        none.UpdateImagePreviews();
        EXPECT_EQ(none.Images.Count(), 0);
        EXPECT_TRUE(none.Placements(7, 1.0f).empty());
        OVRect offset{0, 0, 0, 0};
        none.Render(&offset);
    }
    // Cells made earlier are not placed once the count is gone.
    arc.UpdateImagePreviews();
    arc.NumImages = 0;
    OVRect offset{0, 0, 0, 0};
    arc.Render(&offset);
    EXPECT_EQ(CountColour(0, 0, 640, 480, 0x000000), 640 * 480);
    EXPECT_EQ(CurrentGame(), games[2]);
}

TEST_F(RotatingPreviewTest, ABoundedNumberOfPictures)
{
    MakeGames(5, 2);
    arc.NumImages = 1000000000;
    arc.UpdateImagePreviews();
    EXPECT_EQ(arc.Images.Count(), UIPreview::kMaxCells);
    EXPECT_EQ(CurrentGame(), games[2]);
}

}  // namespace
