// The display without a display: the unit tests run with no system driver,
// so every mode set fails and must say so, while the back buffer, its
// sizes and the palette still come out as the front end needs them.
#include "display/screen.h"

#include "core/log.h"
#include "tests/display/displaytest.h"
#include "tests/support/logsince.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = MakeTempDir("olvanti-display");
        SetLogPath((s_dir + "/").c_str());
    }

    void TearDown() override { display.Cleanup(true); }

    // Everything logged since the previous call.
    static std::string NewLog() { return LogSince(s_dir, s_seen); }

    Screen display;
    static inline std::string s_dir;
    static inline size_t s_seen = 0;
};

TEST(RotationTables, HoldSinglePrecisionValuesOfWholeDegrees)
{
    Screen display;  // fills them
    EXPECT_EQ(SIN_TABLE[0], 0.0);
    EXPECT_EQ(COS_TABLE[0], 1.0);
    EXPECT_NEAR(SIN_TABLE[90], 1.0, 1e-7);
    // The rounded angle is not exactly a right angle.
    EXPECT_NE(COS_TABLE[90], 0.0);
    EXPECT_LT(std::fabs(COS_TABLE[90]), 1e-6);
    EXPECT_EQ(COS_TABLE[90], static_cast<double>(std::cos(static_cast<float>(90 * 0.0174532925199))));
    EXPECT_NEAR(SIN_TABLE[270], -1.0, 1e-7);
    EXPECT_NEAR(COS_TABLE[180], -1.0, 1e-7);
    EXPECT_NEAR(SIN_TABLE[359], std::sin(359 * M_PI / 180), 1e-6);
}

TEST(RotationTables, InitRotationTablesRefillsTheSameValues)
{
    SIN_TABLE[45] = 7.0;
    COS_TABLE[300] = 7.0;
    InitRotationTables();
    EXPECT_EQ(SIN_TABLE[45], static_cast<double>(std::sin(static_cast<float>(45 * 0.0174532925199))));
    EXPECT_EQ(COS_TABLE[300], static_cast<double>(std::cos(static_cast<float>(300 * 0.0174532925199))));
}

TEST_F(ScreenTest, BufferTakesTheDesignSizeAndTheLogNamesIt)
{
    NewLog();
    // No display driver here: no mode can be set.
    EXPECT_FALSE(display.Initialize(640, 480, 32, 320, 240, false));

    ASSERT_NE(display.BackBuffer, nullptr);
    EXPECT_EQ(display.BackBuffer->w, 320);
    EXPECT_EQ(display.BackBuffer->h, 240);
    EXPECT_EQ(bitmap_color_depth(display.BackBuffer), 32);
    EXPECT_EQ(display.BufferWidth, 320);
    EXPECT_EQ(display.BufferHeight, 240);
    EXPECT_EQ(display.Depth, 32);
    EXPECT_TRUE(display.FullScreen);
    EXPECT_EQ(RectWidth(display.ScreenRect), 640);
    EXPECT_EQ(RectHeight(display.ScreenRect), 480);
    EXPECT_EQ(RectWidth(display.BufferRect), 320);
    EXPECT_EQ(RectHeight(display.BufferRect), 240);

    const std::string log = NewLog();
    EXPECT_NE(log.find("created back buffer 320 240"), std::string::npos) << log;
    // No display driver here: both attempts fail, each with the library's reason.
    EXPECT_NE(log.find("could not set full-screen display mode 640x480 at 32 bits: "),
              std::string::npos) << log;
    EXPECT_NE(log.find("could not set windowed display mode 640x480 at 32 bits: "),
              std::string::npos) << log;
}

TEST_F(ScreenTest, UnusableSizesFallBackToUsableOnes)
{
    struct Case {
        int width, height, depth, bufferWidth, bufferHeight;
        int expectWidth, expectHeight, expectDepth, expectBufferWidth, expectBufferHeight;
    };
    const Case cases[] = {
        // Nothing configured at all (the configuration's elements missing).
        {0, 0, 0, 0, 0, 640, 480, 16, 640, 480},
        // No skin design size: the buffer takes the display's.
        {800, 600, 32, 0, 0, 800, 600, 32, 800, 600},
        {800, 600, 32, -320, 240, 800, 600, 32, 800, 600},
        {-1, 600, 24, 320, 240, 640, 480, 24, 320, 240},
        {1024, 768, 12, 640, 480, 1024, 768, 16, 640, 480},
        // Sizes from a damaged or hostile file: past what can be made, the
        // buffer takes the display's size and the display the default one.
        {640, 480, 16, 40000, 40000, 640, 480, 16, 640, 480},
        {kIntMax, kIntMax, 16, kIntMax, kIntMax, 640, 480, 16, 640, 480},
        {800, 600, 32, 8192, 8193, 800, 600, 32, 800, 600},  // one row past 64 Mpx
        {800, 600, 32, 40000, 2, 800, 600, 32, 800, 600},    // a side X cannot have
        {40000, 2, 16, 320, 240, 640, 480, 16, 320, 240},
        {800, 600, 16, 8192, 8192, 800, 600, 16, 8192, 8192},  // the largest area kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "x" << c.depth << " buffer "
                                          << c.bufferWidth << "x" << c.bufferHeight);
        display.Initialize(c.width, c.height, c.depth, c.bufferWidth, c.bufferHeight, false);
        ASSERT_NE(display.BackBuffer, nullptr);
        EXPECT_EQ(RectWidth(display.ScreenRect), c.expectWidth);
        EXPECT_EQ(RectHeight(display.ScreenRect), c.expectHeight);
        EXPECT_EQ(display.Depth, c.expectDepth);
        EXPECT_EQ(bitmap_color_depth(display.BackBuffer), c.expectDepth);
        EXPECT_EQ(display.BackBuffer->w, c.expectBufferWidth);
        EXPECT_EQ(display.BackBuffer->h, c.expectBufferHeight);
    }
}

TEST_F(ScreenTest, OversizedDesignSizeIsLoggedWithTheBufferMade)
{
    NewLog();
    display.Initialize(800, 600, 16, 2147483647, 2147483647, false);
    const std::string log = NewLog();
    EXPECT_NE(log.find("design size 2147483647 2147483647 too large"), std::string::npos) << log;
    EXPECT_NE(log.find("created back buffer 800 600"), std::string::npos) << log;
    // The sizes the buffer is rebuilt from after a child program.
    EXPECT_EQ(RectWidth(display.BufferRect), 800);
    EXPECT_EQ(display.BufferHeight, 600);
}

TEST_F(ScreenTest, PauseDropsTheBufferAndResumeRebuildsItAtTheSameSize)
{
    display.Initialize(640, 480, 16, 320, 200, true);
    EXPECT_FALSE(display.FullScreen);
    display.Pause();
    EXPECT_EQ(display.BackBuffer, nullptr);

    NewLog();
    display.Resume();
    ASSERT_NE(display.BackBuffer, nullptr);
    EXPECT_EQ(display.BackBuffer->w, 320);
    EXPECT_EQ(display.BackBuffer->h, 200);
    EXPECT_EQ(bitmap_color_depth(display.BackBuffer), 16);
    const std::string log = NewLog();
    // Full screen again, whatever the start-up asked for; no second buffer line.
    EXPECT_NE(log.find("could not set full-screen display mode 640x480"), std::string::npos) << log;
    EXPECT_EQ(log.find("created back buffer"), std::string::npos) << log;
}

TEST_F(ScreenTest, ResumeWithoutInitializeDoesNothing)
{
    NewLog();
    display.Resume();
    EXPECT_EQ(display.BackBuffer, nullptr);
    EXPECT_EQ(NewLog().find("display mode"), std::string::npos);
}

TEST_F(ScreenTest, EightBitsSetsTheThreeThreeTwoPaletteAfterInitializeAndResume)
{
    PALETTE expected;
    generate_332_palette(expected);
    auto paletteIs332 = [&expected] {
        PALETTE current;
        get_palette(current);
        for (int i = 0; i < PAL_SIZE; ++i)
            if (current[i].r != expected[i].r || current[i].g != expected[i].g ||
                current[i].b != expected[i].b)
                return false;
        return true;
    };

    set_palette(black_palette);
    display.Initialize(640, 480, 8, 320, 240, false);
    EXPECT_TRUE(paletteIs332());

    display.Pause();
    set_palette(black_palette);
    display.Resume();
    EXPECT_TRUE(paletteIs332());

    // Other depths leave the palette alone.
    set_palette(black_palette);
    display.Initialize(640, 480, 16, 320, 240, false);
    EXPECT_FALSE(paletteIs332());
}

TEST_F(ScreenTest, PageFlipWithoutADisplayBitmapDrawsNothing)
{
    display.PageFlip();  // no buffer yet
    display.Initialize(640, 480, 16, 320, 240, false);
    display.PageFlip();  // no display bitmap: the mode set failed
    EXPECT_EQ(display.PageFlips, 0);
}

TEST_F(ScreenTest, CleanupReleasesOnlyWhenAsked)
{
    display.Initialize(640, 480, 16, 320, 240, false);
    display.Cleanup(false);
    EXPECT_NE(display.BackBuffer, nullptr);
    display.Cleanup(true);
    EXPECT_EQ(display.BackBuffer, nullptr);
    display.Cleanup(true);
    EXPECT_EQ(display.BackBuffer, nullptr);
}

TEST_F(ScreenTest, ArcadeRequestIsLoggedAndTakesTheNormalMode)
{
    using_arcade = 1;
    NewLog();
    display.Initialize(640, 480, 8, 320, 240, false);
    using_arcade = 0;
    const std::string log = NewLog();
    EXPECT_NE(log.find("arcade display modes are not available"), std::string::npos) << log;
    EXPECT_NE(log.find("created back buffer 320 240"), std::string::npos) << log;
}

}  // namespace
