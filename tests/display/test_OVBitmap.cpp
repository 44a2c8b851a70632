// Fitted drawing into the back buffer: plain, translucent, masked and
// turned. The images are handed to the holder directly, as the cache would.
#include "display/ovbitmap.h"

#include "tests/display/displaytest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using displaytest::Rgb;

class OVBitmapTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (image.Bitmap)
            destroy_bitmap(image.Bitmap);
        image.Bitmap = nullptr;
        image.Loaded = false;
        Screen::Instance()->Cleanup(true);
    }

    // The holder takes over bmp; the image it held before is freed.
    void Hold(BITMAP* bmp)
    {
        if (image.Bitmap && image.Bitmap != bmp)
            destroy_bitmap(image.Bitmap);
        image.Bitmap = bmp;
        image.Loaded = true;
    }

    OVBitmap image;
};

TEST_F(OVBitmapTest, PlainDrawFillsTheFittedRectangleOnly)
{
    BITMAP* back = displaytest::UseBackBuffer(200, 200, 32);
    Hold(displaytest::SolidBitmap(200, 100, 255, 0, 0));
    OVRect rect{0, 0, 100, 100};
    image.StretchBestFit(&rect, 255);

    // Fitted to {25, 0, 100, 75}.
    EXPECT_EQ(Rgb(back, 0, 25), 0xFF0000);
    EXPECT_EQ(Rgb(back, 99, 74), 0xFF0000);
    EXPECT_EQ(Rgb(back, 50, 24), 0x000000);
    EXPECT_EQ(Rgb(back, 50, 75), 0x000000);
    EXPECT_EQ(Rgb(back, 100, 50), 0x000000);
}

TEST_F(OVBitmapTest, TranslucentDrawMixesAtTheOpacity)
{
    // Source (200, 100, 0) over destination (0, 100, 200).
    struct Case {
        int depth;
        long alpha;
        int r, g, b;
        int tolerance;
    };
    const Case cases[] = {
        {32, 0, 0, 100, 200, 0},   {32, 128, 100, 100, 100, 2}, {32, 255, 200, 100, 0, 0},
        {24, 0, 0, 100, 200, 0},   {24, 128, 100, 100, 100, 2}, {24, 255, 200, 100, 0, 0},
        {16, 0, 0, 100, 200, 8},   {16, 128, 100, 100, 100, 8}, {16, 255, 200, 100, 0, 8},
        {15, 128, 100, 100, 100, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.depth << " bits, opacity " << c.alpha);
        BITMAP* back = displaytest::UseBackBuffer(50, 50, c.depth);
        clear_to_color(back, makecol(0, 100, 200));
        Hold(displaytest::SolidBitmap(10, 10, 200, 100, 0));
        OVRect rect{10, 10, 30, 30};
        image.StretchBestFit(&rect, c.alpha);

        const int got = Rgb(back, 20, 20);
        EXPECT_NEAR((got >> 16) & 0xFF, c.r, c.tolerance);
        EXPECT_NEAR((got >> 8) & 0xFF, c.g, c.tolerance);
        EXPECT_NEAR(got & 0xFF, c.b, c.tolerance);
        // Outside the fitted rectangle nothing changes.
        EXPECT_EQ(Rgb(back, 9, 20), Rgb(back, 40, 40));
    }
}

TEST_F(OVBitmapTest, MaskedDrawSkipsTheMaskColour)
{
    BITMAP* back = displaytest::UseBackBuffer(100, 100, 16);
    clear_to_color(back, makecol(0, 0, 255));
    BITMAP* bmp = displaytest::SolidBitmap(10, 10, 0, 255, 0);
    rectfill(bmp, 0, 0, 4, 9, bitmap_mask_color(bmp));
    Hold(bmp);
    OVRect rect{0, 0, 100, 100};
    image.StretchBestFitTrans(&rect, 0);

    EXPECT_EQ(Rgb(back, 20, 50), 0x0000FF);  // masked half: untouched
    EXPECT_EQ(Rgb(back, 80, 50), 0x00FF00);
}

TEST_F(OVBitmapTest, RotatedDrawTurnsAboutTheFittedCorner)
{
    BITMAP* back = displaytest::UseBackBuffer(300, 200, 32);
    // 100 by 50: the left fifth red, the rest green.
    BITMAP* bmp = displaytest::SolidBitmap(100, 50, 0, 255, 0);
    rectfill(bmp, 0, 0, 19, 49, makecol(255, 0, 0));
    Hold(bmp);
    // Fitted to {25, 100, 200, 75}; 64.7 turns by 64 units: a quarter turn
    // clockwise about (100, 25), so the image runs down from there and to
    // the left of it.
    OVRect rect{0, 100, 200, 100};
    image.StretchBestFitRotated(&rect, 64.7f);

    EXPECT_EQ(Rgb(back, 75, 30), 0xFF0000);   // the image's left end, now at the top
    EXPECT_EQ(Rgb(back, 75, 100), 0x00FF00);
    EXPECT_EQ(Rgb(back, 150, 50), 0x000000);  // the fitted rectangle itself is left empty
    EXPECT_EQ(Rgb(back, 75, 130), 0x000000);
    EXPECT_EQ(Rgb(back, 40, 50), 0x000000);
}

TEST_F(OVBitmapTest, RotatedDrawScalesByTheWidthsAndReducesWholeTurns)
{
    BITMAP* back = displaytest::UseBackBuffer(300, 300, 32);
    Hold(displaytest::SolidBitmap(50, 50, 255, 255, 255));
    // Fitted 100 wide: scale 2. 256 + 0.9 units is no turn at all.
    OVRect rect{10, 10, 110, 110};
    image.StretchBestFitRotated(&rect, 256.9f);
    EXPECT_EQ(Rgb(back, 105, 105), 0xFFFFFF);
    EXPECT_EQ(Rgb(back, 115, 50), 0x000000);

    // A huge angle is reduced the same way instead of overflowing: 2^20 is
    // a whole number of turns.
    clear_bitmap(back);
    image.StretchBestFitRotated(&rect, 1048576.0f);
    EXPECT_EQ(Rgb(back, 105, 105), 0xFFFFFF);
}

TEST_F(OVBitmapTest, NothingToDrawIsSkipped)
{
    BITMAP* back = displaytest::UseBackBuffer(50, 50, 32);
    BITMAP* bmp = displaytest::SolidBitmap(200, 100, 255, 255, 255);
    const OVRect empties[] = {
        {10, 10, 10, 40},   // no width
        {10, 10, 40, 10},   // no height
        {40, 40, 10, 10},   // inverted
        {0, 0, 1, 100},     // fits to less than one row
    };
    for (const OVRect& r : empties) {
        OVRect rect = r;
        Hold(bmp);
        image.StretchBestFit(&rect, 255);
        image.StretchBestFit(&rect, 100);
        image.StretchBestFitTrans(&rect, 0);
        image.StretchBestFitRotated(&rect, 64.0f);
    }
    // Not loaded, or loaded without a bitmap, or no rectangle.
    OVRect full{0, 0, 50, 50};
    image.Loaded = false;
    image.StretchBestFit(&full, 100);
    image.StretchBestFitRotated(&full, 0.0f);
    image.Loaded = true;
    image.StretchBestFit(nullptr, 255);
    image.Bitmap = nullptr;
    image.StretchBestFit(&full, 255);
    image.StretchBestFitTrans(&full, 0);
    destroy_bitmap(bmp);

    for (int y = 0; y < back->h; ++y)
        for (int x = 0; x < back->w; ++x)
            ASSERT_EQ(Rgb(back, x, y), 0) << x << "," << y;
}

TEST_F(OVBitmapTest, NoBackBufferDrawsNothing)
{
    Screen::Instance()->Cleanup(true);
    Hold(displaytest::SolidBitmap(10, 10, 255, 255, 255));
    OVRect rect{0, 0, 10, 10};
    image.StretchBestFit(&rect, 255);
    image.StretchBestFit(&rect, 128);
    image.StretchBestFitTrans(&rect, 0);
    image.StretchBestFitRotated(&rect, 32.0f);
}

}  // namespace
