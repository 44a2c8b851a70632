// The display with arcade modes asked for: under X the arcade mode cannot
// be set, so every Initialize and Resume logs why and takes the normal mode;
// with a card that takes the mode, the normal mode is left alone.
#include "display/screen.h"

#include "tests/videomodes/videomodetest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace videomodetest;
using ::testing::HasSubstr;
using ::testing::Not;

class ArcadeScreenTest : public VideoModeTest {
protected:
    void SetUp() override
    {
        VideoModeTest::SetUp();
        using_arcade = 1;
    }
    void TearDown() override
    {
        using_arcade = 0;
        display.Cleanup(true);
        VideoModeTest::TearDown();
    }

    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    Screen display;
};

TEST_F(ArcadeScreenTest, UnderXEachModeSetFallsBackToTheNormalMode)
{
    display.Initialize(640, 480, 8, 320, 240, false);
    std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("Using special arcade monitor mode.\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz mode (640x480) vesa:0\n"));
    EXPECT_THAT(log, HasSubstr("tweaked mode 640x480 not set: the VGA registers and the video "
                               "BIOS cannot be reached under X"));
    EXPECT_EQ(Count(log, "Error selecting arcade display mode \n"), 1u);
    EXPECT_THAT(log, HasSubstr("arcade display modes are not available, using the normal mode"));
    // The normal mode is tried (and, with no display here, fails and says so).
    EXPECT_THAT(log, HasSubstr("display mode 640x480 at 8 bits"));
    EXPECT_THAT(log, HasSubstr("created back buffer 320 240"));
    ASSERT_NE(display.BackBuffer, nullptr);
    EXPECT_EQ(display.BackBuffer->w, 320);

    display.Pause();
    display.Resume();
    log = NewLog();
    EXPECT_EQ(Count(log, "Error selecting arcade display mode \n"), 1u);
    EXPECT_THAT(log, HasSubstr("15.75KHz mode (640x480) vesa:0\n"));
    EXPECT_NE(display.BackBuffer, nullptr);
}

TEST_F(ArcadeScreenTest, AtSixteenBitsTheArcadeModeFailsToo)
{
    display.Initialize(640, 480, 16, 640, 480, false);
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("Error selecting arcade display mode \n"));
    EXPECT_THAT(log, HasSubstr("display mode 640x480 at 16 bits"));
    EXPECT_NE(display.BackBuffer, nullptr);
}

TEST_F(ArcadeScreenTest, AModeTheCardTakesNeedsNoNormalMode)
{
    FakeVga card;
    vgaports::vga_attach_test_card(&card);
    display.Initialize(640, 480, 8, 320, 240, false);
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("Display buffers: 2 offset: 0x8000\n"));
    EXPECT_THAT(log, Not(HasSubstr("Error selecting arcade display mode")));
    EXPECT_THAT(log, Not(HasSubstr("display mode 640x480 at 8 bits")));
    EXPECT_FALSE(card.Writes().empty());
    EXPECT_NE(display.BackBuffer, nullptr);
}

}  // namespace
