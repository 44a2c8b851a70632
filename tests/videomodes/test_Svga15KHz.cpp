// The 15.75 kHz driver table and the generic driver: which driver is found
// with and without the cards, and the register sequence the generic driver
// writes over a 640x480 mode.
#include "display/videomodes/svga15khz.h"

#include "tests/videomodes/videomodetest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace videomodetest;
using ::testing::HasSubstr;
using vgaports::BiosRegs;
using K = VgaAccess::Kind;

class Svga15KHzTest : public VideoModeTest {};

// A VGA card whose BIOS knows the VESA scan-line length call, and, when
// asked to, answers the Mach64 query without being one.
class ScanLineBios : public FakeVga {
public:
    bool BiosCall(BiosRegs& regs, std::vector<uint8_t>*) override
    {
        if ((regs.eax & 0xFFFF) == 0xA012 && claimsMach64) {
            regs.eax = 0;
            regs.ecx = 1;
            regs.edx = 0xC000;
            return true;
        }
        if ((regs.eax & 0xFFFF) != 0x4F06)
            return false;
        calls.push_back(regs);
        if (regs.ebx == 1)
            regs.ecx = pixels;
        regs.eax = 0x004F;
        return true;
    }
    uint32_t Read(int port, int bytes) override
    {
        return bytes == 4 ? 0 : FakeVga::Read(port, bytes);  // no scratch register
    }

    uint32_t pixels = 0;
    bool claimsMach64 = false;
    std::vector<BiosRegs> calls;
};

TEST_F(Svga15KHzTest, TheTableTriesTheAtiDriverBeforeTheGenericOne)
{
    EXPECT_EQ(drivers15KHz[0].name, "ATI");
    EXPECT_EQ(drivers15KHz[0].detect, &detectati);
    EXPECT_EQ(drivers15KHz[0].width, &widthati15KHz);
    EXPECT_EQ(drivers15KHz[0].set, &setati15KHz);
    EXPECT_EQ(drivers15KHz[0].reset, &resetati15KHz);
    EXPECT_EQ(drivers15KHz[1].name, "Generic");
    EXPECT_EQ(drivers15KHz[1].detect, &genericsvga);
    EXPECT_EQ(drivers15KHz[1].width, &widthgeneric15KHz);
    EXPECT_EQ(drivers15KHz[1].set, &setgeneric15KHz);
    EXPECT_EQ(drivers15KHz[1].reset, &resetgeneric15KHz);
}

TEST_F(Svga15KHzTest, UnderXNoDriverIsFound)
{
    const Svga15KHzDriver* driver = &drivers15KHz[0];
    EXPECT_EQ(getSVGA15KHzdriver(&driver), 0);
    EXPECT_EQ(driver, nullptr);
    EXPECT_EQ(detectati(), 0);
    EXPECT_EQ(genericsvga(), 0);
    EXPECT_EQ(NewLog(), "");  // the failed BIOS call is not worth a line
}

TEST_F(Svga15KHzTest, ACardWithoutAMach64TakesTheGenericDriver)
{
    ScanLineBios card;
    vgaports::vga_attach_test_card(&card);
    const Svga15KHzDriver* driver = nullptr;
    EXPECT_EQ(getSVGA15KHzdriver(&driver), 1);
    EXPECT_EQ(driver, &drivers15KHz[1]);
    EXPECT_EQ(NewLog(), "");

    // A BIOS that answers the Mach64 query on a card that is not one.
    card.claimsMach64 = true;
    EXPECT_EQ(getSVGA15KHzdriver(&driver), 1);
    EXPECT_EQ(driver, &drivers15KHz[1]);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: Not Mach64 Chipset\n"));
}

TEST_F(Svga15KHzTest, OnlySixFortyByFourEightyIsSupported)
{
    EXPECT_EQ(sup_15Khz_res(640, 480), 1);
    EXPECT_EQ(NewLog(), "");
    EXPECT_EQ(sup_15Khz_res(320, 240), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: Unsupported 320x240 mode\n"));

    ScanLineBios card;
    vgaports::vga_attach_test_card(&card);
    EXPECT_EQ(setgeneric15KHz(0, 800, 600), 0);
    EXPECT_EQ(setati15KHz(0, 800, 600), 0);
    EXPECT_EQ(card.Writes().size(), 0u);
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("15.75KHz: Unsupported 800x600 mode\n"));
}

TEST_F(Svga15KHzTest, TheGenericWidthIsTwiceTheModesWithoutTripleBuffering)
{
    EXPECT_EQ(widthgeneric15KHz(640), 1280);
    EXPECT_EQ(NewLog(), "");
    triple_buffer = 1;
    EXPECT_EQ(widthgeneric15KHz(640), 1280);
    EXPECT_EQ(triple_buffer, 0);
    EXPECT_THAT(NewLog(), HasSubstr("widthgeneric15KHz(): triple buffer disabled\n"));
}

TEST_F(Svga15KHzTest, TheGenericDriverRetimesTheCrtcForFifteenKilohertz)
{
    struct Case {
        uint32_t pixels;
        int offset;  // CRTC 0x13 written
        bool setsLength;
    };
    // No length from the BIOS: the offset is doubled here; otherwise the BIOS
    // is asked for twice the length.
    const Case cases[] = {{0, 0xA0, false}, {640, 0x50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        ResetSelector();
        ScanLineBios card;
        card.pixels = c.pixels;
        card.crtc[0x01] = 0x4F;
        card.crtc[0x11] = 0x8E;
        card.crtc[0x13] = 0x50;
        vgaports::vga_attach_test_card(&card);
        ASSERT_EQ(setgeneric15KHz(0, 640, 480), 1);

        std::vector<VgaRegister> centred(scr640x480_15KHz, scr640x480_15KHz + kGeneric15KHzEntries);
        const std::vector<int> values = {0xE3, 0xC1, 0x9F, 0xA0, 0x96, 0xA0, 0x94, 0x09, 0x11,
                                         0x00, 0x40, 0xF2, 0xA4, 0xEF, c.offset, 0xF1, 0xF6};
        for (size_t i = 0; i < values.size(); ++i)
            centred[i].value = static_cast<uint8_t>(values[i]);
        std::vector<VgaAccess> expected = {{K::Out, kCrtcPort, 1, 0x01},
                                           {K::Out, kCrtcPort, 1, 0x13}};
        for (const VgaAccess& write : ExpectedSetWrites(centred, 0x8E))
            expected.push_back(write);
        EXPECT_EQ(card.Writes(), expected);

        ASSERT_EQ(card.calls.size(), c.setsLength ? 2u : 1u);
        EXPECT_EQ(card.calls[0].ebx, 1u);
        if (c.setsLength) {
            EXPECT_EQ(card.calls[1].ebx, 0u);
            EXPECT_EQ(card.calls[1].ecx, 1280u);
        }
    }
}

TEST_F(Svga15KHzTest, TheGenericDriverRefusesModesOfAnotherWidthAndTheMissingHardware)
{
    EXPECT_EQ(setgeneric15KHz(0, 640, 480), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: generic timing not set: the VGA registers"));

    ScanLineBios card;
    card.crtc[0x01] = 0x5F;
    vgaports::vga_attach_test_card(&card);
    EXPECT_EQ(setgeneric15KHz(0, 640, 480), 0);
    EXPECT_THAT(NewLog(), HasSubstr("15.75KHz: Unsupported 640x480 mode (95 char. clocks)\n"));
    EXPECT_EQ(card.Writes().size(), 1u);  // only the CRTC index of the read
}

TEST_F(Svga15KHzTest, CrtcReadsAndTheInterlaceFlag)
{
    FakeVga card;
    card.crtc[0x12] = 0xDF;
    card.crtc[0x07] = 0x42;  // display end bits 8 and 9
    vgaports::vga_attach_test_card(&card);
    EXPECT_EQ(readCRTC(0x12), 0xDF);
    EXPECT_EQ(getVtEndDisplay(), 0x3DF);

    wait_vsync = video_sync = 1;
    setinterlaceflag(1);  // not waiting for interlace: the waits stay
    EXPECT_EQ(wait_vsync, 1);
    wait_interlace = 1;
    setinterlaceflag(0);
    EXPECT_EQ(wait_vsync, 1);
    setinterlaceflag(1);
    EXPECT_EQ(wait_vsync, 0);
    EXPECT_EQ(video_sync, 0);
}

}  // namespace
