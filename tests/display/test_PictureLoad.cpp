// Pictures as files: the PNG decoder makes what the graphics library's
// own PNG loader makes from every kind of PNG, but a damaged picture costs
// nothing once it has failed; four-channel JPEGs come out in their colours;
// and a picture that is a pipe, a device or far too large is refused with
// one log line, without a read.
#include "display/jpegread.h"
#include "display/pictureload.h"
#include "display/pngread.h"

#include "core/log.h"
#include "platform/hostfs/readgate.h"
#include "tests/display/displaytest.h"
#include "tests/support/logsince.h"

#include <gtest/gtest.h>

#include <loadpng.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

using displaytest::Rgb;

// OLVANTI_TEST_DATA has to be set before these tests run, as a std::string cannot be built from
// the null pointer getenv gives for a missing variable.
std::string Fixture(const std::string& name)
{
    return std::string(std::getenv("OLVANTI_TEST_DATA")) + "/png/" + name;
}

// The file is closed whether or not decoding worked, so a thousand failures in a row leave no
// handle open. A file that cannot be opened gives nullptr and leaves reason as it was. The caller
// destroys the bitmap; pal may be null, as the damage test passes it.
BITMAP* ReadPngFile(const std::string& path, RGB* pal, std::string* reason)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    BITMAP* bitmap = ReadPng(file, pal, reason);
    std::fclose(file);
    return bitmap;
}

bool SamePalette(const RGB* a, const RGB* b)
{
    // Compared by component, since the library's RGB also has a filler byte that carries no colour
    // and would spoil a memcmp.
    for (int i = 0; i < PAL_SIZE; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b)
            return false;
    return true;
}

TEST(PngReadTest, MakesWhatTheLibraryLoaderMakesOfEveryKindOfPng)
{
    const char* files[] = {"rgb.png", "rgba.png", "palette.png", "palette4.png", "palette-trns.png",
                           "grey1.png", "grey2.png", "grey4.png", "grey8.png", "grey16.png",
                           "greyalpha.png", "rgb16.png", "rgba16.png", "interlaced.png",
                           "gamma1.png", "gamma08.png", "rgb-trns.png"};
    for (const int depth : {32, 24, 16, 15, 8}) {
        // The colour depth is global to the library, so both loaders run under the same setting,
        // and it is put back to 32 after the loop for the tests that follow.
        set_color_depth(depth);
        for (const char* name : files) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(depth) + " bits");
            PALETTE theirs, ours;
            BITMAP* expected = load_png(Fixture(name).c_str(), theirs);
            // A missing or unreadable fixture stops the test here, before the comparisons below
            // would use a null bitmap.
            ASSERT_NE(expected, nullptr);
            std::string reason;
            BITMAP* got = ReadPngFile(Fixture(name), ours, &reason);
            ASSERT_NE(got, nullptr) << reason;
            EXPECT_EQ(bitmap_color_depth(got), bitmap_color_depth(expected));
            EXPECT_TRUE(displaytest::SameImage(got, expected));
            EXPECT_TRUE(SamePalette(ours, theirs));
            destroy_bitmap(expected);
            destroy_bitmap(got);
        }
    }
    set_color_depth(32);
}

// What the process holds: the heap in use and its mapped blocks.
size_t HeldBytes()
{
    // Large blocks are mapped outside the heap and counted only in hblkhd. An 8000 by 8000 image
    // at 32 bits takes 256,000,000 bytes, so a leaked one would not show in uordblks alone.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// PNG stores its numbers with the highest byte first, whatever the host's order: 8000 is 0x1F40
// and becomes 00 00 1F 40.
std::string Be32(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// PNG's chunk checksum.
uint32_t Crc32(const char* data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        // Without the unsigned cast a byte of 0x80 or more could be sign-extended and flip the
        // upper 24 bits of the checksum as well. In the loop below, 0u - (crc & 1) is all ones
        // when the low bit is set and zero otherwise, so the polynomial is applied only for a set
        // bit.
        crc ^= static_cast<unsigned char>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG whose header declares the size and whose data holds one pixel.
std::string LyingPng(uint32_t width, uint32_t height)
{
    const std::string real = ReadHostBytes(Fixture("rgb.png"));
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. Width therefore starts at 16, height at 20 and the checksum at 29;
    // it covers type and data, the 17 bytes from offset 12.
    std::string header = real.substr(0, 33);
    header.replace(16, 4, Be32(width));
    header.replace(20, 4, Be32(height));
    // The checksum of the new IHDR, so that only the data is wrong.
    header.replace(29, 4, Be32(Crc32(header.data() + 12, 17)));
    return header + real.substr(33);
}

TEST(PngReadTest, ADamagedPngCostsNoMoreMemoryAThousandTimesThanOnce)
{
    set_color_depth(32);
    const std::string dir = MakeTempDir("olvanti-png");
    // The varied pattern keeps the compressed data long, so that a cut at half the file's length
    // falls inside the pixel data and not in the header.
    BITMAP* big = create_bitmap(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            putpixel(big, x, y, makecol((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255));
    const std::string whole = dir + "/whole.png";
    ASSERT_EQ(save_png(whole.c_str(), big, nullptr), 0);
    destroy_bitmap(big);
    const std::string bytes = ReadHostBytes(whole);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"8000 x 8000 declared, one pixel held", LyingPng(8000, 8000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/damaged.png";
        WriteHostBytes(path, c.bytes);
        std::string reason;
        ASSERT_EQ(ReadPngFile(path, nullptr, &reason), nullptr);
        EXPECT_FALSE(reason.empty());
        // Measured after one failure, so that what the libraries allocate once and keep is not
        // taken for a leak. The slack of 65,536 bytes over 1000 further attempts still catches a
        // loss of 66 bytes per attempt.
        const size_t once = HeldBytes();
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(ReadPngFile(path, nullptr, &reason), nullptr);
        EXPECT_LE(HeldBytes(), once + 64 * 1024) << "held " << once << " bytes after one failure";
    }
}

// Four channels of ink, written as Adobe's programs write them (inverted,
// with their marker) or plain, as CMYK or as YCCK.
std::string FourChannelJpeg(const std::vector<std::array<int, 4>>& inks, J_COLOR_SPACE stored, bool adobe)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler is set before jpeg_create_compress, which may already report through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    // Each ink gets a square of 8 by 8 pixels, the size of one JPEG block, so its middle can be
    // sampled away from its neighbours. Six inks make a picture 48 pixels wide.
    info.image_width = static_cast<JDIMENSION>(inks.size()) * 8;
    info.image_height = 8;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The order matters: the defaults are derived from in_color_space and choose a stored colour
    // space themselves, which the next call replaces. That call also turns the Adobe marker on for
    // CMYK and YCCK, so the marker can be switched off only after it.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, 100, TRUE);
    info.write_Adobe_marker = adobe;
    jpeg_start_compress(&info, TRUE);
    // One row serves all eight lines. In the inverted form the ink {0, 255, 255, 0} is stored as
    // {255, 0, 0, 255}.
    std::vector<JSAMPLE> row;
    for (const auto& ink : inks)
        for (int x = 0; x < 8; ++x)
            for (int channel : ink)
                row.push_back(static_cast<JSAMPLE>(adobe ? 255 - channel : channel));
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The library allocated the buffer, as out started null, and settles its address and size only
    // in jpeg_finish_compress. The copy is therefore made after that call and before the free.
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

bool Near(int a, int b)
{
    // Channels are compared one at a time, because the difference of two packed values says little
    // about how close the colours are. The margin of 8 covers JPEG's losses and the five-bit
    // channels of a 16-bit bitmap, whose steps are about 8.
    for (int shift : {16, 8, 0})
        if (std::abs(((a >> shift) & 255) - ((b >> shift) & 255)) > 8)
            return false;
    return true;
}

TEST(JpegReadTest, FourChannelPicturesComeOutInTheirColours)
{
    const std::vector<std::array<int, 4>> inks = {
        {0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 255}, {0, 0, 255, 128}};
    // Each channel is (255 - ink) * (255 - black) / 255. For the last ink, {0, 0, 255, 128}, red
    // and green are 255 * 127 / 255 = 127, or 0x7F, and blue is 0.
    const int colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x7F7F00};
    // YCCK appears only with the marker, since libjpeg takes four components without one for plain
    // CMYK.
    const struct {
        const char* what;
        J_COLOR_SPACE stored;
        bool adobe;
    } cases[] = {
        {"CMYK as Adobe writes it", JCS_CMYK, true},
        {"YCCK as Adobe writes it", JCS_YCCK, true},
        {"plain CMYK", JCS_CMYK, false},
    };
    const std::string dir = MakeTempDir("olvanti-jpeg");
    for (const int depth : {32, 16}) {
        set_color_depth(depth);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(depth) + " bits");
            const std::string path = dir + "/four.jpg";
            WriteHostBytes(path, FourChannelJpeg(inks, c.stored, c.adobe));
            FILE* file = std::fopen(path.c_str(), "rb");
            std::string reason;
            BITMAP* bitmap = ReadFourChannelJpeg(file, &reason);
            std::fclose(file);
            ASSERT_NE(bitmap, nullptr) << reason;
            EXPECT_EQ(bitmap_color_depth(bitmap), depth);
            for (size_t i = 0; i < inks.size(); ++i)
                EXPECT_PRED2(Near, Rgb(bitmap, static_cast<int>(i) * 8 + 4, 4), colours[i])
                    << std::hex << Rgb(bitmap, static_cast<int>(i) * 8 + 4, 4) << " for ink " << i;
            destroy_bitmap(bitmap);
        }
    }
    set_color_depth(32);
}

// A four-channel JPEG cut short, or one whose frame declares 8000 x 8000
// pixels over the data of a few, is damaged: the decoder would otherwise
// make up grey rows for the whole declared size and call it a picture.
TEST(JpegReadTest, ADamagedFourChannelJpegFailsAndCostsNothingAThousandTimes)
{
    const std::vector<std::array<int, 4>> inks = {{0, 255, 255, 0}, {255, 0, 255, 0}};
    const std::string whole = FourChannelJpeg(inks, JCS_CMYK, true);
    std::string lying = whole;
    const size_t frame = lying.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // After the two marker bytes come two of length and one of sample precision, so height and
    // width start at offset 5, two bytes each. 0x1F40 is 8000.
    lying.replace(frame + 5, 4, std::string("\x1F\x40\x1F\x40", 4));
    // Both reasons are texts libjpeg issues as warnings, after which it carries on decoding.
    // Matching them exactly shows that the reader gives up at a warning too.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2), "Premature end of JPEG file"},
        {"8000 x 8000 declared", lying, "Corrupt JPEG data: premature end of data segment"},
    };
    const std::string dir = MakeTempDir("olvanti-jpeg");
    set_color_depth(32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/damaged.jpg";
        WriteHostBytes(path, c.bytes);
        const auto attempt = [&] {
            FILE* file = std::fopen(path.c_str(), "rb");
            std::string reason;
            BITMAP* bitmap = ReadFourChannelJpeg(file, &reason);
            std::fclose(file);
            EXPECT_EQ(bitmap, nullptr);
            EXPECT_EQ(reason, c.reason);
        };
        attempt();
        const size_t once = HeldBytes();
        for (int i = 0; i < 1000; ++i)
            attempt();
        EXPECT_LE(HeldBytes(), once + 64 * 1024) << "held " << once << " bytes after one failure";
    }
}

class PictureFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = MakeTempDir("olvanti-pictures");
        SetLogPath((s_dir + "/").c_str());
        // Allegro's own file loading knows no PNG until this is registered.
        register_png_file_type();
    }
    void SetUp() override
    {
        set_color_depth(32);
        // Failures are remembered across tests in the process, so they are dropped here. The
        // LogSince call is made only to move s_seen past what earlier tests logged; its result is
        // not needed.
        hostfs::ForgetFailures();
        LogSince(s_dir, s_seen);
    }
    static std::string NewLog() { return LogSince(s_dir, s_seen); }

    static inline std::string s_dir;
    static inline size_t s_seen = 0;
};

TEST_F(PictureFileTest, WhatIsNoPictureFileIsRefusedUnreadWithOneLine)
{
    const std::string fifo = s_dir + "/fifo.png";
    // Opening a pipe without a writer for reading blocks, so a loader that simply opened it would
    // hang here, and reading /dev/zero would never reach an end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = s_dir + "/zero.png";
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    const std::string sparse = s_dir + "/sparse.png";
    const int fd = open(sparse.c_str(), O_CREAT | O_WRONLY, 0600);
    // Extending the file this way gives it a length of 2,147,483,648 bytes without writing data.
    // The LL keeps the shift out of int, which cannot hold that value.
    ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);
    close(fd);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {fifo, "a named pipe, not a regular file"},
        {zero, "a character device, not a regular file"},
        {sparse, "2147483648 bytes, more than the 268435456 a picture may have"},
        {s_dir + "/missing.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(LoadPicture(c.path.c_str()), nullptr);
        const std::string log = NewLog();
        // A missing picture is no failure worth a line: LoadPicture returns nullptr and the log
        // stays empty.
        if (!c.reason) {
            EXPECT_EQ(log, "");
            continue;
        }
        const std::string line = "image " + c.path + " (" + c.path + ") not loaded: " + c.reason;
        ASSERT_NE(log.find(line), std::string::npos) << log;
        // The first and last match being the same proves that three attempts logged a single line.
        EXPECT_EQ(log.find(line), log.rfind(line)) << "reported more than once:\n" << log;
    }
}

TEST_F(PictureFileTest, AFailedPictureIsNotDecodedAgainUntilItChanges)
{
    const std::string path = s_dir + "/snap.png";
    const std::string good = ReadHostBytes(Fixture("rgb.png"));
    // The cut removes the 12-byte IEND chunk and the 18 bytes before it.
    WriteHostBytes(path, good.substr(0, good.size() - 30));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LoadPicture(path.c_str()), nullptr);
    const std::string log = NewLog();
    const std::string line = "image " + path + " (" + path + ") not loaded: ";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "decoded again:\n" << log;

    // Mended by an artwork tool: the next look finds it.
    WriteHostBytes(path, good);
    // No ForgetFailures call comes between the rewrite and this load, so it succeeds only if
    // LoadPicture itself notices that the file has changed.
    BITMAP* mended = LoadPicture(path.c_str());
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->w, 7);
    destroy_bitmap(mended);
}

// A JPEG named ".jpeg" is read as one named ".jpg", as the layout import
// and the artwork lookup take both names for pictures.
TEST_F(PictureFileTest, AJpegLoadsByEitherName)
{
    const std::string png = s_dir + "/source.png";
    WriteHostBytes(png, ReadHostBytes(Fixture("rgb.png")));
    for (const char* name : {"/snap.jpg", "/snap.JPEG"}) {
        const std::string path = s_dir + name;
        // The converter chooses the format by the extension, so the picture is made under a fixed
        // name and then renamed. Only the name differs between the two rounds, the second also
        // being in capitals.
        ASSERT_EQ(std::system(("/usr/bin/convert " + png + " " + s_dir + "/made.jpg").c_str()), 0);
        std::rename((s_dir + "/made.jpg").c_str(), path.c_str());
        BITMAP* bitmap = LoadPicture(path.c_str());
        ASSERT_NE(bitmap, nullptr) << name << "\n" << NewLog();
        EXPECT_EQ(bitmap->w, 7) << name;
        destroy_bitmap(bitmap);
    }
}

}  // namespace
