// Image bombs: a small file may declare a picture of billions of pixels,
// and its decoder would allocate for all of them. The declared size is
// read from the header of each format the loader picks by extension, and
// the cache refuses what is past 64 mega-pixels before any decoding.
#include "display/imageheader.h"

#include "core/log.h"
#include "display/ovbitmap.h"
#include "tests/display/displaytest.h"
#include "tests/support/logsince.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The braces build the string from a list of two chars, so a zero byte is kept as data. Bits above
// the low 16 are dropped: 640 (0x0280) gives 80 02.
std::string Le16(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Be16(uint32_t v) { return {char((v >> 8) & 0xFF), char(v & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
// High half first, so 13 becomes 00 00 00 0D.
std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

// Width lands at offset 16 and height at 20, and the whole is 33 bytes. The closing chunk checksum
// is a plain zero, not computed, so the size must be readable without checking it.
std::string PngHeader(uint32_t w, uint32_t h)
{
    // Literals holding zero bytes need the explicit length; without it the string would end at the
    // first zero.
    return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h)
           + std::string("\x08\x02\x00\x00\x00", 5) + Be32(0);
}

// The screen size sits in bytes 6 to 9 of 13, which is why a cut to 9 bytes loses half of the
// height.
std::string GifHeader(uint32_t w, uint32_t h)
{
    return "GIF89a" + Le16(w) + Le16(h) + std::string("\x00\x00\x00", 3);
}

// 14 bytes of file header and 40 of info header, with no pixels. A negative height keeps its two's
// complement bits through the cast: -480 is stored as 0xFFFFFE20.
std::string BmpHeader(int32_t w, int32_t h)
{
    return "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(static_cast<uint32_t>(w))
           + Le32(static_cast<uint32_t>(h)) + Le16(1) + Le16(24) + std::string(24, '\0');
}

// The info header length of 12, against 40 above, tells the two layouts apart; here the sizes are
// 16 bits wide instead of 32.
std::string Os2BmpHeader(uint32_t w, uint32_t h)
{
    return "BM" + Le32(26) + Le32(0) + Le32(26) + Le32(12) + Le16(w) + Le16(h) + Le16(1) + Le16(24);
}

// The edges are inclusive, so a width is xmax - xmin + 1: edges 10 and 649 mean 640. The zeros
// fill the header up to its 128 bytes.
std::string PcxHeader(uint32_t xmin, uint32_t ymin, uint32_t xmax, uint32_t ymax)
{
    return std::string("\x0A\x05\x01\x08", 4) + Le16(xmin) + Le16(ymin) + Le16(xmax) + Le16(ymax)
           + std::string(116, '\0');
}

std::string TgaHeader(uint32_t w, uint32_t h)
{
    return std::string("\x00\x00\x02", 3) + std::string(9, '\0') + Le16(w) + Le16(h) + std::string("\x18\x00", 2);
}

// The chunk length of 3 does not count the padding byte, so a reader has to step over 4 bytes to
// find the next chunk.
std::string LbmHeader(uint32_t w, uint32_t h)
{
    // An annotation chunk of odd length (padded) before the bitmap header.
    return "FORM" + Be32(100) + "ILBM" + "ANNO" + Be32(3) + "abc" + std::string(1, '\0') + "BMHD"
           + Be32(20) + Be16(w) + Be16(h) + std::string(16, '\0');
}

// A JPEG with an application segment (as cameras write them), a table and
// a restart-less frame header.
std::string JpegHeader(uint32_t w, uint32_t h, size_t exifBytes = 16)
{
    // Segment lengths include their own two bytes, hence exifBytes + 2, and 4 for the two bytes
    // "qq". The extra FF FF is fill, allowed before a marker. In the frame header the height comes
    // before the width.
    return std::string("\xFF\xD8", 2) + "\xFF\xE1" + Be16(static_cast<uint32_t>(exifBytes + 2))
           + std::string(exifBytes, 'x') + "\xFF\xDB" + Be16(4) + "qq" + std::string("\xFF\xFF", 2)
           + "\xFF\xC2" + Be16(17) + "\x08" + Be16(h) + Be16(w) + "\x03" + std::string(9, '\0');
}

TEST(ImageHeaderTest, ReadsTheDeclaredSizeOfEachFormat)
{
    struct Case {
        const char* what;
        const char* extension;
        std::string bytes;
        // 64 bits, because the magnitude of INT32_MIN, 2147483648, does not fit a signed 32-bit
        // int.
        uint64_t width, height;
    };
    // The inverted PCX window still counts as read: edges 5 and 4 give 4 - 5 + 1 = 0, a size of
    // nothing and not a wrapped huge one.
    const Case cases[] = {
        {"png", "png", PngHeader(16000, 16000), 16000, 16000},
        {"png, upper-case extension", "PNG", PngHeader(3, 2), 3, 2},
        {"png, 32-bit sizes", "png", PngHeader(0x7FFFFFFF, 0x7FFFFFFF), 0x7FFFFFFF, 0x7FFFFFFF},
        {"gif screen", "gif", GifHeader(65535, 65535), 65535, 65535},
        {"bmp", "bmp", BmpHeader(640, 480), 640, 480},
        {"bmp stored top down", "bmp", BmpHeader(640, -480), 640, 480},
        {"bmp, most negative height", "bmp", BmpHeader(1, INT32_MIN), 1, 2147483648ULL},
        {"bmp, OS/2 header", "bmp", Os2BmpHeader(300, 200), 300, 200},
        {"pcx", "pcx", PcxHeader(10, 20, 10 + 639, 20 + 479), 640, 480},
        {"pcx, inverted window", "pcx", PcxHeader(5, 5, 4, 4), 0, 0},
        {"tga", "tga", TgaHeader(65535, 2), 65535, 2},
        {"lbm after another chunk", "lbm", LbmHeader(320, 200), 320, 200},
        {"jpeg after app and table segments", "jpg", JpegHeader(12000, 9000), 12000, 9000},
        {"jpeg, long metadata", "jpeg", JpegHeader(40, 30, 60000), 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageSize size;
        // Stops the test on failure, since the sizes compared below mean something only after a
        // successful read.
        ASSERT_TRUE(ReadImageSizeFromBytes(c.extension,
                                           reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                           c.bytes.size(), &size));
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

TEST(ImageHeaderTest, DamagedOrUnknownHeadersAreLeftToTheDecoder)
{
    struct Case {
        const char* what;
        const char* extension;
        std::string bytes;
    };
    const std::string jpeg = JpegHeader(100, 100);
    // The PNG cut at 20 bytes ends right after its width, and the JPEG loses its last 12 bytes,
    // width included. Two JPEG cases append a valid file, so a reader that searched onward for a
    // frame header would wrongly succeed. The LBM length 0xFFFFFFF0 added to the data offset 20
    // would wrap to 4 in 32 bits.
    const Case cases[] = {
        {"png cut short", "png", PngHeader(10, 10).substr(0, 20)},
        {"png without its signature", "png", "\x89PNX" + PngHeader(10, 10).substr(4)},
        {"png whose first chunk is not IHDR", "png", PngHeader(10, 10).replace(12, 4, "IDAT")},
        {"gif cut short", "gif", GifHeader(10, 10).substr(0, 9)},
        {"bmp of another signature", "bmp", "XM" + BmpHeader(10, 10).substr(2)},
        {"jpeg cut inside its frame header", "jpg", jpeg.substr(0, jpeg.size() - 12)},
        {"jpeg segment of length 0", "jpg", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6) + jpeg},
        {"jpeg with garbage between segments", "jpg", std::string("\xFF\xD8zz", 4) + jpeg},
        {"lbm chunk running past the end", "lbm", "FORM" + Be32(100) + "ILBM" + "ANNO" + Be32(0xFFFFFFF0)},
        {"an extension no reader here knows", "xyz", PngHeader(10, 10)},
        {"no bytes at all", "png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageSize size;
        EXPECT_FALSE(ReadImageSizeFromBytes(c.extension,
                                            reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                            c.bytes.size(), &size));
    }
}

class ImageBombTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = MakeTempDir("olvanti-bombs");
        SetLogPath((s_dir + "/").c_str());
    }
    // Returns what was logged since the previous call; calling it and dropping the result skips
    // earlier lines.
    static std::string NewLog() { return LogSince(s_dir, s_seen); }
    // Returns the full path, so a file can be written right where its name is needed.
    static std::string Write(const std::string& name, const std::string& bytes)
    {
        WriteHostBytes(s_dir + "/" + name, bytes);
        return s_dir + "/" + name;
    }

    static inline std::string s_dir;
    // Static like the directory: the tests share one log, so the read position must outlive each
    // fixture object.
    static inline size_t s_seen = 0;
};

TEST_F(ImageBombTest, ArtworkDeclaringTooManyPixelsIsRefusedOnceWithALogLine)
{
    NewLog();
    // The BMP is one column over the limit: 8193 * 8192 = 67117056 against 67108864. Its negative
    // height would make a signed product negative and slip under the limit. 65535 * 65535 =
    // 4294836225 likewise turns negative in a signed 32-bit int.
    const std::string bombs[] = {
        Write("huge.png", PngHeader(16000, 16000) + std::string(1000, '\0')),
        Write("huge.gif", GifHeader(65535, 65535) + std::string(1000, '\0')),
        Write("huge.bmp", BmpHeader(8193, -8192) + std::string(1000, '\0')),
        Write("huge.pcx", PcxHeader(0, 0, 65534, 65534)),
        Write("huge.tga", TgaHeader(65535, 65535) + std::string(1000, '\0')),
        Write("huge.jpg", JpegHeader(65535, 65535)),
    };
    for (const std::string& bomb : bombs) {
        SCOPED_TRACE(bomb);
        OVBitmap image;
        EXPECT_FALSE(image.Load(bomb.c_str()));
        EXPECT_FALSE(image.Load(bomb.c_str()));  // asked again at the next rebuild
        const std::string log = NewLog();
        // The path appears twice because the name given to Load is already a host path.
        const std::string line = "image " + bomb + " (" + bomb + ") not loaded: it declares ";
        ASSERT_NE(log.find(line), std::string::npos) << log;
        // First and last occurrence coincide only if the line was logged once over both loads.
        EXPECT_EQ(log.find(line), log.rfind(line)) << "reported twice:\n" << log;
        EXPECT_NE(log.find("more than 67108864"), std::string::npos) << log;
    }
}

// A PCX gives its size as edges; the reader takes their difference as the
// size whichever way round they stand, and allocates for it.
TEST_F(ImageBombTest, PcxWhoseEdgesCrossIsRefusedBeforeItsReader)
{
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {Write("crossed-x.pcx", PcxHeader(100, 0, 10, 10) + std::string(200, '\0')), "its xmin lies beyond its xmax"},
        {Write("crossed-y.pcx", PcxHeader(0, 100, 10, 10) + std::string(200, '\0')), "its ymin lies beyond its ymax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Drops what earlier cases logged, so the search below sees this file's lines only.
        NewLog();
        OVBitmap image;
        EXPECT_FALSE(image.Load(c.file.c_str()));
        EXPECT_FALSE(image.Load(c.file.c_str()));
        const std::string log = NewLog();
        const std::string line = "image " + c.file + " (" + c.file + ") not loaded: its header is damaged: " + c.reason;
        ASSERT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << "reported twice:\n" << log;
    }
}

TEST_F(ImageBombTest, ArtworkUpToTheLimitStillLoads)
{
    // create_bitmap uses the current colour depth, which an earlier test may have changed.
    set_color_depth(32);
    const std::string path = s_dir + "/fine.bmp";
    BITMAP* bmp = displaytest::SolidBitmap(4, 2, 0, 255, 0);
    ASSERT_EQ(save_bitmap(path.c_str(), bmp, nullptr), 0);
    destroy_bitmap(bmp);
    OVBitmap image;
    EXPECT_TRUE(image.Load(path.c_str()));
    image.Release();

    // Exactly at the limit the header passes (this one has no pixels, so
    // its decoder fails on its own, and says so, without a refusal).
    NewLog();
    // 8192 * 8192 is exactly 67108864, so this pins the limit as inclusive.
    OVBitmap atLimit;
    EXPECT_FALSE(atLimit.Load(Write("limit.gif", GifHeader(8192, 8192)).c_str()));
    const std::string log = NewLog();
    EXPECT_EQ(log.find("it declares"), std::string::npos) << log;
    // Without this check the one above would also pass if nothing had been logged at all.
    EXPECT_NE(log.find("limit.gif) not loaded: "), std::string::npos) << log;
}

}  // namespace
