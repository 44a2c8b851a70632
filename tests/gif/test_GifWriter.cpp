// The writer: the bytes of a small file, the option bits, and round trips
// through the reader, also past a full string table.
#include "display/gif/sgif.h"

#include "tests/gif/giftestutil.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace giftest {
namespace {

using GifWriter = GifTest;

// The LZW codes of one image's data, read with the reader's width rule, to
// check what the writer put there.
struct CodeStats {
    int clearCodes = 0;
    int maxWidth = 0;
    bool endCode = false;
};

CodeStats ScanCodes(const Bytes& data)
{
    CodeStats stats;
    uint32_t accumulator = 0;
    int bits = 0;
    int width = 9, next = 258;
    bool first = true;
    for (uint8_t byte : data) {
        accumulator |= uint32_t(byte) << bits;
        bits += 8;
        while (bits >= width) {
            int code = accumulator & ((1u << width) - 1);
            accumulator >>= width;
            bits -= width;
            stats.maxWidth = std::max(stats.maxWidth, width);
            if (code == 256) {
                ++stats.clearCodes;
                width = 9, next = 258, first = true;
            } else if (code == 257) {
                stats.endCode = true;
                return stats;
            } else if (first) {
                first = false;
            } else if (next < 4096 && ++next >= (1 << width) && width < 12) {
                ++width;
            }
        }
    }
    return stats;
}

// The data sub-blocks of the first image of a file written by save_gif
// with a global table: they start after header, table, control extension,
// descriptor and code size.
Bytes ImageData(const Bytes& file, size_t start = 13 + 768 + 8 + 10 + 1)
{
    Bytes data;
    size_t pos = start;
    while (pos < file.size() && file[pos] != 0) {
        size_t n = file[pos];
        data.insert(data.end(), file.begin() + pos + 1, file.begin() + pos + 1 + n);
        pos += n + 1;
    }
    return data;
}

BITMAP* RoundTrip(GifTest& test, BITMAP* bmp, const RGB* pal, RGB* palBack)
{
    std::string path = test.Path("round.gif");
    EXPECT_EQ(save_gif(path.c_str(), bmp, pal), 0);
    return load_gif(path.c_str(), palBack);
}

TEST_F(GifWriter, TwoByTwoImageBytes)
{
    BITMAP* bmp = create_bitmap_ex(8, 2, 2);
    putpixel(bmp, 0, 0, 1);
    putpixel(bmp, 1, 0, 2);
    putpixel(bmp, 0, 1, 2);
    putpixel(bmp, 1, 1, 1);
    PALETTE pal = {};
    pal[1] = RGB{63, 0, 32, 0};
    std::string path = Path("small.gif");
    ASSERT_EQ(save_gif(path.c_str(), bmp, pal), 0);
    destroy_bitmap(bmp);
    Bytes file = Read(path);

    const Bytes head = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0xF7, 0, 0};
    ASSERT_GT(file.size(), 13u + 768 + 8 + 10 + 1);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 13), head);
    EXPECT_EQ(file[13 + 3], 252);  // entry 1: 63 * 4
    EXPECT_EQ(file[13 + 4], 0);
    EXPECT_EQ(file[13 + 5], 128);
    size_t pos = 13 + 768;
    const Bytes control = {0x21, 0xF9, 4, 1, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + pos, file.begin() + pos + 8), control);
    pos += 8;
    const Bytes descriptor = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0x07, 8};
    EXPECT_EQ(Bytes(file.begin() + pos, file.begin() + pos + 11), descriptor);
    pos += 11;
    size_t blockLength = file[pos];
    EXPECT_GT(blockLength, 0u);
    EXPECT_EQ(file.size(), pos + 1 + blockLength + 2);  // one sub-block, 0, trailer
    EXPECT_EQ(file[file.size() - 2], 0);
    EXPECT_EQ(file.back(), 0x3B);
}

TEST_F(GifWriter, OptionBits)
{
    BITMAP* bmp = Pattern(5, 9, 16, 3);
    PALETTE pal;
    DistinctPalette(pal);
    std::string path = Path("options.gif");

    gif_a_settings = GIF_A_LOCAL_TABLES | GIF_A_INTERLACE | GIF_A_NO_TRANSPARENCY | (0x15 << GIF_A_BACKGROUND_SHIFT);
    ASSERT_EQ(save_gif(path.c_str(), bmp, pal), 0);
    Bytes file = Read(path);
    EXPECT_EQ(file[10], 0x77);
    // The background is the settings shifted right by three, so bit 3 is
    // also the background's lowest bit.
    EXPECT_EQ(file[11], 0x15);
    EXPECT_EQ(file[13 + 3], 0);     // control extension's packed byte: no transparency
    EXPECT_EQ(file[13 + 8 + 9], 0x07 | 0x40 | 0x80);

    PALETTE back = {};
    BITMAP* loaded = load_gif(path.c_str(), back);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Pixels(loaded), Pixels(bmp));
    EXPECT_EQ(back[200].b, pal[200].b);
    destroy_bitmap(loaded);
    destroy_bitmap(bmp);
}

TEST_F(GifWriter, RoundTripsThroughTheReader)
{
    struct Case {
        int width, height, colours;
        int settings;
    };
    const Case cases[] = {
        {1, 1, 2, 0},
        {2, 3, 4, GIF_A_INTERLACE},
        {17, 13, 256, 0},
        {64, 64, 3, GIF_A_INTERLACE},
        {300, 200, 256, 0},                  // the string table fills up
        {333, 77, 7, GIF_A_LOCAL_TABLES},
        {1000, 1000, 1, 0},                  // one colour: long strings
    };
    PALETTE pal;
    DistinctPalette(pal);
    for (const Case& c : cases) {
        gif_a_settings = c.settings;
        BITMAP* bmp = Pattern(c.width, c.height, c.colours, c.width * 31 + c.height);
        PALETTE back = {};
        BITMAP* loaded = RoundTrip(*this, bmp, pal, back);
        ASSERT_NE(loaded, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(Pixels(loaded), Pixels(bmp)) << c.width << "x" << c.height;
        EXPECT_EQ(0, std::memcmp(back, pal, sizeof(PALETTE)));
        destroy_bitmap(loaded);
        destroy_bitmap(bmp);
    }
}

// A row of every length up to 2000 crosses each point at which the codes
// widen, also with the last code of the image, which the reader takes at
// the width after its own newest entry.
TEST_F(GifWriter, EveryLengthDecodesAcrossCodeWidths)
{
    PALETTE pal;
    DistinctPalette(pal);
    std::string path = Path("row.gif");
    for (int length = 1; length <= 2000; ++length) {
        BITMAP* bmp = Pattern(length, 1, 256, 99);
        ASSERT_EQ(save_gif(path.c_str(), bmp, pal), 0);
        Bytes file = Read(path);
        BITMAP* loaded = load_gif_memory(file.data(), file.size(), nullptr);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Pixels(loaded), Pixels(bmp)) << "length " << length;
        EXPECT_TRUE(ScanCodes(ImageData(file)).endCode) << "length " << length;
        destroy_bitmap(loaded);
        destroy_bitmap(bmp);
    }
}

TEST_F(GifWriter, FullTableKeepsTwelveBitCodesWithoutASecondClearCode)
{
    BITMAP* bmp = Pattern(256, 256, 256, 5);
    PALETTE pal;
    DistinctPalette(pal);
    std::string path = Path("full.gif");
    ASSERT_EQ(save_gif(path.c_str(), bmp, pal), 0);
    Bytes file = Read(path);
    CodeStats stats = ScanCodes(ImageData(file));
    EXPECT_EQ(stats.clearCodes, 1);
    EXPECT_EQ(stats.maxWidth, 12);
    EXPECT_TRUE(stats.endCode);
    BITMAP* loaded = load_gif_memory(file.data(), file.size(), nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Pixels(loaded), Pixels(bmp));
    destroy_bitmap(loaded);
    destroy_bitmap(bmp);
}

TEST_F(GifWriter, OtherDepthsAreWrittenThroughThePalette)
{
    PALETTE pal;
    for (RGB& c : pal)
        c = RGB{32, 32, 32, 0};
    pal[7] = RGB{63, 0, 0, 0};
    pal[100] = RGB{0, 63, 0, 0};
    pal[255] = RGB{0, 0, 63, 0};
    BITMAP* bmp = create_bitmap_ex(32, 3, 1);
    const int entries[] = {7, 100, 255};
    for (int x = 0; x < 3; ++x) {
        const RGB& c = pal[entries[x]];
        putpixel(bmp, x, 0, makecol32(c.r * 255 / 63, c.g * 255 / 63, c.b * 255 / 63));
    }
    PALETTE back = {};
    BITMAP* loaded = RoundTrip(*this, bmp, pal, back);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Pixels(loaded), (std::vector<int>{7, 100, 255}));
    destroy_bitmap(loaded);
    destroy_bitmap(bmp);
}

TEST_F(GifWriter, FailuresWriteNothing)
{
    BITMAP* bmp = create_bitmap_ex(8, 2, 2);
    clear_bitmap(bmp);
    EXPECT_EQ(save_gif(Path("none.gif").c_str(), nullptr, nullptr), -1);
    EXPECT_EQ(save_gif(Path("no/such/dir/x.gif").c_str(), bmp, nullptr), -1);
    EXPECT_EQ(save_gif_anim(Path("none.gif").c_str(), nullptr), -1);
    EXPECT_TRUE(Read(Path("none.gif")).empty());
    // Without a palette the library's default one is written.
    ASSERT_EQ(save_gif(Path("default.gif").c_str(), bmp, nullptr), 0);
    Bytes file = Read(Path("default.gif"));
    EXPECT_EQ(file[13 + 3 * 15], (default_palette[15].r & 63) * 4);
    destroy_bitmap(bmp);
}

}  // namespace
}  // namespace giftest
