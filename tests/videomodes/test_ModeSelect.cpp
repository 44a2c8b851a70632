// Choosing and setting an arcade mode: which mode each request gets on each
// monitor, the register sequence written for it, the page layout, the
// refusals with their messages, and what happens where the VGA registers
// cannot be reached (under X, always).
#include "display/videomodes/modeselect.h"

#include "tests/videomodes/videomodetest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace videomodetest;
using ::testing::HasSubstr;
using ::testing::Not;
using K = VgaAccess::Kind;

class ModeSelectTest : public VideoModeTest {
protected:
    // Selects with a simulated card behind the port layer.
    int SelectWithCard(int width, int height, int depth = 8)
    {
        vgaports::vga_attach_test_card(&card);
        const int result = select_display_mode(width, height, depth);
        vgaports::vga_attach_test_card(nullptr);
        return result;
    }

    FakeVga card;
};

TEST_F(ModeSelectTest, ArcadeMonitorTakesTheFirstModeTheRequestFits)
{
    struct Case {
        int width, height;
        int gotWidth, gotHeight;
        const VgaRegister* set;
        int xdiv, ydiv, freq, buffers;
    };
    const Case cases[] = {
        // Nothing up to 512 wide fits and the VESA row is not allowed: the
        // line-doubled 640x480 (the 320x240 set).
        {640, 480, 640, 480, scr320x240_15KHz.data(), 2, 2, 1, 2},
        {250, 250, 256, 256, scr256x256_15KHz.data(), 1, 1, 0, 2},
        {200, 280, 224, 288, scr224x288_15KHz.data(), 1, 1, 0, 2},
        {700, 600, 640, 480, scr320x240_15KHz.data(), 2, 2, 1, 2},
        {368, 224, 368, 224, scr368x224_15KHz.data(), 1, 1, 1, 2},
        {384, 224, 368, 224, scr368x224_15KHz.data(), 1, 1, 1, 2},
        {320, 240, 320, 240, scr320x240_15KHz.data(), 1, 1, 1, 2},
        {500, 300, 512, 448, scr512x224_15KHz.data(), 1, 2, 0, 2},
        // Two pages of 512x256 fill the 256 KB exactly.
        {512, 480, 512, 512, scr512x256_15KHz.data(), 1, 2, 0, 2},
        {0, 0, 224, 288, scr224x288_15KHz.data(), 1, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        ResetSelector();
        EXPECT_EQ(SelectWithCard(c.width, c.height), 1);
        EXPECT_EQ(gfx_width, c.gotWidth);
        EXPECT_EQ(gfx_height, c.gotHeight);
        EXPECT_EQ(reg, c.set);
        EXPECT_EQ(reglen, 21);
        EXPECT_EQ(xdivide, c.xdiv);
        EXPECT_EQ(ydivide, c.ydiv);
        EXPECT_EQ(videofreq, c.freq);
        EXPECT_EQ(unchained, 1);
        EXPECT_EQ(scanrate15KHz, 1);
        EXPECT_EQ(display_buffers, c.buffers);
        EXPECT_EQ(buffer_offset, 0x8000);
        EXPECT_EQ(video_depth, 8);
    }
}

TEST_F(ModeSelectTest, TelevisionsTakeOnlyTheirOwnModes)
{
    struct Case {
        int monitor;
        int width, height;
        int gotWidth, gotHeight;
        const char* banner;
    };
    const Case cases[] = {
        {1, 250, 250, 512, 448, "Using special NTSC video mode.\n"},
        {1, 700, 600, 640, 480, "Using special NTSC video mode.\n"},
        {2, 250, 250, 256, 256, "Using special PAL video mode.\n"},
        {2, 250, 230, 256, 256, "Using special PAL video mode.\n"},
        {2, 700, 600, 640, 512, "Using special PAL video mode.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.monitor << ": " << c.width << "x" << c.height);
        ResetSelector();
        monitor_type = c.monitor;
        EXPECT_EQ(SelectWithCard(c.width, c.height), 1);
        EXPECT_EQ(gfx_width, c.gotWidth);
        EXPECT_EQ(gfx_height, c.gotHeight);
        EXPECT_THAT(NewLog(), HasSubstr(c.banner));
    }
}

TEST_F(ModeSelectTest, WritesTheCentredSetOfTheChosenModeToTheCard)
{
    card.crtc[0x11] = 0x8E;
    ASSERT_EQ(SelectWithCard(640, 480), 1);

    // The 320x240 arcade set with its sync and blanking centred.
    const std::vector<VgaRegister> centred =
        TweakedLayout({0xE7, 0x69, 0x4F, 0x50, 0x82, 0x55, 0x80, 0x09, 0x11, 0x00, 0x40,
                       0xF2, 0xA4, 0xEF, 0x28, 0x00, 0xF1, 0xF6, 0xE3, 0x09, 0x06});
    // The library's VGA mode first, then the CRTC unlock reads CRTC 0x11.
    std::vector<VgaAccess> expected = {{K::BaseMode, 0, 0, 0},
                                       {K::Out, kCrtcPort, 1, 0x11},
                                       {K::In, kCrtcPort + 1, 1, 0x8E}};
    const std::vector<VgaAccess> writes = ExpectedSetWrites(centred, 0x8E);
    expected.insert(expected.end(), writes.begin() + 1, writes.end());
    // Unchained: all four planes take the writes; then the memory is cleared.
    expected.push_back({K::Out, kSequencerPort, 2, 0x0F02});
    expected.push_back({K::ClearWindow, 0, 0, 0});
    EXPECT_EQ(card.accesses, expected);

    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("Using special arcade monitor mode.\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz mode (640x480) vesa:0\n"));
    EXPECT_THAT(log, HasSubstr("Generated Tweak Values :-\n"));
    EXPECT_THAT(log, HasSubstr("{ 0x3c2, 0x00, 0xe7},\n"));
    // Every third entry ends a group, which leaves no blank line in the log.
    EXPECT_THAT(log, HasSubstr("{ 0x3d4, 0x01, 0x4f},\n"));
    EXPECT_THAT(log, Not(HasSubstr("\n\n")));
    EXPECT_THAT(log, HasSubstr("{ 0x3d4, 0x02, 0x50},\n "));
    EXPECT_THAT(log, HasSubstr("{ 0x3c4, 0x04, 0x06},\n"));
    EXPECT_THAT(log, HasSubstr("Display buffers: 2 offset: 0x8000\n"));
    // The set itself now holds the centred values.
    EXPECT_EQ(Values(scr320x240_15KHz.data(), 21), Values(centred.data(), 21));
}

TEST_F(ModeSelectTest, UnderXTheChoiceIsMadeAndLoggedButNothingIsWritten)
{
    ASSERT_FALSE(vgaports::vga_ports_available());
    EXPECT_EQ(select_display_mode(640, 480, 8), 0);
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("Using special arcade monitor mode.\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz mode (640x480) vesa:0\n"));
    EXPECT_THAT(log, HasSubstr("tweaked mode 640x480 not set: the VGA registers and the video "
                               "BIOS cannot be reached under X"));
    EXPECT_THAT(log, Not(HasSubstr("Generated Tweak Values")));
    EXPECT_THAT(log, Not(HasSubstr("Display buffers")));
    EXPECT_EQ(video_depth, 0);
    // The size stays chosen, as after any call.
    EXPECT_EQ(gfx_width, 640);
    EXPECT_EQ(gfx_height, 480);
}

TEST_F(ModeSelectTest, AtADepthOtherThanEightTheLibraryModeFailsSilently)
{
    set_color_depth(16);
    EXPECT_EQ(SelectWithCard(640, 480, 16), 0);
    EXPECT_TRUE(card.accesses.empty());
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("15.75KHz mode (640x480) vesa:0\n"));
    EXPECT_THAT(log, Not(HasSubstr("Generated Tweak Values")));
    EXPECT_THAT(log, Not(HasSubstr("not set")));
}

TEST_F(ModeSelectTest, LaterCallsSetTheFirstCallsModeAgain)
{
    ASSERT_EQ(SelectWithCard(640, 480), 1);
    const std::vector<VgaAccess> first = card.Writes();
    card.accesses.clear();
    card.crtc[0x11] = 0;  // as before the first call, so the unlock reads the same
    ASSERT_EQ(SelectWithCard(256, 256), 1);
    EXPECT_EQ(gfx_width, 640);
    EXPECT_EQ(gfx_height, 480);
    // Centring and adjusting again change nothing.
    EXPECT_EQ(card.Writes(), first);
}

TEST_F(ModeSelectTest, AnAdjustmentReplacesTheTotals)
{
    tw320x240arc_h = 0x16A;  // only the low byte is written
    tw320x240arc_v = 0x0B;
    ASSERT_EQ(SelectWithCard(320, 240), 1);
    EXPECT_EQ(scr320x240_15KHz[1].value, 0x6A);
    EXPECT_EQ(scr320x240_15KHz[7].value, 0x0B);

    // Turned games take only rows flagged for them: the 224x288 arcade row
    // is, so a plain request is not adjusted.
    ResetSelector();
    tw224x288arc_h = 0x70;
    ASSERT_EQ(SelectWithCard(224, 288), 1);
    EXPECT_EQ(scr224x288_15KHz[1].value, 0x5D);
}

TEST_F(ModeSelectTest, RefusalsAreLoggedAndReturnZero)
{
    struct Case {
        const char* name;
        void (*setUp)();
        const char* message;
    };
    const Case cases[] = {
        {"no kind of mode allowed", [] { use_tweaked = 0; },
         " : You must enable tweaked or vesa modes\n"},
        {"width alone", [] { gfx_width = 320; }, "Please specify height AND width (e.g. -640x480)\n"},
        {"height alone", [] { gfx_height = 240; },
         "Please specify height AND width (e.g. -640x480)\n"},
        {"NTSC mode on PAL", [] { monitor_type = 2; gfx_width = 320; gfx_height = 240; },
         " :  320x240 15.75KHz mode only available if -monitor set to 'arcade' or 'ntsc' \n"},
        {"PAL mode on NTSC", [] { monitor_type = 1; gfx_width = 320; gfx_height = 256; },
         " :  320x256 15.75KHz mode only available if -monitor set to 'arcade' or 'pal' \n"},
        {"no such mode", [] { gfx_width = 300; gfx_height = 300; },
         " : No 300x300 15.75KHz mode available.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSelector();
        c.setUp();
        EXPECT_EQ(SelectWithCard(640, 480), 0);
        EXPECT_THAT(NewLog(), HasSubstr(c.message));
        EXPECT_TRUE(card.Writes().empty());
    }
}

TEST_F(ModeSelectTest, AGameOfMoreThanEightBitsReducesThePalette)
{
    gfx_depth = 16;
    EXPECT_EQ(SelectWithCard(320, 240, 16), 1);
    EXPECT_EQ(gfx_depth, 8);
    EXPECT_THAT(NewLog(), HasSubstr("Game needs 16-bit colors. Reducing palette\n"));
}

TEST_F(ModeSelectTest, TripleBufferingNeedsThreePagesInTheVideoMemory)
{
    triple_buffer = 1;
    ASSERT_EQ(SelectWithCard(640, 480), 1);
    EXPECT_EQ(display_buffers, 3);
    EXPECT_EQ(buffer_offset, 320 * 240 / 4);
    EXPECT_THAT(NewLog(), HasSubstr("Display buffers: 3 offset: 0x4b00\n"));

    ResetSelector();
    triple_buffer = 1;
    ASSERT_EQ(SelectWithCard(512, 512), 1);
    EXPECT_EQ(triple_buffer, 0);
    EXPECT_EQ(display_buffers, 2);
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("tweaked mode 512x512 is too large to triple buffer\n"));
    EXPECT_THAT(log, HasSubstr("Triple buffer disabled\n"));
}

TEST_F(ModeSelectTest, PcMonitorsTakeThePcTable)
{
    struct Case {
        int width, height, swapxy;
        int gotWidth, gotHeight;
        const VgaRegister* set;
        int unchainedMode, buffers, offset;
    };
    const Case cases[] = {
        {320, 240, 0, 320, 240, scr320x240.data(), 1, 2, 0x8000},
        {250, 230, 0, 256, 240, scr256x240.data(), 0, 1, 0},
        {600, 400, 0, 640, 480, scr320x240.data(), 1, 2, 0x8000},
        {700, 600, 0, 640, 480, scr320x240.data(), 1, 2, 0x8000},
        {224, 288, 1, 224, 288, scr224x288.data(), 0, 1, 0},
        {250, 250, 1, 256, 256, scr256x256.data(), 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " turned " << c.swapxy);
        ResetSelector();
        card.accesses.clear();
        monitor_type = 0;
        video_swapxy = c.swapxy;
        ASSERT_EQ(SelectWithCard(c.width, c.height), 1);
        EXPECT_EQ(scanrate15KHz, 0);
        EXPECT_EQ(gfx_width, c.gotWidth);
        EXPECT_EQ(gfx_height, c.gotHeight);
        EXPECT_EQ(reg, c.set);
        EXPECT_EQ(unchained, c.unchainedMode);
        EXPECT_EQ(display_buffers, c.buffers);
        EXPECT_EQ(buffer_offset, c.offset);
        const std::string log = NewLog();
        EXPECT_THAT(log, Not(HasSubstr("Using special")));
        // Chained modes take no plane mask.
        bool maskWritten = false;
        for (const VgaAccess& a : card.Writes())
            maskWritten = maskWritten || (a.bytes == 2 && a.value == 0x0F02);
        EXPECT_EQ(maskWritten, c.unchainedMode == 1);
    }
}

TEST_F(ModeSelectTest, PcMonitorRefusalsAndClockSelection)
{
    monitor_type = 0;
    video_swapxy = 1;
    gfx_width = 320;
    gfx_height = 240;
    EXPECT_EQ(SelectWithCard(320, 240), 0);
    EXPECT_THAT(NewLog(), HasSubstr(" : No vertical 320x240 tweaked mode available.\n"));

    ResetSelector();
    monitor_type = 0;
    gfx_width = 240;
    gfx_height = 256;
    EXPECT_EQ(SelectWithCard(240, 256), 0);
    EXPECT_THAT(NewLog(), HasSubstr(" : No horizontal 240x256 tweaked mode available.\n"));

    // With vertical sync asked for, the clock select takes the frequency.
    ResetSelector();
    monitor_type = 0;
    video_sync = 1;
    vgafreq = 2;
    ASSERT_EQ(SelectWithCard(320, 240), 1);
    EXPECT_EQ(videofreq, 2);
    EXPECT_EQ(scr320x240[0].value, 0xEB);

    // 57 frames a second with sync takes the 256x256 mode for small games.
    ResetSelector();
    monitor_type = 0;
    video_sync = 1;
    video_fps = 57.0f;
    ASSERT_EQ(SelectWithCard(200, 200), 1);
    EXPECT_EQ(reg, scr256x256hor.data());

    // Triple buffering a chained mode unchains it.
    ResetSelector();
    monitor_type = 0;
    triple_buffer = 1;
    ASSERT_EQ(SelectWithCard(250, 230), 1);
    EXPECT_EQ(unchained, 1);
    EXPECT_EQ(display_buffers, 3);
    EXPECT_EQ(scr256x240[15].value, 0x00);
    EXPECT_EQ(scr256x240[18].value, 0xE3);
    EXPECT_EQ(scr256x240[20].value, 0x06);
    EXPECT_THAT(NewLog(), HasSubstr("using unchained VGA for triple buffering\n"));
}

TEST_F(ModeSelectTest, AVesaDriverLeadsToTheVesaSearch)
{
    // Arcade monitor with VESA allowed: 640x480 is the VESA row, which needs
    // a 15.75 kHz SVGA driver. Under X there is none.
    gfx_mode = 0;
    EXPECT_EQ(select_display_mode(640, 480, 8), 0);
    std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("15.75KHz mode (640x480) vesa:1\n"));
    EXPECT_THAT(log, HasSubstr(" : Unable to find 15.75KHz SVGA driver for 640x480\n"));

    // A card without a video BIOS: the generic driver, then no VBE.
    ResetSelector();
    gfx_mode = 0;
    EXPECT_EQ(SelectWithCard(640, 480), 0);
    EXPECT_EQ(SVGA15KHzdriver, &drivers15KHz[1]);
    EXPECT_THAT(NewLog(), HasSubstr("VBE not found\n"));

    // A PC monitor with no tweaked mode that fits goes to VESA too.
    ResetSelector();
    monitor_type = 0;
    gfx_mode = 0;
    EXPECT_EQ(SelectWithCard(800, 600), 0);
    log = NewLog();
    EXPECT_THAT(log, HasSubstr("Did not find a tweaked VGA mode. Trying VESA.\n"));
    EXPECT_THAT(log, HasSubstr("VBE not found\n"));
    EXPECT_EQ(use_tweaked, 0);
}

}  // namespace
