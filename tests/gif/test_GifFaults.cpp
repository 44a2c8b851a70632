// Damaged and hostile GIF data: refused without a crash, or decoded as far
// as it goes; never read or written outside the data, the table or the
// bitmap (the sanitizer build checks that).
#include "display/gif/sgif.h"

#include "tests/gif/gifbuilder.h"
#include "tests/gif/giftestutil.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace giftest {
namespace {

using GifFaults = GifTest;

// Decodes a copy of exactly the given bytes, so that any read past them
// is caught; the result's pixels, or none.
bool LoadCopy(const Bytes& bytes, size_t length, std::vector<int>* pixels = nullptr)
{
    // The length must not exceed bytes.size(). When the load fails, the caller's pixels are left
    // as they were.
    Bytes copy(bytes.begin(), bytes.begin() + length);
    // No bytes at all are passed as a null pointer with size 0, so the loader has to go by the
    // size before it touches the data.
    BITMAP* bmp = load_gif_memory(copy.empty() ? nullptr : copy.data(), copy.size(), nullptr);
    if (!bmp)
        return false;
    if (pixels)
        *pixels = Pixels(bmp);
    destroy_bitmap(bmp);
    return true;
}

TEST_F(GifFaults, RefusedFiles)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    GifBuilder onlyHeader, noGif, codeSize0, codeSize12, codeSize13, noWidth, huge, cutDescriptor;
    onlyHeader.Header(4, 4, 2).Trailer();
    // After the changed signature comes a 1x1 screen and a 1x1 image whose data byte 0x44 holds
    // the clear code 4 and pixel 0, so the refusal has to come from the signature.
    noGif.Raw({'G', 'I', 'X', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 1, 0x44, 0});
    codeSize0.Header(1, 1, 1).Descriptor(0, 0, 1, 1).Codes(0, {{1, 1}, {0, 1}, {2, 2}}).Trailer();
    // GIF codes are at most 12 bits wide, and the clear code is 1 << code size. A code size of 12
    // makes that 4096, which needs 13 bits, so this is the smallest size too large to work.
    codeSize12.Header(1, 1, 1).Descriptor(0, 0, 1, 1).Codes(12, {{4096, 13}, {0, 13}, {4097, 13}}).Trailer();
    codeSize13.Header(1, 1, 1).Descriptor(0, 0, 1, 1).Codes(13, {{0, 14}}).Trailer();
    noWidth.Header(4, 4, 1).Descriptor(0, 0, 0, 4).Pixels(2, {}).Trailer();
    // 65535 * 65535 is 4294836225, more than a signed 32-bit int holds, so a pixel count worked
    // out in int would overflow.
    huge.Header(4, 4, 1).Descriptor(0, 0, 65535, 65535).Pixels(2, {1}).Trailer();
    // Eight of the descriptor's ten bytes: the height has only its low byte, and the flags byte is
    // absent.
    cutDescriptor.Header(4, 4, 1).Raw({0x2C, 0, 0, 0, 0, 4, 0, 4});
    const Case cases[] = {
        {"empty data", {}},
        {"header and trailer only", onlyHeader.bytes()},
        {"a PNG file", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}},
        {"another signature", noGif.bytes()},
        {"code size 0", codeSize0.bytes()},
        {"code size 12", codeSize12.bytes()},
        {"code size 13", codeSize13.bytes()},
        {"image of width 0", noWidth.bytes()},
        {"image of 65535 by 65535", huge.bytes()},
        {"data ends inside the descriptor", cutDescriptor.bytes()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadCopy(c.bytes, c.bytes.size())) << c.what;
        // The animated loader may answer with null or with an animation of no frames; either
        // counts as a refusal, and free_gifa takes both.
        animation* anim = load_gif_animated_memory(c.bytes.data(), c.bytes.size());
        if (anim) {
            EXPECT_EQ(anim->count, 0) << c.what;
        }
        free_gifa(anim);
    }
    EXPECT_EQ(load_gif(Path("missing.gif").c_str(), nullptr), nullptr);
    EXPECT_EQ(load_gif_animated(Path("missing.gif").c_str()), nullptr);
    EXPECT_EQ(load_gif_animated_memory("PNG", 3), nullptr);
}

TEST_F(GifFaults, BadCodesKeepThePixelsDecodedBeforeThem)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> codes;
        std::vector<int> pixels;
    };
    // With code size 2 the clear code is 4, the end code 5 and the first free code 6. A bad code
    // or an early end code stops the decoding, and the pixels not reached read 0. A clear code
    // draws nothing however often it comes, so the last case yields 2 and 1.
    const Case cases[] = {
        // After the first pixel the next free code is 6: 7 is not defined.
        {"code beyond the next free one", {{4, 3}, {1, 3}, {7, 3}, {3, 3}}, {1, 0, 0, 0, 0, 0}},
        {"string code first after clear", {{4, 3}, {1, 3}, {4, 3}, {6, 3}, {2, 3}}, {1, 0, 0, 0, 0, 0}},
        {"end code before the last pixel", {{4, 3}, {3, 3}, {5, 3}, {2, 3}}, {3, 0, 0, 0, 0, 0}},
        {"repeated clear codes", {{4, 3}, {4, 3}, {4, 3}, {2, 3}, {4, 3}, {1, 3}, {5, 3}}, {2, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        GifBuilder gif;
        gif.Header(3, 2, 2).Descriptor(0, 0, 3, 2).Codes(2, c.codes).Trailer();
        std::vector<int> pixels;
        ASSERT_TRUE(LoadCopy(gif.bytes(), gif.bytes().size(), &pixels)) << c.what;
        EXPECT_EQ(pixels, c.pixels) << c.what;
    }
}

TEST_F(GifFaults, CodesPastThePixelsAreNotDrawn)
{
    // Eight pixels' worth of codes for a 2x2 image, and a long string.
    GifBuilder gif;
    // Each code after the clear is the one about to be defined, so it repeats the previous string
    // plus its first pixel: 1 gives one pixel, 6 two, 7 three and 8 four. The image's four places
    // are full partway through code 7. Code 8 is 4 bits wide because defining 7 used up the 3-bit
    // codes.
    gif.Header(2, 2, 2).Descriptor(0, 0, 2, 2)
        .Codes(2, {{4, 3}, {1, 3}, {6, 3}, {7, 3}, {8, 4}, {5, 4}}).Trailer();
    std::vector<int> pixels;
    ASSERT_TRUE(LoadCopy(gif.bytes(), gif.bytes().size(), &pixels));
    EXPECT_EQ(pixels, (std::vector<int>{1, 1, 1, 1}));
}

// Every prefix of each file: none until the image descriptor is complete,
// an image from there on, the full image at the end.
TEST_F(GifFaults, EveryTruncationIsSafe)
{
    GifBuilder hand;
    // Clear, six pixels and end are eight codes of 5 bits, 5 bytes in all. A block size of 3
    // splits them into sub-blocks of 3 and 2, so that cuts also fall between sub-blocks.
    hand.Header(3, 2, 4).Control(true, 5, 7).Descriptor(0, 0, 3, 2).Pixels(4, {0, 1, 2, 3, 4, 5}, 3).Trailer();
    // Signature and screen 13, global table 16 * 3 = 48, control extension 8, descriptor 10: 79
    // bytes is the shortest prefix that gives an image.
    const size_t handDescriptorEnd = 13 + 48 + 8 + 10;

    gif_a_settings = GIF_A_INTERLACE | GIF_A_LOCAL_TABLES;
    BITMAP* pattern = Pattern(40, 30, 256, 7);
    PALETTE pal;
    DistinctPalette(pal);
    std::string path = Path("written.gif");
    ASSERT_EQ(save_gif(path.c_str(), pattern, pal), 0);
    gif_a_settings = 0;
    Bytes written = Read(path);
    // No table is counted here, because a local table follows the descriptor. An image is expected
    // from 31 bytes on, even while its colours are still cut off.
    const size_t writtenDescriptorEnd = 13 + 8 + 10;
    std::vector<int> expected = Pixels(pattern);
    destroy_bitmap(pattern);

    struct Case {
        const char* what;
        // Refers to the bytes held by hand and written, which must stay alive and unchanged while
        // the cases are in use.
        const Bytes& bytes;
        size_t descriptorEnd;
        std::vector<int> pixels;
    };
    // The transparent index 5 trades places with 0 on loading, so 0 to 5 in the file reads back as
    // 5, 1, 2, 3, 4, 0.
    const Case cases[] = {
        {"hand-made", hand.bytes(), handDescriptorEnd, {5, 1, 2, 3, 4, 0}},
        {"written, interlaced, local table", written, writtenDescriptorEnd, expected},
    };
    for (const Case& c : cases) {
        for (size_t length = 0; length < c.bytes.size(); ++length) {
            std::vector<int> pixels;
            bool loaded = LoadCopy(c.bytes, length, &pixels);
            EXPECT_EQ(loaded, length >= c.descriptorEnd) << c.what << " cut at " << length;
            Bytes copy(c.bytes.begin(), c.bytes.begin() + length);
            // Run for the sanitizer's sake: the result is not examined, and free_gifa accepts a
            // null one.
            free_gifa(load_gif_animated_memory(copy.data(), copy.size()));
        }
        std::vector<int> pixels;
        ASSERT_TRUE(LoadCopy(c.bytes, c.bytes.size(), &pixels));
        EXPECT_EQ(pixels, c.pixels) << c.what;
    }
}

TEST_F(GifFaults, TruncatedAnimationsKeepTheFramesRead)
{
    GifBuilder gif;
    // The third image is 5x5 at (3,3) on a 4x4 screen, so just its first pixel lies inside. The
    // rest has to be clipped, and the frame stays 4 wide.
    gif.Header(4, 4, 2).Control(false, 0, 10).Descriptor(0, 0, 4, 4).Pixels(2, std::vector<int>(16, 1))
        .Control(true, 0, 10).Descriptor(1, 1, 2, 2).Pixels(2, {2, 0, 2, 3})
        .Control(false, 0, 10, 2).Descriptor(3, 3, 5, 5).Pixels(2, std::vector<int>(25, 3)).Trailer();
    const Bytes& bytes = gif.bytes();
    int previous = 0;
    // Runs up to and including the full length, so that previous ends as the whole file's count. A
    // longer prefix must not give fewer frames than a shorter one.
    for (size_t length = 0; length <= bytes.size(); ++length) {
        Bytes copy(bytes.begin(), bytes.begin() + length);
        animation* anim = load_gif_animated_memory(copy.data(), copy.size());
        int count = anim ? anim->count : 0;
        EXPECT_GE(count, previous) << "cut at " << length;
        previous = count;
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(get_gifa_bitmapn(anim, i), nullptr);
            EXPECT_EQ(get_gifa_bitmapn(anim, i)->w, 4);
        }
        free_gifa(anim);
    }
    EXPECT_EQ(previous, 3);
}

}  // namespace
}  // namespace giftest
