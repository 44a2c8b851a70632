// The ATI Mach64 driver against a simulated Mach64 card: detection from the
// chip and its video ROM, the clock synthesizer's dividers, the registers
// written for 15.75 kHz, and video ROMs and clock tables that would make
// the driver read or shift out of range.
#include "display/videomodes/mach64.h"

#include "tests/videomodes/videomodetest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace videomodetest;
using ::testing::HasSubstr;
using vgaports::BiosRegs;

constexpr int kBase = 0xC000;  // block I/O

int Block(int index)
{
    return get_mach64_port(1, kBase, 0, index);
}

// A Mach64 on block I/O: 32-bit registers that keep what is written, the
// clock synthesizer's PLL registers behind the clock control register, the
// VGA CRTC, and a video ROM with its clock table.
class FakeMach64 : public FakeVga {
public:
    FakeMach64() : rom(0x8000, 0)
    {
        PutWord(0x48, 0x0100);        // ROM header
        PutWord(0x100 + 16, 0x0200);  // clock table
        rom[0x200] = 4;               // internal clock
        PutWord(0x202, 1000);         // min
        PutWord(0x204, 20000);        // max
        rom[0x206] = 2;               // clock select
        PutWord(0x208, 1432);         // 14.32 MHz reference
        PutWord(0x20A, 67);
        PutWord(0x212, 10000);        // memory clock
        regs[Block(0x38)] = 0x01004742;  // chip id, revision 1
        regs[Block(0x2C)] = 0x03;        // memory size
        regs[Block(0x39)] = 0x05;        // memory type
        regs[Block(0x21)] = 0xCAFEF00D;  // scratch
        regs[Block(0x00)] = 0x004F0063;  // 80 characters
        regs[Block(0x05)] = 80u << 22;   // pitch
        regs[Block(0x07)] = 0x00000200;  // 8 bits per pixel
        regs[Block(0x11)] = 0xFFFFFFFF;
        regs[Block(0x12)] = 0xFFFFFFFF;
        regs[Block(0x09)] = 0x1234;
        regs[Block(0x08)] = 0x5678;
        pll[6] = 0xFF;
        crtc[0x12] = 0xDF;  // display end 479
        crtc[0x07] = 0x02;
    }

    void PutWord(size_t at, int value)
    {
        rom[at] = value & 0xFF;
        rom[at + 1] = (value >> 8) & 0xFF;
    }

    bool BiosCall(BiosRegs& r, std::vector<uint8_t>*) override
    {
        if ((r.eax & 0xFFFF) != 0xA012)
            return false;
        r.eax = 0;
        r.ecx = 1;
        r.edx = kBase;
        return true;
    }

    bool ReadLowMemory(uint32_t address, uint8_t* out, size_t size) override
    {
        if (address != 0xC0000 || size != rom.size())
            return false;
        std::memcpy(out, rom.data(), size);
        return true;
    }

    void Write(int port, int bytes, uint32_t value) override
    {
        const int clock = Block(0x24);
        if (port == kCrtcPort || port == kCrtcPort + 1) {
            FakeVga::Write(port, bytes, value);
        } else if (bytes == 1 && port == clock) {
            clockSelect = value;
        } else if (bytes == 1 && port == clock + 1) {
            pllIndex = (value >> 2) & 0x0F;
            pllWrite = value & 2;
        } else if (bytes == 1 && port == clock + 2) {
            if (pllWrite)
                pll[pllIndex] = value;
        } else if (bytes == 2) {
            regs[port] = (regs[port] & 0xFFFF0000u) | value;
        } else if (bytes == 4) {
            regs[port] = value;
        }
    }

    uint32_t Read(int port, int bytes) override
    {
        if (port == kCrtcPort + 1)
            return FakeVga::Read(port, bytes);
        if (bytes == 1 && port == Block(0x24) + 2)
            return pll[pllIndex];
        if (bytes == 2)
            return regs[port] & 0xFFFF;
        return regs[port];
    }

    std::vector<uint8_t> rom;
    std::map<int, uint32_t> regs;
    uint8_t pll[16] = {};
    uint32_t clockSelect = 0;

private:
    int pllIndex = 0;
    uint32_t pllWrite = 0;
};

class Mach64Test : public VideoModeTest {
protected:
    void SetUp() override
    {
        VideoModeTest::SetUp();
        vgaports::vga_attach_test_card(&card);
    }

    FakeMach64 card;
};

TEST(Mach64Ports, BlockAndSparseIo)
{
    EXPECT_EQ(get_mach64_port(1, 0xC000, 0x11, 0x21), 0xC084);
    EXPECT_EQ(get_mach64_port(0, 0, 0x11, 0x21), 0x2EC + 0x11 * 1024);
    EXPECT_EQ(get_mach64_port(0, 0x1CE, 2, 2), 0x1CE + 2048);
}

TEST_F(Mach64Test, DetectionReadsTheChipAndTheClockTableOfTheVideoRom)
{
    ASSERT_EQ(detectati(), 1);
    EXPECT_EQ(ClockType, 4);
    EXPECT_EQ(CXClk, 2);
    EXPECT_EQ(MinFreq, 1000);
    EXPECT_EQ(MaxFreq, 20000);
    EXPECT_EQ(RefFreq, 1432);
    EXPECT_EQ(RefDivider, 67);
    EXPECT_EQ(VRAMMemClk, 10000);
    EXPECT_EQ(ChipID, 0x4742);
    EXPECT_EQ(ChipRev, 1);
    EXPECT_EQ(ChipType, 6);
    EXPECT_EQ(MemSize, 2);
    EXPECT_EQ(MemType, 5);
    EXPECT_EQ(AtiProgramClock, 1);
    EXPECT_EQ(DSPSet, 0);
    EXPECT_EQ(card.regs[Block(0x21)], 0xCAFEF00Du);  // the scratch register is put back

    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("15.75KHz: type of MACH64 clk: Internal (4)\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: MACH64 ref Freq:1432\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: MACH64 ref Div:67\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: MACH64 Mem Clk 10000\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: Chip ID :18242\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: Chip Type :6\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: Video Memory  Type 5\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: Found Mach64 based card with internal clock\n"));

    const Svga15KHzDriver* driver = nullptr;
    EXPECT_EQ(getSVGA15KHzdriver(&driver), 1);
    EXPECT_EQ(driver, &drivers15KHz[0]);
    EXPECT_EQ(widthati15KHz(640), 640);
}

TEST_F(Mach64Test, AVideoRomWhosePointersLeaveItIsRefused)
{
    struct Case {
        const char* name;
        size_t at;
        int value;
    };
    const Case cases[] = {
        {"header past the end", 0x48, 0x7FF8},
        {"clock table past the end", 0x100 + 16, 0x7FF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMach64 bad;
        bad.PutWord(c.at, c.value);
        vgaports::vga_attach_test_card(&bad);
        EXPECT_EQ(detectati(), 0);
        EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: the MACH64 clock table lies outside the video ROM"));
        const Svga15KHzDriver* driver = nullptr;
        EXPECT_EQ(getSVGA15KHzdriver(&driver), 1);
        EXPECT_EQ(driver, &drivers15KHz[1]);
    }
}

TEST_F(Mach64Test, ClockValuesOutsideTheTablesAreHandled)
{
    card.rom[0x200] = 9;  // no name for it: an external clock chip of some kind
    ASSERT_EQ(detectati(), 1);
    EXPECT_EQ(AtiProgramClock, 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: type of MACH64 clk: unknown (9)\n"));
    EXPECT_EQ(widthati15KHz(640), 1280);

    card.rom[0x206] = 5;  // the chip has four clock selects
    EXPECT_EQ(detectati(), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: MACH64 clock select 5 out of range"));
}

TEST_F(Mach64Test, ClockDividersFollowTheQuotient)
{
    struct Case {
        int target;
        int n, post, ext, clock;
    };
    // Reference 2 and divider 2: Q is half the target.
    const Case cases[] = {
        {600, 255, 0, 0, 510},  // Q 300: too big, held at 255
        {300, 150, 0, 0, 300},
        {255, 255, 1, 0, 255},  // Q exactly 127.5 is not above it
        {171, 171, 1, 0, 171},
        {170, 255, 0, 1, 170},  // Q exactly 85
        {100, 200, 2, 0, 100},
        {80, 240, 2, 1, 80},
        {50, 200, 3, 0, 50},
        {20, 120, 3, 1, 20},
        {10, 90, 3, 1, 15},     // below the minimum: taken up to it
    };
    RefFreq = 2;
    RefDivider = 2;
    MinFreq = 15;
    MaxFreq = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        int n = -1, post = -1, ext = -1;
        EXPECT_EQ(calc_mach64_clock(c.target, &n, &post, &ext), c.clock);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(post, c.post);
        EXPECT_EQ(ext, c.ext);
    }
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: Q too big\n"));
}

TEST_F(Mach64Test, AZeroReferenceClockGivesNoClockInsteadOfDividingByZero)
{
    MinFreq = 0;
    MaxFreq = 20000;
    int n, post, ext;
    RefFreq = 0;
    RefDivider = 67;
    EXPECT_EQ(calc_mach64_clock(1400, &n, &post, &ext), 0);
    RefFreq = 1432;
    RefDivider = 0;
    EXPECT_EQ(calc_mach64_clock(1400, &n, &post, &ext), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: MACH64 reference clock unusable"));

    // A card whose ROM gives such a clock is not retimed.
    card.PutWord(0x208, 0);
    ASSERT_EQ(detectati(), 1);
    NewLog();
    EXPECT_EQ(setati15KHz(0, 640, 480), 0);
    EXPECT_EQ(card.regs[Block(0x00)], 0x004F0063u);
}

TEST_F(Mach64Test, SetProgramsAnInterlacedFifteenKilohertzMode)
{
    ASSERT_EQ(detectati(), 1);
    NewLog();
    ASSERT_EQ(setati15KHz(0, 640, 480), 1);

    // Q 32.75: post divider 2 with the external divider, N 197, 14.03 MHz.
    EXPECT_EQ(card.pll[7 + 2], 197);
    EXPECT_EQ(card.pll[6], 0xEF);
    EXPECT_EQ(card.pll[11], 0x40);
    EXPECT_EQ(card.pll[5], 0x00);
    EXPECT_EQ(card.regs[Block(0x00)], 0x004F006Eu);  // total 110, display 79
    EXPECT_EQ(card.regs[Block(0x01)], 0x002C0055u);  // sync at 85, width 12, negative
    EXPECT_EQ(card.regs[Block(0x02)], 0x01DF0212u);  // 530 lines, 480 shown: interlaced
    EXPECT_EQ(card.regs[Block(0x03)], 0x002301E4u);
    EXPECT_EQ(card.regs[Block(0x11)], 0xFF00FF00u);
    EXPECT_EQ(card.regs[Block(0x12)], 0xFF00FF00u);
    EXPECT_EQ(card.regs[Block(0x05)], 80u << 22);
    EXPECT_EQ(card.regs[Block(0x07)], 0x000F0202u);
    EXPECT_EQ(card.clockSelect, 0x42u);
    // The display FIFO of this chip is reprogrammed, and put back on reset.
    EXPECT_EQ(card.regs[Block(0x09)], 206u);
    EXPECT_EQ(card.regs[Block(0x08)], 2239u);
    EXPECT_EQ(DSPSet, 1);

    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("15.75KHz: Q:32\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: tgt MHz:1400, act MHz:1403, tgt HzTot:110, act HzTot:110\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: Offset:80 ,Interlace:1 ,Dis. Double:0\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: Programming the DSP\n"));
    EXPECT_THAT(log, HasSubstr("DSP value 2239 (8bit)\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: DSP on:106 DSP off:206 DSP clks :2239  DSP prec:5  latency :8\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: H total 110, H display 79, H sync offset 6\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: V total 265, V display 240, V sync offset 2\n"));

    resetati15KHz();
    EXPECT_EQ(card.regs[Block(0x09)], 0x1234u);
    EXPECT_EQ(card.regs[Block(0x08)], 0x5678u);
    EXPECT_EQ(DSPSet, 1);
}

TEST_F(Mach64Test, DoublingAndAnExternalClockChangeTheTiming)
{
    // Hardware doubling: no interlace, doubling switched off.
    card.regs[Block(0x07)] = 0x00000201;
    ASSERT_EQ(detectati(), 1);
    ASSERT_EQ(setati15KHz(0, 640, 480), 1);
    EXPECT_EQ(card.regs[Block(0x02)], 0x00EF0109u);
    EXPECT_EQ(card.regs[Block(0x07)], 0x000F0200u);
    EXPECT_THAT(NewLog(), HasSubstr("hardware doubling"));

    // Software doubling: no interlace, the pitch doubled.
    FakeMach64 soft;
    vgaports::vga_attach_test_card(&soft);
    ASSERT_EQ(detectati(), 1);
    ASSERT_EQ(setati15KHz(1, 640, 480), 1);
    EXPECT_EQ(soft.regs[Block(0x05)], 160u << 22);
    EXPECT_THAT(NewLog(), HasSubstr("software doubling"));

    // An external clock chip: no synthesizer, the line counted twice.
    FakeMach64 external;
    external.rom[0x200] = 1;
    vgaports::vga_attach_test_card(&external);
    ASSERT_EQ(detectati(), 1);
    ASSERT_EQ(setati15KHz(0, 640, 480), 1);
    EXPECT_EQ(external.pll[7 + 2], 0);
    EXPECT_EQ(external.regs[Block(0x00)], 0x009F00C6u);  // total 0xC1 + 5, display 159
    EXPECT_EQ(external.regs[Block(0x01)], 0x0034009Fu);
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("15.75KHz: Found Mach64 based card with external clock\n"));
    EXPECT_THAT(log, HasSubstr("15.75KHz: HzTot:198\n"));
}

TEST_F(Mach64Test, SetRefusesWhatItCannotRetime)
{
    // No detection: no ports to write to.
    vgaports::vga_attach_test_card(nullptr);
    detectati();
    vgaports::vga_attach_test_card(&card);
    EXPECT_EQ(setati15KHz(0, 640, 480), 0);
    EXPECT_THAT(NewLog(), HasSubstr("no Mach64 card was detected"));

    ASSERT_EQ(detectati(), 1);
    card.crtc[0x12] = 0xEF;  // 240 lines shown
    EXPECT_EQ(setati15KHz(0, 640, 480), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: Unsupported SVGA 15.75KHz height (496)\n"));

    card.crtc[0x12] = 0xDF;
    card.regs[Block(0x00)] = 0x00270063;  // 40 characters
    EXPECT_EQ(setati15KHz(0, 640, 480), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: Unsupported SVGA 15.75KHz mode (40 chars)\n"));

    // A pixel format the FIFO values are not made for: general control is put back.
    card.regs[Block(0x00)] = 0x004F0063;
    card.regs[Block(0x07)] = 0x00000600;
    EXPECT_EQ(setati15KHz(0, 640, 480), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: Unsupported colour depth for ATI driver (6)\n"));
    EXPECT_EQ(card.regs[Block(0x07)], 0x00000600u);
    EXPECT_EQ(card.pll[9], 0);
}

}  // namespace
