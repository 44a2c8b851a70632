// Rectangles whose edges lie at both ends of the int32 range, as a skin or
// an imported layout may give them: sizes and moved edges are the true
// ones, brought back into range, and never overflow (the sanitizer build
// traps any signed overflow).
#include "display/ovrect.h"

#include "skin/uiimage.h"
#include "tests/display/displaytest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;

void ExpectRect(const OVRect& got, const OVRect& want)
{
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

TEST(RectOverflowTest, SizesAreTrueDifferencesBroughtIntoRange)
{
    struct Case { OVRect rect; int32_t width, height; };
    const Case cases[] = {
        {{0, 0, 640, 480}, 640, 480},
        {{kMin, kMin, kMax, kMax}, kMax, kMax},  // 2^32 - 1 each way
        {{kMax, kMax, kMin, kMin}, kMin, kMin},  // inverted
        {{-10, kMin, kMin + 5, kMax}, 5, kMax},  // kMax + 10 rows
        {{0, -1, kMax, 0}, kMax, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectWidth(c.rect), c.width) << c.rect.left << ".." << c.rect.right;
        EXPECT_EQ(RectHeight(c.rect), c.height) << c.rect.top << ".." << c.rect.bottom;
    }
}

TEST(RectOverflowTest, MovedRectanglesStopAtTheEndsOfTheRange)
{
    struct Case { const char* name; OVRect rect; int32_t dx, dy; OVRect moved; };
    const Case cases[] = {
        {"plain", {10, 20, 120, 60}, 5, -5, {5, 25, 125, 55}},
        {"whole range, not moved", {kMin, kMin, kMax, kMax}, 0, 0, {kMin, kMin, kMax, kMax}},
        {"pushed past the top end", {0, kMax - 10, kMax, 10}, 100, 0, {0, kMax, kMax, 10}},
        {"pushed past the low end", {kMin + 5, 0, 10, 50}, 0, kMin, {kMin, 0, 10, kMin + 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(OffsetRect(c.rect, c.dx, c.dy), c.moved);
    }
}

TEST(RectOverflowTest, BestFitOverTheWholeRangeIsCentredInIt)
{
    OVRect out{0, 0, 0, 0};
    // 2^32 - 1 wide: a 2:1 source is width-limited, half as tall, centred.
    BestFitRect(OVRect{kMin, kMin, kMax, kMax}, 200, 100, &out);
    ExpectRect(out, {-1073741824, kMin, kMax, 1073741823});

    // 100 rows tall and endlessly wide: a square source is 100 wide,
    // centred on the middle of the range.
    BestFitRect(OVRect{0, kMin, kMax, 100}, 10, 10, &out);
    ExpectRect(out, {0, -51, 49, 100});
}

TEST(RectOverflowTest, ImageElementSpanningTheRangeDrawsItsCentre)
{
    set_color_depth(32);
    BITMAP* back = displaytest::UseBackBuffer(100, 100, 32);
    const std::string dir = MakeTempDir("olvanti-rect");
    const std::string file = dir + "/square.bmp";
    BITMAP* square = displaytest::SolidBitmap(10, 10, 255, 0, 0);
    ASSERT_EQ(save_bitmap(file.c_str(), square, nullptr), 0);
    destroy_bitmap(square);

    // The picture is 100 rows tall and centred on the middle of the
    // range, so it covers columns -51 to 48 of the buffer.
    UIImage image;
    image.Rect = OVRect{0, kMin, kMax, 100};
    image.FixedFileName = file;
    OVRect offset{0, 0, 0, 0};
    image.PreRender(&offset);
    image.Render(&offset);
    EXPECT_EQ(displaytest::Rgb(back, 10, 50), 0xFF0000);
    EXPECT_EQ(displaytest::Rgb(back, 60, 50), 0x000000);

    // Moved by an offset that pushes it past the end: nothing overflows.
    clear_bitmap(back);
    OVRect far{0, kMax, 0, 0};
    image.Render(&far);
    image.DisplayRotated(&far, 64);
    EXPECT_EQ(displaytest::Rgb(back, 10, 50), 0x000000);
    image.Release();
    Screen::Instance()->Cleanup(true);
}

}  // namespace
