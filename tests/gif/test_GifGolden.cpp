// Decoded pixels against ImageMagick's decode of the same files: files that
// ImageMagick wrote (interlaced, transparent, several frames with local
// tables and disposal) read by our reader, and files our writer wrote read
// by ImageMagick.
#include "display/gif/sgif.h"

#include "tests/gif/giftestutil.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace giftest {
namespace {

// Used both for the check in SetUp and as the start of each command, so the program looked for is
// the one that runs.
const char kConvert[] = "/usr/bin/convert";

class GifGolden : public GifTest {
protected:
    void SetUp() override
    {
        // The base goes first even if the test is then skipped: TearDown runs after a skip too,
        // and it needs the saved depth and the folder.
        GifTest::SetUp();
        if (access(kConvert, X_OK) != 0)
            GTEST_SKIP() << "ImageMagick is not installed";
    }

    // The arguments pass through the shell, so callers quote paths and escape parentheses
    // themselves. Error output is dropped, and true means an exit status of 0.
    bool Convert(const std::string& arguments)
    {
        std::string command = std::string(kConvert) + " " + arguments + " 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }

    // ImageMagick's frames of a file, composited, as 8-bit RGBA.
    Bytes Decode(const std::string& gif)
    {
        // Raw RGBA has no header: the file is the frames one after another, each a full screen
        // because of -coalesce. It lies beside the GIF and is removed with the folder.
        std::string out = gif + ".rgba";
        EXPECT_TRUE(Convert("'" + gif + "' -coalesce -depth 8 rgba:'" + out + "'"));
        return Read(out);
    }
};

// A 32-bit frame against RGBA bytes: transparent pixels are the mask
// colour; others match within what 6-bit palette components lose.
void ExpectSame(BITMAP* bmp, const Bytes& rgba, size_t offset, const std::string& what)
{
    ASSERT_EQ(bitmap_color_depth(bmp), 32);
    // Fatal, as the loop below indexes rgba without further checks.
    ASSERT_GE(rgba.size(), offset + size_t(bmp->w) * bmp->h * 4) << what;
    int wrong = 0;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) {
            // Four bytes a pixel, row by row: in a frame 30 wide, pixel (2,1) starts (30 + 2) * 4
            // = 128 bytes after offset.
            const uint8_t* p = &rgba[offset + (size_t(y) * bmp->w + x) * 4];
            int c = getpixel(bmp, x, y);
            bool ok;
            if (p[3] == 0)
                ok = c == makecol32(255, 0, 255);
            else
                ok = std::abs(getr32(c) - p[0]) <= 4 && std::abs(getg32(c) - p[1]) <= 4
                    && std::abs(getb32(c) - p[2]) <= 4;
            // Reports the first five mismatches of a frame, so that one bad frame does not flood
            // the output.
            if (!ok && ++wrong <= 5)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << getr32(c) << " " << getg32(c)
                              << " " << getb32(c) << ", ImageMagick has " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]) << " alpha " << int(p[3]);
        }
}

TEST_F(GifGolden, OurReaderOnImageMagicksFiles)
{
    struct Case {
        const char* name;
        const char* arguments;
        int frames;
    };
    // Fixed seeds make the plasma and noise repeat from run to run. The last case mixes disposal
    // methods over five images, and what each leaves behind shows in the frame after it.
    const Case cases[] = {
        {"interlaced", "-size 61x47 -seed 7 plasma:fractal -interlace GIF", 1},
        {"large", "-size 300x220 -seed 3 plasma:fractal +noise Gaussian", 1},
        {"transparent",
         "-size 20x14 xc:none -fill red -draw 'circle 10,7 10,2' -fill '#00ff80' -draw 'rectangle 0,0 4,4'", 1},
        {"frames",
         "-dispose None -delay 10 -size 30x20 -seed 1 plasma:fractal "
         "-dispose Background -delay 20 \\( -size 12x8 xc:blue -repage +5+4 \\) "
         "-dispose None -delay 30 \\( -size 9x9 xc:none -fill yellow -draw 'circle 4,4 4,1' -repage +3+2 \\) "
         "-dispose Previous -delay 5 \\( -size 7x5 xc:green -repage +20+12 \\) "
         "-dispose None \\( -size 4x4 xc:white -repage +1+1 \\) -loop 0",
         5},
    };
    // ExpectSame insists on 32-bit bitmaps, so the depth is set before the first load.
    set_color_depth(32);
    for (const Case& c : cases) {
        std::string gif = Path(std::string(c.name) + ".gif");
        ASSERT_TRUE(Convert(std::string(c.arguments) + " '" + gif + "'")) << c.name;
        Bytes expected = Decode(gif);

        BITMAP* still = load_gif(gif.c_str(), nullptr);
        ASSERT_NE(still, nullptr) << c.name;
        ExpectSame(still, expected, 0, std::string(c.name) + " still");
        destroy_bitmap(still);

        animation* anim = load_gif_animated(gif.c_str());
        ASSERT_NE(anim, nullptr) << c.name;
        ASSERT_EQ(anim->count, c.frames) << c.name;
        // Frame i starts i whole screens into the data: at 30x20 a frame takes 2400 bytes, and
        // frame 2 begins at 4800.
        size_t frameBytes = size_t(anim->width) * anim->height * 4;
        for (int i = 0; i < anim->count; ++i)
            ExpectSame(get_gifa_bitmapn(anim, i), expected, frameBytes * i, std::string(c.name) + " frame " + std::to_string(i));
        free_gifa(anim);
    }
}

TEST_F(GifGolden, ImageMagickOnOurFiles)
{
    struct Case {
        int width, height, colours;
        int settings;
    };
    // With 256 colours the first free code is 258, so 254 new strings reach 512, the first code
    // that needs 10 bits. A noisy row adds about one string a pixel, and the lengths 240 to 290
    // added below straddle that point.
    std::vector<Case> cases = {
        {40, 30, 256, GIF_A_INTERLACE},
        {256, 256, 256, GIF_A_LOCAL_TABLES},  // the string table fills up
        {1000, 600, 2, 0},
    };
    // Rows across the first widening of the codes, up to the last code.
    for (int length = 240; length <= 290; ++length)
        cases.push_back({length, 1, 256, 0});
    PALETTE pal;
    DistinctPalette(pal);
    for (const Case& c : cases) {
        // Without a transparent colour each pixel is opaque in the decoded file and is compared by
        // its colour.
        gif_a_settings = c.settings | GIF_A_NO_TRANSPARENCY;
        BITMAP* bmp = Pattern(c.width, c.height, c.colours, 11);
        std::string gif = Path("ours.gif");
        ASSERT_EQ(save_gif(gif.c_str(), bmp, pal), 0);
        BITMAP* truecolour = create_bitmap_ex(32, c.width, c.height);
        // Going from 8 to 32 bits, blit looks the colours up in the palette selected at that
        // moment, so pal has to be selected first.
        select_palette(pal);
        blit(bmp, truecolour, 0, 0, 0, 0, c.width, c.height);
        unselect_palette();
        ExpectSame(truecolour, Decode(gif), 0, std::to_string(c.width) + "x" + std::to_string(c.height));
        destroy_bitmap(truecolour);
        destroy_bitmap(bmp);
    }
}

}  // namespace
}  // namespace giftest
