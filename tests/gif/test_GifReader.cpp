// The still-image reader on hand-made files: colours, transparency,
// blocks before the image, interlacing and the load depth.
#include "display/gif/sgif.h"

#include "tests/gif/gifbuilder.h"
#include "tests/gif/giftestutil.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <memory>

namespace giftest {
namespace {

// Ties destroy_bitmap to the pointer's lifetime, so a test that leaves early at a failed ASSERT
// still frees its bitmap. A null result is never passed on, since unique_ptr skips the deleter for
// it.
struct BitmapDeleter {
    void operator()(BITMAP* bmp) const { destroy_bitmap(bmp); }
};
using Bitmap = std::unique_ptr<BITMAP, BitmapDeleter>;

// Takes ownership of what the reader returns. Depth and colour conversion come from Allegro's
// global settings at the time of the call, so a test sets those before it loads.
Bitmap Load(const Bytes& bytes, RGB* pal = nullptr)
{
    return Bitmap(load_gif_memory(bytes.data(), bytes.size(), pal));
}

// A 3x2 image of pixels 0..5 under a global table of 16 entries.
Bytes SixPixels(bool transparency = false, int transparent = 0)
{
    GifBuilder gif;
    gif.Header(3, 2, 4);
    // The control extension has to precede the descriptor, because in a GIF it applies to the
    // image that follows it.
    if (transparency)
        gif.Control(true, transparent);
    gif.Descriptor(0, 0, 3, 2).Pixels(4, {0, 1, 2, 3, 4, 5}).Trailer();
    return gif.bytes();
}

using GifReader = GifTest;

TEST_F(GifReader, ReadsPixelsAndPaletteShiftedToSixBits)
{
    PALETTE pal = {};
    Bitmap bmp = Load(SixPixels(), pal);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bitmap_color_depth(bmp.get()), 8);
    EXPECT_EQ(bmp->w, 3);
    EXPECT_EQ(bmp->h, 2);
    EXPECT_EQ(Pixels(bmp.get()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The file holds 8 bits per component and Allegro's palette 6, hence the shift by two. The
    // loop ends at 16 because the table has no further entries.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(pal[i].r, Red(i) >> 2);
        EXPECT_EQ(pal[i].g, Green(i) >> 2);
        EXPECT_EQ(pal[i].b, Blue(i) >> 2);
    }
    // Checked against plain numbers as well, so the test does not rest on the helper functions
    // alone: 255 >> 2 is 63.
    EXPECT_EQ(pal[0].g, 63);  // 255 in the file
    EXPECT_EQ(pal[0].r, 0);
}

TEST_F(GifReader, ComponentOfThreeBecomesZero)
{
    GifBuilder gif;
    gif.Header(1, 1, 0);
    Bytes bytes = gif.bytes();
    // Byte 10 is the packed field of the screen descriptor. Its top bit announces a global table
    // and its low three bits, here 0, give the size 2 << 0. The reader then expects 2 * 3 = 6
    // bytes straight after the 13-byte header, which is what the next insert supplies.
    bytes[10] = 0x80;  // a global table of two entries
    bytes.insert(bytes.end(), {3, 255, 7, 0, 0, 0});
    GifBuilder rest;
    rest.Descriptor(0, 0, 1, 1).Pixels(2, {0}).Trailer();
    bytes.insert(bytes.end(), rest.bytes().begin(), rest.bytes().end());
    PALETTE pal = {};
    Bitmap bmp = Load(bytes, pal);
    ASSERT_TRUE(bmp);
    // The low two bits are dropped, not rounded: 3 >> 2 is 0, 255 >> 2 is 63 and 7 >> 2 is 1.
    EXPECT_EQ(pal[0].r, 0);
    EXPECT_EQ(pal[0].g, 63);
    EXPECT_EQ(pal[0].b, 1);
}

TEST_F(GifReader, EntriesNoTableSetsKeepTheCallersPalette)
{
    PALETTE pal;
    // The 9 marks entries the reader has not touched. The table covers 0 to 15, so 16 is the first
    // one that must still hold it.
    for (int i = 0; i < PAL_SIZE; ++i)
        pal[i] = RGB{9, 9, 9, 0};
    Bitmap bmp = Load(SixPixels(), pal);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(pal[15].r, Red(15) >> 2);
    EXPECT_EQ(pal[16].r, 9);
    EXPECT_EQ(pal[255].b, 9);

    // No colour table at all: the image still loads.
    for (int i = 0; i < PAL_SIZE; ++i)
        pal[i] = RGB{9, 9, 9, 0};
    GifBuilder bare;
    bare.Header(2, 1, 0).Descriptor(0, 0, 2, 1).Pixels(2, {1, 2}).Trailer();
    Bitmap plain = Load(bare.bytes(), pal);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Pixels(plain.get()), (std::vector<int>{1, 2}));
    EXPECT_EQ(pal[1].r, 9);
}

TEST_F(GifReader, TransparentIndexTradesPlacesWithZero)
{
    PALETTE pal = {};
    Bitmap bmp = Load(SixPixels(true, 5), pal);
    ASSERT_TRUE(bmp);
    // Allegro's mask index at 8 bits is 0, so pixels of value 5 become 0 and those of value 0
    // become 5.
    EXPECT_EQ(Pixels(bmp.get()), (std::vector<int>{5, 1, 2, 3, 4, 0}));
    // The former 0 pixels are now drawn through entry 5, which therefore has to show the colour of
    // entry 0. Entry 4 stands for those outside the exchange.
    EXPECT_EQ(pal[5].r, pal[0].r);
    EXPECT_EQ(pal[5].g, pal[0].g);
    EXPECT_EQ(pal[5].b, pal[0].b);
    EXPECT_EQ(pal[4].r, Red(4) >> 2);
}

TEST_F(GifReader, TransparentIndexZeroNeedsNoExchange)
{
    PALETTE pal = {};
    // The transparent index is already the mask index, so pixels and palette must come out as they
    // do without transparency.
    Bitmap bmp = Load(SixPixels(true, 0), pal);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(Pixels(bmp.get()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(pal[0].g, 63);
}

TEST_F(GifReader, TransparentPixelsTakeTheMaskColourAboveEightBits)
{
    set_color_depth(16);
    PALETTE pal = {};
    Bitmap bmp = Load(SixPixels(true, 5), pal);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bitmap_color_depth(bmp.get()), 16);
    // Value 5 is the last of the six: in rows of three it lies at x 2, y 1. Above 8 bits Allegro
    // masks by the colour 255, 0, 255 and not by an index.
    EXPECT_EQ(getpixel(bmp.get(), 2, 1), makecol16(255, 0, 255));
    // Index 0 keeps its colour (red 0, green 255, blue 0) under index 5.
    int c = getpixel(bmp.get(), 0, 0);
    EXPECT_EQ(getr16(c), 0);
    EXPECT_GE(getg16(c), 248);
    EXPECT_EQ(getb16(c), 0);
}

TEST_F(GifReader, ConvertsToTheLoadDepth)
{
    PALETTE pal = {};
    set_color_depth(32);
    Bitmap bmp = Load(SixPixels(), pal);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bitmap_color_depth(bmp.get()), 32);
    int c = getpixel(bmp.get(), 1, 0);
    // Six bits are widened to eight, and the tolerance of 1 covers different rounding: 32 * 255 /
    // 63 is 129.5, which the integer division here cuts to 129.
    EXPECT_NEAR(getr32(c), pal[1].r * 255 / 63, 1);
    EXPECT_NEAR(getg32(c), pal[1].g * 255 / 63, 1);

    // Without conversion of 8-bit images the file's depth is kept.
    set_color_conversion(COLORCONV_NONE);
    // The depth set above is still 32, so only the conversion mode can be the cause of the 8-bit
    // result.
    Bitmap kept = Load(SixPixels());
    ASSERT_TRUE(kept);
    EXPECT_EQ(bitmap_color_depth(kept.get()), 8);
}

TEST_F(GifReader, ExtensionsAndStrayBytesBeforeTheImageAreSkipped)
{
    // The comment holds the bytes that start an image, start an extension and end the file. A
    // reader that searched for 0x2C instead of skipping sub-blocks by their length would begin
    // decoding in here.
    Bytes comment = {0x2C, 0x21, 0x3B, 0x2C, 0, 0, 0, 0};
    GifBuilder gif;
    gif.Header(3, 2, 4).Comment(comment).Raw({0x00, 0x17})
        .Raw({0x21, 0xFF, 3, 'a', 'b', 'c', 2, 0x2C, 0x3B, 0})  // an application extension
        .Descriptor(0, 0, 3, 2).Pixels(4, {0, 1, 2, 3, 4, 5}).Trailer();
    Bitmap bmp = Load(gif.bytes());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(Pixels(bmp.get()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GifReader, LocalTableIsReadOverTheGlobalOne)
{
    PALETTE pal = {};
    GifBuilder gif;
    // A global table of 256 entries and a local one of 16, whose entry i carries the test colour
    // 100 + i. Entries 0 to 15 must therefore be local, and 16 is the first that stays global.
    gif.Header(2, 1, 8).Descriptor(0, 0, 2, 1, false, 4).Pixels(4, {3, 15}).Trailer();
    Bitmap bmp = Load(gif.bytes(), pal);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(Pixels(bmp.get()), (std::vector<int>{3, 15}));
    EXPECT_EQ(pal[3].r, Red(103) >> 2);
    EXPECT_EQ(pal[15].b, Blue(115) >> 2);
    EXPECT_EQ(pal[16].r, Red(16) >> 2);
}

TEST_F(GifReader, InterlacedRowsFollowTheFourPasses)
{
    struct Case {
        int height;
        std::vector<int> rowOfEachStoredRow;
    };
    // The passes take rows 0, 8, 16 and on, then 4, 12, then 2, 6, 10, then the odd ones. Ten rows
    // give 0 8, 4, 2 6, 1 3 5 7 9; with four rows the second pass is empty.
    const Case cases[] = {
        {1, {0}},
        {4, {0, 2, 1, 3}},
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
    };
    for (const Case& c : cases) {
        // Each stored row holds its own number as its pixel, so the value found in a row of the
        // bitmap tells which stored row landed there.
        std::vector<int> pixels;
        for (int i = 0; i < c.height; ++i)
            pixels.push_back(i);
        GifBuilder gif;
        gif.Header(1, c.height, 4).Descriptor(0, 0, 1, c.height, true).Pixels(4, pixels).Trailer();
        Bitmap bmp = Load(gif.bytes());
        ASSERT_TRUE(bmp);
        for (int stored = 0; stored < c.height; ++stored)
            EXPECT_EQ(getpixel(bmp.get(), 0, c.rowOfEachStoredRow[stored]), stored) << "height " << c.height;
    }
}

TEST_F(GifReader, FirstImageOfAnAnimationAtItsOwnSize)
{
    GifBuilder gif;
    // The first image is 2x1 at offset 2, 3 on a 10x10 screen. Neither the screen size nor the
    // offset may show in the bitmap, and the 3s of the second image may not appear.
    gif.Header(10, 10, 2).Control(false, 0, 10).Descriptor(2, 3, 2, 1).Pixels(2, {1, 2})
        .Control(false, 0, 10).Descriptor(0, 0, 3, 1).Pixels(2, {3, 3, 3}).Trailer();
    Bitmap bmp = Load(gif.bytes());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->w, 2);
    EXPECT_EQ(bmp->h, 1);
    EXPECT_EQ(Pixels(bmp.get()), (std::vector<int>{1, 2}));
}

TEST_F(GifReader, CodesAcrossSubBlocksAndWideningCodes)
{
    // 600 pixels of root codes only: clear codes keep the width, and the
    // data comes in sub-blocks of 7 bytes.
    std::vector<int> pixels;
    // As 7 is odd, the values run through all 256 before one repeats.
    for (int i = 0; i < 600; ++i)
        pixels.push_back((i * 7) & 255);
    GifBuilder gif;
    // Root codes are 9 bits wide here, so a sub-block of 56 bits holds six codes and two bits of
    // the next. Codes have to be joined across the length bytes.
    gif.Header(600, 1, 8).Descriptor(0, 0, 600, 1).Pixels(8, pixels, 7).Trailer();
    Bitmap bmp = Load(gif.bytes());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(Pixels(bmp.get()), pixels);

    // A string code and the code defined by itself: 1, 1, then code 6
    // (1 1) and code 7 (1 1 1 via 6 + its own first byte).
    GifBuilder strings;
    // With a code size of 2, clear is 4, end is 5 and the first free code is 6. Code 1 gives one
    // pixel; 6 is used while it is being defined and gives 1 1; 7 likewise gives 1 1 1. The next
    // free code is then 8, so the end code is read with 4 bits. That makes six pixels, and the
    // seventh, which no code covers, is expected to be 0.
    strings.Header(7, 1, 2).Descriptor(0, 0, 7, 1).Codes(2, {{4, 3}, {1, 3}, {6, 3}, {7, 3}, {5, 4}}).Trailer();
    Bitmap decoded = Load(strings.bytes());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Pixels(decoded.get()), (std::vector<int>{1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(GifReader, InitGifRegistersLoaderAndSaverForBothPathForms)
{
    init_gif();
    std::string host = Write("Pic.gif", SixPixels());
    Bitmap fromHost(load_bitmap(host.c_str(), nullptr));
    ASSERT_TRUE(fromHost);
    EXPECT_EQ(Pixels(fromHost.get()), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // The system's own form: "\" separators, other letter case.
    std::string system = host;
    for (char& c : system)
        if (c == '/')
            c = '\\';
    // Seven is the length of the file name alone, so the letter case of the folders stays as it
    // was.
    system.replace(system.size() - 7, 7, "PIC.GIF");
    PALETTE pal = {};
    Bitmap fromSystem(load_bitmap(system.c_str(), pal));
    ASSERT_TRUE(fromSystem);
    EXPECT_EQ(pal[2].r, Red(2) >> 2);

    std::string saved = Path("saved.gif");
    ASSERT_EQ(save_bitmap(saved.c_str(), fromHost.get(), pal), 0);
    Bitmap again(load_bitmap(saved.c_str(), nullptr));
    ASSERT_TRUE(again);
    EXPECT_EQ(Pixels(again.get()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// A small file is read in, a large one mapped: either is found by its own
// path and by the system's form of it in other letter case, and a large
// file cut short inside its image keeps the pixels that are there.
TEST_F(GifReader, FilesLoadWhateverTheirSizeAndPathForm)
{
    struct Case {
        const char* what;
        size_t comment;  // bytes of comment before the image
        size_t cut;      // bytes cut off the end
    };
    std::vector<int> pixels;
    for (int i = 0; i < 600; ++i)
        pixels.push_back((i * 7) & 255);
    for (const Case& c : {Case{"small", 0, 0}, Case{"large", 200 * 1024, 0}, Case{"large, cut short", 200 * 1024, 300}}) {
        GifBuilder gif;
        // The comment stands before the image, so it makes the file large without changing the
        // image data.
        gif.Header(600, 1, 8).Comment(Bytes(c.comment, 'x')).Descriptor(0, 0, 600, 1).Pixels(8, pixels, 7).Trailer();
        Bytes bytes = gif.bytes();
        bytes.resize(bytes.size() - c.cut);
        const std::string host = Write("Big.gif", bytes);
        std::string system = host;
        for (char& ch : system)
            if (ch == '/')
                ch = '\\';
        system.replace(system.size() - 7, 7, "BIG.GIF");
        for (const std::string& path : {host, system}) {
            Bitmap bmp(load_gif(path.c_str(), nullptr));
            ASSERT_TRUE(bmp) << c.what << ": " << path;
            const std::vector<int> read = Pixels(bmp.get());
            ASSERT_EQ(read.size(), pixels.size()) << c.what;
            // 600 codes of 9 bits take at least 675 bytes, so a cut of 300 falls inside the image
            // data, well behind the first 100 pixels. The bitmap must still have its full size, as
            // the check above demands.
            const size_t whole = c.cut ? 100 : pixels.size();
            EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + whole, read.begin())) << c.what << ": " << path;
        }
    }
}

}  // namespace
}  // namespace giftest
