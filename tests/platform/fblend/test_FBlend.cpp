/*
 * Draws small solid or striped bitmaps with fblend_trans and reads single pixels back to check the
 * mix, the clipping and the edge cases. The parameterised tests run at 15, 16, 24 and 32 bits,
 * while the plain tests cover missing bitmaps, a source of another depth and 8-bit palette
 * indices. Filled makes the inputs, Stored gives the colour a depth can really hold, and At
 * decodes the result, so expected and actual values have gone through the same rounding.
 */
#include "platform/fblend/fblend.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

struct BitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Bitmap = std::unique_ptr<BITMAP, BitmapDeleter>;

Bitmap Filled(int depth, int w, int h, int r, int g, int b)
{
    // Depth is given explicitly here and in makecol_depth because makecol would pack the colour
    // for the current screen mode instead of this bitmap.
    Bitmap bmp(create_bitmap_ex(depth, w, h));
    clear_to_color(bmp.get(), makecol_depth(depth, r, g, b));
    return bmp;
}

struct Rgb {
    int r, g, b;
};

Rgb At(BITMAP* bmp, int x, int y)
{
    // The packed value only has meaning in the bitmap's own depth, so the channels are taken apart
    // with that depth and not with the screen's.
    const int depth = bitmap_color_depth(bmp);
    const int p = getpixel(bmp, x, y);
    return {getr_depth(depth, p), getg_depth(depth, p), getb_depth(depth, p)};
}

// The colour as this depth stores it, read back.
Rgb Stored(int depth, Rgb c)
{
    const int p = makecol_depth(depth, c.r, c.g, c.b);
    return {getr_depth(depth, p), getg_depth(depth, p), getb_depth(depth, p)};
}

// One step of the coarsest channel: what rounding may cost at this depth.
int Step(int depth) { return depth <= 16 ? 8 : 1; }

void ExpectNear(Rgb actual, Rgb expected, int tolerance, const char* what)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what << " red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what << " green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what << " blue";
}

// Going from background to source, red and green rise while blue falls, so swapped channels or a
// reversed opacity give a visibly different colour.
const Rgb kSource = {200, 100, 40};
const Rgb kBackground = {40, 60, 224};

class FBlendDepthTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Depths, FBlendDepthTest, ::testing::Values(15, 16, 24, 32));

TEST_P(FBlendDepthTest, OpacityMixesSourceAndDestination)
{
    const int depth = GetParam();
    const Rgb src = Stored(depth, kSource);
    const Rgb dst = Stored(depth, kBackground);
    struct Case {
        int fact;
        Rgb expected;
    };
    // At opacity f the result is (source * f + destination * (255 - f)) / 255. In 32 bits, red at
    // 128 is (200 * 128 + 40 * 127) / 255 = 120.
    const Case cases[] = {
        {0, dst},
        {255, src},
        {128, {(src.r * 128 + dst.r * 127) / 255, (src.g * 128 + dst.g * 127) / 255, (src.b * 128 + dst.b * 127) / 255}},
        {64, {(src.r * 64 + dst.r * 191) / 255, (src.g * 64 + dst.g * 191) / 255, (src.b * 64 + dst.b * 191) / 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << c.fact);
        Bitmap source = Filled(depth, 6, 4, kSource.r, kSource.g, kSource.b);
        Bitmap target = Filled(depth, 10, 10, kBackground.r, kBackground.g, kBackground.b);
        fblend_trans(source.get(), target.get(), 2, 3, c.fact);
        // The two end points must be exact: 0 leaves the target alone and 255 copies the source.
        // Only real mixing is allowed a rounding step.
        const int tolerance = (c.fact == 0 || c.fact == 255) ? 0 : Step(depth);
        // A 6 by 4 source at (2,3) covers x 2 to 7 and y 3 to 6; the probes sit on two opposite
        // corners and just outside three edges.
        ExpectNear(At(target.get(), 2, 3), c.expected, tolerance, "first pixel");
        ExpectNear(At(target.get(), 7, 6), c.expected, tolerance, "last pixel");
        ExpectNear(At(target.get(), 1, 3), dst, 0, "left of the source");
        ExpectNear(At(target.get(), 8, 6), dst, 0, "right of the source");
        ExpectNear(At(target.get(), 2, 7), dst, 0, "below the source");
    }
}

TEST_P(FBlendDepthTest, OnlyTheClipRectangleChanges)
{
    const int depth = GetParam();
    // Each source column has its own red, so a wrong offset shows.
    Bitmap source(create_bitmap_ex(depth, 10, 10));
    // Red runs from 8 to 224 in steps of 24. At opacity 191 neighbouring columns still differ by
    // about 18, more than the tolerance of 8, so a shift by one column fails.
    for (int x = 0; x < 10; ++x)
        vline(source.get(), x, 0, 9, makecol_depth(depth, 24 * x + 8, 0, 0));
    const int black = makecol_depth(depth, 0, 0, 0);

    struct Case {
        int x, y;
        int clipLeft, clipTop, clipRight, clipBottom;  // inclusive, as set_clip_rect takes them
    };
    const Case cases[] = {
        {-4, -3, 0, 0, 19, 19},  // off the top-left corner
        {14, 16, 0, 0, 19, 19},  // off the bottom-right corner
        {2, 2, 5, 6, 8, 9},      // cut by a clip rectangle
        {-20, 0, 0, 0, 19, 19},  // wholly outside
        {0, 30, 0, 0, 19, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        Bitmap target(create_bitmap_ex(depth, 20, 20));
        clear_to_color(target.get(), black);
        set_clip_rect(target.get(), c.clipLeft, c.clipTop, c.clipRight, c.clipBottom);
        fblend_trans(source.get(), target.get(), c.x, c.y, 255 - 64);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inSource = x >= c.x && x < c.x + 10 && y >= c.y && y < c.y + 10;
                const bool inClip = x >= c.clipLeft && x <= c.clipRight && y >= c.clipTop && y <= c.clipBottom;
                const Rgb got = At(target.get(), x, y);
                if (!inSource || !inClip) {
                    ASSERT_EQ(got.r, 0) << x << "," << y;
                    continue;
                }
                // Maps the target pixel back to its source column. With the clip rectangle at 5,6
                // and the source at 2,2, target x 5 must show column 3: red 80, mixed with black
                // to 80 * 191 / 255 = 59.
                const int srcRed = getr_depth(depth, getpixel(source.get(), x - c.x, y - c.y));
                ASSERT_NEAR(got.r, srcRed * 191 / 255, Step(depth)) << x << "," << y;
            }
        }
    }
}

TEST(FBlendTest, EmptyOrMissingBitmapsDrawNothing)
{
    Bitmap target = Filled(32, 8, 8, 10, 20, 30);
    Bitmap empty(create_bitmap_ex(32, 0, 0));
    // Allegro may refuse a bitmap of no size, so this case runs only if one was made; the null
    // source has its own call below.
    if (empty)
        fblend_trans(empty.get(), target.get(), 0, 0, 128);
    fblend_trans(nullptr, target.get(), 0, 0, 128);
    Bitmap source = Filled(32, 4, 4, 255, 255, 255);
    fblend_trans(source.get(), nullptr, 0, 0, 128);
    fblend_trans(source.get(), target.get(), 0, 0, -5);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(getpixel(target.get(), x, y), makecol32(10, 20, 30));
    }
}

TEST(FBlendTest, SourceOfAnotherDepthIsConverted)
{
    Bitmap source = Filled(24, 4, 4, 200, 100, 40);
    Bitmap target = Filled(32, 4, 4, 0, 0, 0);
    fblend_trans(source.get(), target.get(), 0, 0, 128);
    ExpectNear(At(target.get(), 3, 3), {100, 50, 20}, 1, "converted source");
}

// An 8-bit pixel is a palette index and cannot be averaged, so the opacity only chooses between
// the two: 127 keeps the target's 3 and 128 takes the source's 7.
TEST(FBlendTest, EightBitsCopyFromHalfOpacityOn)
{
    Bitmap source(create_bitmap_ex(8, 4, 4));
    clear_to_color(source.get(), 7);
    for (auto [fact, expected] : {std::pair{127, 3}, std::pair{128, 7}}) {
        Bitmap target(create_bitmap_ex(8, 4, 4));
        clear_to_color(target.get(), 3);
        fblend_trans(source.get(), target.get(), 0, 0, fact);
        EXPECT_EQ(getpixel(target.get(), 2, 2), expected) << "opacity " << fact;
    }
}

}  // namespace
