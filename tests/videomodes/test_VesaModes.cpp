// The VESA branch: scoring the BIOS's modes, trying them best first
// through the library's drivers, triple buffering, and a BIOS whose mode
// list has no end mark.
#include "display/videomodes/modeselect.h"

#include "tests/videomodes/videomodetest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace videomodetest;
using ::testing::HasSubstr;
using ::testing::Not;
using vgaports::BiosRegs;
using vgaports::VesaDriver;

// A card with a VESA BIOS; its mode list lies at 9000:0100.
class FakeVesa : public FakeVga {
public:
    // A mode the fake BIOS offers. The mode list holds its number, and function 0x4F01 looks the
    // rest up by that number.
    struct Mode {
        int number, width, height, depth, attributes;
    };
    struct SetCall {
        VesaDriver driver;
        int width, height, virtualWidth;
    };

    // Returning false means the BIOS does not know the call. Returning true means it answered,
    // with the status in eax: 0x004F for success, 0x014F for failure.
    bool BiosCall(BiosRegs& regs, std::vector<uint8_t>* block) override
    {
        const uint32_t function = regs.eax & 0xFFFF;
        if (function == 0x4F00 && block) {
            if (std::memcmp(block->data(), "VBE2", 4) != 0)
                return false;
            // Bytes 14 to 17 then take the far pointer to the mode list, offset before segment and
            // low byte first. 0x9000 * 16 + 0x0100 = 0x90100, the address ReadLowMemory serves, so
            // the two must change together.
            std::memcpy(block->data(), signature, 4);
            (*block)[14] = 0x00;
            (*block)[15] = 0x01;
            (*block)[16] = 0x00;
            (*block)[17] = 0x90;
            regs.eax = 0x004F;
            return true;
        }
        if (function == 0x4F01 && block) {
            // Counted before the lookup, so queries for numbers that no mode has count too; the
            // end mark test relies on that.
            ++modeQueries;
            for (const Mode& mode : modes) {
                if (static_cast<uint32_t>(mode.number) != regs.ecx)
                    continue;
                // Stores a 16-bit field low byte first: a width of 640, 0x280, becomes 0x80, 0x02.
                auto word = [block](size_t at, int value) {
                    (*block)[at] = value & 0xFF;
                    (*block)[at + 1] = (value >> 8) & 0xFF;
                };
                word(0, mode.attributes);
                word(0x12, mode.width);
                word(0x14, mode.height);
                (*block)[0x19] = static_cast<uint8_t>(mode.depth);
                regs.eax = 0x004F;
                return true;
            }
            regs.eax = 0x014F;  // failed
            return true;
        }
        return false;
    }

    // Serves the mode list one 16-bit entry at a time: address 0x90104 is entry 2. Other sizes and
    // lower addresses are refused.
    bool ReadLowMemory(uint32_t address, uint8_t* out, size_t size) override
    {
        const uint32_t list = 0x90100;
        if (address < list || size != 2)
            return false;
        const size_t i = (address - list) / 2;
        // Past the last mode the list reads as the end mark 0xFFFF. With endMark false it goes on
        // with 0x200 + i instead, numbers that the tests' own modes do not use, so 0x4F01 fails
        // for them.
        int number = 0xFFFF;
        if (i < modes.size())
            number = modes[i].number;
        else if (!endMark)
            number = 0x200 + static_cast<int>(i);
        out[0] = number & 0xFF;
        out[1] = (number >> 8) & 0xFF;
        return true;
    }

    // Accepts a mode only when both width and driver match the accept fields. The attempt is
    // recorded first, so calls also shows the refused ones, in the order they were made.
    bool SetVesaMode(VesaDriver driver, int width, int height, int virtualWidth, int,
                     int& gotVirtualWidth, int& gotVirtualHeight, std::string& error) override
    {
        calls.push_back({driver, width, height, virtualWidth});
        if (width != acceptWidth || driver != acceptDriver) {
            error = "mode not supported";
            return false;
        }
        gotVirtualWidth = givesVirtualWidth ? givesVirtualWidth : std::max(width, virtualWidth);
        gotVirtualHeight = height;
        return true;
    }

    std::vector<Mode> modes;
    const char* signature = "VESA";
    bool endMark = true;
    // No mode is 0 pixels wide, so a card left at this value refuses every attempt.
    int acceptWidth = 0;
    VesaDriver acceptDriver = VesaDriver::Vesa2Linear;
    // Width to grant whatever was asked for; 0 grants the larger of the mode's width and the
    // requested virtual width.
    int givesVirtualWidth = 0;
    std::vector<SetCall> calls;
    int modeQueries = 0;
};

class VesaTest : public VideoModeTest {
protected:
    // The base SetUp has to run first: it resets the selector to a 15 kHz monitor with tweaked
    // modes and GFX_VGA, and detaches any card, which would undo the lines below it.
    void SetUp() override
    {
        VideoModeTest::SetUp();
        monitor_type = 0;  // a PC monitor
        use_tweaked = 0;
        gfx_mode = 0;  // not the VGA driver
        vgaports::vga_attach_test_card(&card);
    }

    FakeVesa card;
};

TEST(ModeScore, RanksModesBySizeAndDepth)
{
    struct Case {
        int gfxWidth, gfxHeight, gfxDepth, videoWidth, videoHeight, videoDepth;
        int w, h, d;
        int score;
    };
    // For an 8-bit game a 32-bit mode (6) ranks above a 16-bit one (4), and for a 16-bit game 15
    // bits (7) ranks above 24 (5). Size outweighs depth: 640x480x8 scores 3 without a game size
    // but 803 for a 320x240 game.
    const Case cases[] = {
        // No mode set yet: video_depth 0 picks no depth row, the depth adds nothing.
        {0, 0, 0, 0, 0, 0, 640, 480, 8, 3},
        {0, 0, 0, 0, 0, 8, 640, 480, 8, 7},
        {0, 0, 0, 0, 0, 8, 640, 480, 16, 4},
        {0, 0, 0, 0, 0, 8, 640, 480, 32, 6},
        {0, 0, 0, 0, 0, 16, 640, 480, 24, 5},
        {0, 0, 0, 0, 0, 16, 640, 480, 15, 7},
        // The chosen size and depth rule out the others.
        {640, 480, 0, 0, 0, 0, 800, 600, 8, 0},
        {640, 480, 0, 0, 0, 0, 640, 480, 8, 3},
        {0, 0, 16, 0, 0, 0, 640, 480, 8, 0},
        // The game's size: the closer fit from above scores higher, a mode
        // smaller than the game far lower.
        {0, 0, 0, 320, 240, 0, 640, 480, 8, 803},
        {0, 0, 0, 320, 240, 0, 320, 240, 8, 1603},
        {0, 0, 0, 320, 240, 0, 256, 224, 8, 35},
        // What a BIOS may report but cannot be scored.
        {0, 0, 0, 320, 240, 0, 0, 480, 8, 0},
        {0, 0, 0, 320, 240, 0, 640, 0, 8, 0},
        {0, 0, 0, 0, 0, 8, 640, 480, 0, 0},
        {0, 0, 0, 0, 0, 8, 640, 480, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << "x" << c.d << " game "
                                          << c.videoWidth << "x" << c.videoHeight << "x"
                                          << c.videoDepth);
        gfx_width = c.gfxWidth;
        gfx_height = c.gfxHeight;
        gfx_depth = c.gfxDepth;
        video_width = c.videoWidth;
        video_height = c.videoHeight;
        video_depth = c.videoDepth;
        EXPECT_EQ(compute_mode_score(c.w, c.h, c.d), c.score);
    }
    // This test has no fixture to clean up after it, so the last case's globals would stay set.
    ResetSelector();
}

// For a 320x240 game the scores are 1603 for 320x240, 803 for 640x480 and 35 for 256x224. The card
// takes only 640x480 through VESA2L, so the first mode has to fail with every driver before the
// second is reached.
TEST_F(VesaTest, TriesTheBestModeFirstAndEachDriverInTurn)
{
    video_width = 320;
    video_height = 240;
    card.modes = {
        {0x101, 640, 480, 8, 0x1B},
        {0x110, 320, 240, 8, 0x19},
        {0x120, 256, 224, 8, 0x19},
        {0x130, 800, 600, 8, 0x01},  // not a colour graphics mode
    };
    card.acceptWidth = 640;
    ASSERT_EQ(select_display_mode(640, 480, 8), 1);

    const std::string log = NewLog();
    const size_t best = log.find("Trying VESA3  320x240, 8 bit\n");
    const size_t fallback = log.find("Trying VESA1  320x240, 8 bit\n");
    const size_t next = log.find("Trying VESA3  640x480, 8 bit\n");
    const size_t found = log.find("Trying VESA2L  640x480, 8 bit\n");
    ASSERT_NE(best, std::string::npos) << log;
    EXPECT_LT(best, fallback);
    EXPECT_LT(fallback, next);
    EXPECT_LT(next, found);
    EXPECT_THAT(log, HasSubstr("mode not supported\n"));
    EXPECT_THAT(log, HasSubstr("Found matching VESA2L mode\n"));
    EXPECT_THAT(log, HasSubstr("Virtual screen size 640x480\n"));
    // 256x224 scores lowest and the search ends before it; 800x600 is dropped for its attributes,
    // which lack the colour and graphics bits that 0x19 has.
    EXPECT_THAT(log, Not(HasSubstr("256x224")));
    EXPECT_THAT(log, Not(HasSubstr("800x600")));
    // Four refusals for 320x240, then VESA3 refused and VESA2L accepted for 640x480.
    ASSERT_EQ(card.calls.size(), 6u);
    EXPECT_EQ(card.calls[0].driver, VesaDriver::Vesa3);
    EXPECT_EQ(card.calls[1].driver, VesaDriver::Vesa2Linear);
    EXPECT_EQ(card.calls[2].driver, VesaDriver::Vesa2Banked);
    EXPECT_EQ(card.calls[3].driver, VesaDriver::Vesa1);
    EXPECT_EQ(video_depth, 8);
}

// acceptWidth stays 0, so all four drivers refuse the only mode, and the last thing done to the
// card must be the switch back to text.
TEST_F(VesaTest, NoModeTakenReturnsToTextMode)
{
    card.modes = {{0x101, 640, 480, 8, 0x1B}};
    EXPECT_EQ(select_display_mode(640, 480, 8), 0);
    EXPECT_EQ(card.calls.size(), 4u);
    EXPECT_EQ(card.accesses.back().kind, VgaAccess::Kind::TextMode);
    EXPECT_THAT(NewLog(), HasSubstr(" : No 8-bit 640x480 VESA mode available.\n"));
}

TEST_F(VesaTest, AControllerBlockWithoutTheSignatureIsRefused)
{
    // The block comes back with the same four bytes it was sent with, although eax reports
    // success, so only the signature check can catch it.
    card.signature = "VBE2";
    EXPECT_EQ(select_display_mode(640, 480, 8), 0);
    EXPECT_THAT(NewLog(), HasSubstr("Invalid VBE signature\n"));
}

TEST_F(VesaTest, TripleBufferingAsksForThreePagesSideBySide)
{
    triple_buffer = 1;
    card.modes = {{0x101, 640, 480, 8, 0x1B}};
    card.acceptWidth = 640;
    card.acceptDriver = VesaDriver::Vesa3;
    ASSERT_EQ(select_display_mode(640, 480, 8), 1);
    ASSERT_EQ(card.calls.size(), 1u);
    // 640 is rounded up to 1024, and three such pages make 3072 pixels.
    EXPECT_EQ(card.calls[0].virtualWidth, 3 * 1024);
    EXPECT_EQ(display_buffers, 3);
    EXPECT_EQ(triple_buffer, 1);

    // The second half starts afresh. The reset also undoes SetUp's choices, so they are made
    // again; the card stays attached and keeps its accept fields.
    ResetSelector();
    monitor_type = 0;
    use_tweaked = 0;
    gfx_mode = 0;
    triple_buffer = 1;
    card.calls.clear();
    card.modes = {{0x111, 640, 480, 16, 0x1B}};
    card.givesVirtualWidth = 2048;  // less than the 3 x 1024 asked for
    NewLog();
    // A screen too narrow for three pages does not fail the mode: it is kept with a single buffer.
    ASSERT_EQ(select_display_mode(640, 480, 16), 1);
    EXPECT_EQ(card.calls[0].virtualWidth, 3 * 1024);  // 640 rounded to 512-pixel steps
    EXPECT_EQ(triple_buffer, 0);
    EXPECT_EQ(display_buffers, 1);
    EXPECT_THAT(NewLog(), HasSubstr("Triple buffer disabled\n"));
}

// The card has no modes, so the list is made up of invented numbers from 0x200 on. Each is queried
// and fails, and the reader's limit of 1024 entries is what ends the loop.
TEST_F(VesaTest, AModeListWithoutAnEndMarkIsReadOnlySoFar)
{
    card.endMark = false;
    EXPECT_EQ(select_display_mode(640, 480, 8), 0);
    EXPECT_EQ(card.modeQueries, 1024);
    EXPECT_THAT(NewLog(), HasSubstr("VESA mode list has no end mark, using its first 1024 modes"));
}

// The 320x240 mode fits the request exactly, yet only 640x480 may be tried on this monitor.
TEST_F(VesaTest, AFifteenKilohertzMonitorTakes640x480ThroughItsSvgaDriver)
{
    monitor_type = 3;
    card.modes = {
        {0x110, 320, 240, 8, 0x19},
        {0x101, 640, 480, 8, 0x1B},
    };
    card.acceptWidth = 640;
    card.acceptDriver = VesaDriver::Vesa3;
    ASSERT_EQ(select_display_mode(320, 240, 8), 1);
    EXPECT_EQ(SVGA15KHzdriver, &drivers15KHz[1]);  // no ATI BIOS: the generic driver
    EXPECT_EQ(gfx_width, 640);
    EXPECT_EQ(gfx_height, 480);
    ASSERT_EQ(card.calls.size(), 1u);
    EXPECT_EQ(card.calls[0].width, 640);
    // widthgeneric15KHz doubles 640 to 1280, and the card grants it because givesVirtualWidth is
    // 0.
    EXPECT_EQ(card.calls[0].virtualWidth, 1280);  // the generic driver's width
    EXPECT_THAT(NewLog(), HasSubstr("Virtual screen size 1280x480\n"));
}

}  // namespace
