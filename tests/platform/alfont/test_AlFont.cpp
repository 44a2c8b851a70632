/*
 * Loads a DejaVu font through alfont, draws text into off-screen Allegro bitmaps and judges the
 * outcome by reading pixels back and comparing measured lengths and heights. The base fixture
 * starts the library and opens the font for each test; the derived one runs its tests at five
 * colour depths and first selects a small palette. Colours start as 0x00BBGGRR, become pixel
 * values for the depth at hand and are compared in that form. Text mode and the selected palette
 * are global state, so a palette has to be selected before an 8-bit colour is made, and tear-down
 * resets the text mode.
 */
#include "platform/alfont/alfont.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

// An absolute path to a system font: on a machine without it the tests fail in SetUp.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct BitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Bitmap = std::unique_ptr<BITMAP, BitmapDeleter>;

// The fill is a pixel value already made for this depth, not a 0x00BBGGRR colour.
Bitmap Canvas(int depth, int w, int h, int fill)
{
    Bitmap b(create_bitmap_ex(depth, w, h));
    clear_to_color(b.get(), fill);
    return b;
}

// A colour of the form 0x00BBGGRR as a pixel value, the way the font
// manager turns its callers' colours into the one it draws with.
int Ink(int depth, int bbggrr)
{
    // The lowest byte is red: 0x336699 gives red 0x99, green 0x66 and blue 0x33. At 8 bits the
    // result is the nearest entry of the palette selected at that moment, so the palette must be
    // set before the call.
    return makecol_depth(depth, bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

// Right and bottom lie one past the last pixel that differs from background.
struct Box {
    // The limits start inside out, so the first differing pixel sets all four and an untouched box
    // reports itself empty. A single pixel at 3,4 gives left 3, right 4, top 4, bottom 5.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return left > right; }
};

Box InkBox(BITMAP* b, int background)
{
    Box box;
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            if (getpixel(b, x, y) == background)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

bool SamePixels(BITMAP* a, BITMAP* b)
{
    for (int y = 0; y < a->h; ++y) {
        // Depths are rounded up to whole bytes: 15 bits take (15 + 7) / 8 = 2 bytes a pixel, 24
        // take 3. Both bitmaps must have the same size and depth, as only the first is asked.
        if (std::memcmp(a->line[y], b->line[y], a->w * ((bitmap_color_depth(a) + 7) / 8)) != 0)
            return false;
    }
    return true;
}

// For the 8-bit cases: black, the primaries, white and one mixed colour,
// each the nearest entry for its own colour.
void SelectTestPalette()
{
    static PALETTE palette;
    // The unused entries are all one grey, so none of them matches a test colour better than its
    // own entry does.
    for (int i = 0; i < PAL_SIZE; ++i)
        palette[i] = RGB{32, 32, 32, 0};
    // Palette channels run from 0 to 63, a quarter of the 8-bit value: the mixed colour 0x99,
    // 0x66, 0x33 becomes 38, 25, 12 in entry 5.
    palette[0] = RGB{0, 0, 0, 0};
    palette[1] = RGB{63, 0, 0, 0};
    palette[2] = RGB{0, 63, 0, 0};
    palette[3] = RGB{0, 0, 63, 0};
    palette[4] = RGB{63, 63, 63, 0};
    palette[5] = RGB{38, 25, 12, 0};
    select_palette(palette);
}

class AlFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If either step fails the test body is skipped but TearDown still runs; font is then
        // null, which alfont_destroy_font accepts.
        ASSERT_EQ(alfont_init(), 0);
        font = alfont_load_font(kDejaVu);
        ASSERT_NE(font, nullptr) << "fonts-dejavu-core provides " << kDejaVu;
    }

    void TearDown() override
    {
        alfont_destroy_font(font);
        // The mode outlasts the font, so a background fill chosen by one test would otherwise show
        // up in the next.
        alfont_text_mode(-1);
        alfont_exit();
    }

    ALFONT_FONT* font = nullptr;
};

TEST_F(AlFontTest, MetricsFollowTheSize)
{
    ASSERT_EQ(alfont_set_font_size(font, 16), 0);
    const int height16 = alfont_text_height(font);
    const int length16 = alfont_text_length(font, "Olvanti front end");
    // The height covers a whole line, including what reaches below the baseline, so it may exceed
    // the nominal 16.
    EXPECT_GE(height16, 16);
    EXPECT_LE(height16, 24);
    EXPECT_GT(length16, 16 * 5);

    ASSERT_EQ(alfont_set_font_size(font, 32), 0);
    // Twice the size gives about twice the measure; the slack allows for rounding to whole pixels
    // in the height and in each character's advance.
    EXPECT_NEAR(alfont_text_height(font), 2 * height16, 2);
    EXPECT_NEAR(alfont_text_length(font, "Olvanti front end"), 2 * length16, length16 / 10);

    // A line's length is the sum of its characters' advances.
    EXPECT_EQ(alfont_text_length(font, ""), 0);
    // There is no kerning between a pair, so text may be measured in pieces and the lengths added.
    EXPECT_EQ(alfont_text_length(font, "Wi"), alfont_text_length(font, "W") + alfont_text_length(font, "i"));
    EXPECT_GT(alfont_text_length(font, "W"), alfont_text_length(font, "i"));
}

TEST_F(AlFontTest, RefusedSizeKeepsTheCurrentOne)
{
    ASSERT_EQ(alfont_set_font_size(font, 20), 0);
    const int height = alfont_text_height(font);
    // Zero and negative sizes are refused with -1, and the unchanged height shows that the earlier
    // size is still in force.
    EXPECT_EQ(alfont_set_font_size(font, 0), -1);
    EXPECT_EQ(alfont_set_font_size(font, -12), -1);
    EXPECT_EQ(alfont_text_height(font), height);
}

TEST_F(AlFontTest, NullArgumentsMeasureZeroAndDrawNothing)
{
    Bitmap canvas = Canvas(32, 40, 40, 0);
    EXPECT_EQ(alfont_text_length(nullptr, "text"), 0);
    EXPECT_EQ(alfont_text_length(font, nullptr), 0);
    EXPECT_EQ(alfont_text_height(nullptr), 0);
    EXPECT_EQ(alfont_set_font_size(nullptr, 16), -1);
    // Bitmap, font and text are each null in turn, while the other two arguments are valid.
    alfont_textout(canvas.get(), nullptr, "text", 0, 0, -1);
    alfont_textout(canvas.get(), font, nullptr, 0, 0, -1);
    alfont_textout(nullptr, font, "text", 0, 0, -1);
    alfont_destroy_font(nullptr);
    EXPECT_TRUE(InkBox(canvas.get(), 0).Empty());
}

TEST_F(AlFontTest, FontsThatCannotBeReadGiveNull)
{
    EXPECT_EQ(alfont_load_font("/no/such/dir/missing.ttf"), nullptr);
    EXPECT_EQ(alfont_load_font(nullptr), nullptr);
    // This file exists but holds no font, unlike the missing path above. OLVANTI_TEST_DATA must be
    // set, since a std::string cannot be built from the null that getenv returns otherwise.
    const std::string notAFont = std::string(std::getenv("OLVANTI_TEST_DATA")) + "/notafont/notafont.ttf";
    EXPECT_EQ(alfont_load_font(notAFont.c_str()), nullptr);
}

TEST_F(AlFontTest, LoadsAPathInTheSystemsOwnForm)
{
    // Cleared so that a value from the surrounding environment cannot change how the path is
    // resolved.
    unsetenv("OLVANTI_DRIVE_ROOT");
    ALFONT_FONT* again = alfont_load_font("\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(alfont_text_length(again, "same"), alfont_text_length(font, "same"));
    alfont_destroy_font(again);
}

TEST_F(AlFontTest, FontsKeepWorkingAfterExitButNoneLoad)
{
    alfont_exit();
    EXPECT_EQ(alfont_load_font(kDejaVu), nullptr);
    EXPECT_GT(alfont_text_length(font, "still here"), 0);
    Bitmap canvas = Canvas(32, 100, 30, 0);
    alfont_textout(canvas.get(), font, "still here", 0, 0, makecol32(255, 255, 255));
    EXPECT_FALSE(InkBox(canvas.get(), 0).Empty());
    // Starts the library again so that the alfont_exit in TearDown has an initialisation to undo.
    ASSERT_EQ(alfont_init(), 0);
}

TEST_F(AlFontTest, Utf8SequencesAndLatin1BytesAreOneCharacterEach)
{
    struct Case {
        const char* bytes;
        const char* sameAs;
    };
    // A byte that does not begin a complete UTF-8 sequence is taken as one Latin-1 character. The
    // literals are split before the A because a hex escape would take in that letter as another
    // digit.
    const Case cases[] = {
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},  // Latin-1 and UTF-8 "été"
        {"\xC3", "\xC3\x83"},                // a lone lead byte is Latin-1 "Ã"
        {"\xC3" "A", "\xC3\x83" "A"},        // ... also before a letter
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},    // the euro sign, beyond Latin-1
    };
    for (const Case& c : cases)
        EXPECT_EQ(alfont_text_length(font, c.bytes), alfont_text_length(font, c.sameAs)) << c.sameAs;
    // The two bytes of é must not be measured as the two characters Ã and ©, which together are
    // wider.
    EXPECT_LT(alfont_text_length(font, "\xC3\xA9"), alfont_text_length(font, "\xC3\x83\xC2\xA9"));
}

// The palette is selected at each depth, though just the 8-bit runs depend on it.
class AlFontDepthTest : public AlFontTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        AlFontTest::SetUp();
        SelectTestPalette();
    }
};

INSTANTIATE_TEST_SUITE_P(Depths, AlFontDepthTest, ::testing::Values(8, 15, 16, 24, 32));

TEST_P(AlFontDepthTest, InkStaysInsideTheMeasuredBox)
{
    const int depth = GetParam();
    const char* text = "\xC3\x85jgy|QW";  // "Åjgy|QW": tall, deep and wide letters
    ASSERT_EQ(alfont_set_font_size(font, 16), 0);
    const int length = alfont_text_length(font, text);
    const int height = alfont_text_height(font);
    Bitmap canvas = Canvas(depth, 200, 80, 0);
    // Drawn well away from the edges of the canvas, so that ink outside the measured box would be
    // seen and not clipped.
    alfont_textout(canvas.get(), font, text, 20, 30, Ink(depth, 0xFFFFFF));

    const Box ink = InkBox(canvas.get(), 0);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 20);
    // The right and bottom of the ink box lie one past the last pixel, so ink may touch these
    // limits without leaving the box.
    EXPECT_LE(ink.right, 20 + length);
    EXPECT_GE(ink.top, 30);
    EXPECT_LE(ink.bottom, 30 + height);
    // ... and fills it nearly: the text is where the box says.
    EXPECT_LE(ink.left, 20 + 2);
    EXPECT_GE(ink.right, 20 + length - 3);
    EXPECT_LE(ink.top, 30 + 3);
    EXPECT_GE(ink.bottom, 30 + height - 3);
}

TEST_P(AlFontDepthTest, ColoursComeOutInTheirOwnChannels)
{
    const int depth = GetParam();
    struct Case {
        int bbggrr;
        int paletteIndex;  // the nearest entry of the test palette
    };
    const Case cases[] = {{0x0000FF, 1}, {0x00FF00, 2}, {0xFF0000, 3}, {0xFFFFFF, 4}, {0x336699, 5}};
    // Large enough for strokes with fully covered pixels, which are counted below as solid ink.
    ASSERT_EQ(alfont_set_font_size(font, 24), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << c.bbggrr);
        const int ink = Ink(depth, c.bbggrr);
        Bitmap canvas = Canvas(depth, 120, 40, 0);
        alfont_textout(canvas.get(), font, "HIWM", 2, 2, ink);
        if (depth == 8) {
            EXPECT_EQ(ink, c.paletteIndex);
        }
        int solid = 0;
        // Over black, every pixel lies between black and the ink in each
        // channel: a channel the colour lacks stays dark.
        for (int y = 0; y < canvas->h; ++y) {
            for (int x = 0; x < canvas->w; ++x) {
                const int p = getpixel(canvas.get(), x, y);
                solid += p == ink;
                // At 8 bits pixels are palette indices that cannot be blended or compared by
                // channel, so a pixel is either background or ink.
                if (depth == 8) {
                    ASSERT_TRUE(p == 0 || p == ink) << x << "," << y;
                    continue;
                }
                ASSERT_LE(getr_depth(depth, p), getr_depth(depth, ink)) << x << "," << y;
                ASSERT_LE(getg_depth(depth, p), getg_depth(depth, ink)) << x << "," << y;
                ASSERT_LE(getb_depth(depth, p), getb_depth(depth, ink)) << x << "," << y;
            }
        }
        // A canvas with nothing drawn would pass the checks on single pixels; this count rules
        // that out.
        EXPECT_GT(solid, 100);
    }
}

TEST_P(AlFontDepthTest, TransparentModeLeavesTheBackgroundAlone)
{
    const int depth = GetParam();
    const int background = Ink(depth, 0x336699);
    Bitmap canvas = Canvas(depth, 100, 40, background);
    // Spaces have an advance but no ink, so a changed pixel can come only from the background
    // fill.
    const char* spaces = "    ";
    const int length = alfont_text_length(font, spaces);
    const int height = alfont_text_height(font);
    ASSERT_GT(length, 0);

    alfont_text_mode(-1);
    alfont_textout(canvas.get(), font, spaces, 10, 5, Ink(depth, 0xFFFFFF));
    EXPECT_TRUE(InkBox(canvas.get(), background).Empty());

    // Any other mode fills exactly the text's box.
    alfont_text_mode(Ink(depth, 0xFF0000));
    alfont_textout(canvas.get(), font, spaces, 10, 5, Ink(depth, 0xFFFFFF));
    const Box filled = InkBox(canvas.get(), background);
    EXPECT_EQ(filled.left, 10);
    EXPECT_EQ(filled.top, 5);
    EXPECT_EQ(filled.right, 10 + length);
    EXPECT_EQ(filled.bottom, 5 + height);
    EXPECT_EQ(getpixel(canvas.get(), 10, 5), Ink(depth, 0xFF0000));
}

TEST_P(AlFontDepthTest, EdgesBlendExceptOverTheMaskColour)
{
    const int depth = GetParam();
    const int white = Ink(depth, 0xFFFFFF);
    const int grey = Ink(depth, 0x404040);
    Bitmap onGrey = Canvas(depth, 120, 40, grey);
    alfont_textout(onGrey.get(), font, "Round o's", 2, 2, white);
    // Counts pixels that are neither background nor ink, which are the blended edges.
    int between = 0;
    for (int y = 0; y < onGrey->h; ++y) {
        for (int x = 0; x < onGrey->w; ++x) {
            const int p = getpixel(onGrey.get(), x, y);
            between += p != grey && p != white;
        }
    }
    if (depth == 8) {
        EXPECT_EQ(between, 0);
    } else {
        EXPECT_GT(between, 10) << "edges are antialiased";
    }

    // Text drawn for a masked blit (rotated text) must leave holes or ink,
    // never a mixture with the mask colour.
    const int mask = bitmap_mask_color(onGrey.get());
    Bitmap onMask = Canvas(depth, 120, 40, mask);
    alfont_textout(onMask.get(), font, "Round o's", 2, 2, white);
    int inked = 0;
    for (int y = 0; y < onMask->h; ++y) {
        for (int x = 0; x < onMask->w; ++x) {
            const int p = getpixel(onMask.get(), x, y);
            ASSERT_TRUE(p == mask || p == white) << x << "," << y;
            inked += p == white;
        }
    }
    // Makes sure that text was drawn, since a canvas of pure mask colour would pass the loop.
    EXPECT_GT(inked, 50);
}

// White on black at 32 bits shows each pixel's coverage as its brightness;
// every other depth must draw the same picture within its precision, and
// 8 bits exactly the pixels at least half covered.
TEST_F(AlFontTest, EveryDepthDrawsTheSameCoverage)
{
    const char* text = "Soft edges: @&%";
    Bitmap reference = Canvas(32, 160, 30, 0);
    alfont_textout(reference.get(), font, text, 3, 3, makecol32(255, 255, 255));
    // Has to come before the first 8-bit Ink call, which searches the selected palette.
    SelectTestPalette();
    for (int depth : {8, 15, 16, 24}) {
        SCOPED_TRACE(testing::Message() << depth << " bits");
        Bitmap canvas = Canvas(depth, 160, 30, Ink(depth, 0));
        const int white = Ink(depth, 0xFFFFFF);
        alfont_textout(canvas.get(), font, text, 3, 3, white);
        // At 24 bits the channels are as fine as in the reference, so they must agree exactly.
        // With 5 bits a step is about 8 of 255, and rounding both the weight and the channel can
        // add up to two steps, 16.
        const int tolerance = depth == 24 ? 0 : 16;  // 5-bit weights and channels
        for (int y = 0; y < canvas->h; ++y) {
            for (int x = 0; x < canvas->w; ++x) {
                const int brightness = getr32(getpixel(reference.get(), x, y));
                const int p = getpixel(canvas.get(), x, y);
                if (depth == 8) {
                    // The cut is at half coverage: a brightness of 127 leaves the pixel black and
                    // 128 makes it white.
                    ASSERT_EQ(p == white, brightness >= 128) << x << "," << y;
                } else {
                    ASSERT_NEAR(getg_depth(depth, p), brightness, tolerance) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(AlFontTest, CachedGlyphsDrawTheSameAgain)
{
    // The euro sign brings in a glyph from outside Latin-1 as well.
    const char* text = "Cached glyphs 0123 \xE2\x82\xAC";
    ASSERT_EQ(alfont_set_font_size(font, 16), 0);
    Bitmap first = Canvas(32, 220, 30, 0);
    alfont_textout(first.get(), font, text, 1, 1, makecol32(200, 180, 20));
    const int length = alfont_text_length(font, text);

    // Another size in between must not disturb the glyphs kept for this one.
    ASSERT_EQ(alfont_set_font_size(font, 30), 0);
    // This canvas is never compared; it is drawn so that glyphs of size 30 are really made between
    // the two runs at size 16.
    Bitmap larger = Canvas(32, 220, 60, 0);
    alfont_textout(larger.get(), font, text, 1, 1, makecol32(200, 180, 20));
    ASSERT_EQ(alfont_set_font_size(font, 16), 0);

    Bitmap second = Canvas(32, 220, 30, 0);
    alfont_textout(second.get(), font, text, 1, 1, makecol32(200, 180, 20));
    // The second run must match the first byte for byte, and the length must not have changed
    // either.
    EXPECT_TRUE(SamePixels(first.get(), second.get()));
    EXPECT_EQ(alfont_text_length(font, text), length);
    EXPECT_FALSE(InkBox(first.get(), 0).Empty());
}

TEST_F(AlFontTest, DrawingKeepsInsideTheClipRectangle)
{
    ASSERT_EQ(alfont_set_font_size(font, 28), 0);
    Bitmap canvas = Canvas(32, 100, 40, 0);
    const int white = makecol32(255, 255, 255);
    // Allegro's clip corners are inclusive, so columns 10 to 49 and rows 5 to 24 may be drawn. The
    // ink box ends one past the last pixel, which makes the limits below 50 and 25.
    set_clip_rect(canvas.get(), 10, 5, 49, 24);
    // Starts left of and above the clip rectangle and runs past its right side, so glyphs are cut
    // on several edges.
    alfont_textout(canvas.get(), font, "WWWWWWWW", 0, 0, white);
    const Box ink = InkBox(canvas.get(), 0);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.right, 50);
    EXPECT_LE(ink.bottom, 25);

    // Starting off the bitmap on any side draws only what lands on it.
    set_clip_rect(canvas.get(), 0, 0, canvas->w - 1, canvas->h - 1);
    clear_to_color(canvas.get(), 0);
    alfont_textout(canvas.get(), font, "WWWWWWWWWWWW", -30, -12, white);
    EXPECT_FALSE(InkBox(canvas.get(), 0).Empty());
    clear_to_color(canvas.get(), 0);
    // The last pair lies just below the largest int, where adding a glyph's width or height to the
    // position would overflow; it must draw nothing, like the others.
    const std::pair<int, int> faraway[] = {{5000, 0}, {-5000, 0}, {0, 5000}, {0, -5000}, {INT_MAX - 10, INT_MAX - 10}};
    for (auto [x, y] : faraway)
        alfont_textout(canvas.get(), font, "W", x, y, white);
    // One check covers all five positions, because the canvas is not cleared between them.
    EXPECT_TRUE(InkBox(canvas.get(), 0).Empty());
}

}  // namespace
