// Writing register sets and changing them: the port sequence of each kind
// of register, centring (checked against values worked out by hand), and
// the variants without line doubling or chain-4 addressing.
#include "display/videomodes/regsetvariants.h"

#include "display/videomodes/vgaregs.h"
#include "tests/videomodes/videomodetest.h"

#include <gtest/gtest.h>

namespace {

using namespace videomodetest;
using K = VgaAccess::Kind;

class RegisterSetTest : public VideoModeTest {};

std::vector<VgaRegister> Copy(const TweakedSet& set)
{
    return std::vector<VgaRegister>(set.begin(), set.end());
}

TEST_F(RegisterSetTest, OutRegWritesEachKindOfPortItsOwnWay)
{
    FakeVga card;
    vgaports::vga_attach_test_card(&card);
    outReg({kAttributePort, 0x10, 0x41});
    outReg({kMiscOutputPort, 0x00, 0xE3});
    outReg({kVideoEnablePort, 0x00, 0x01});
    outReg({kSequencerPort, 0x04, 0x06});
    outReg({0x3CE, 0x05, 0x40});

    const std::vector<VgaAccess> expected = {
        // The attribute flip-flop is reset first; bit 5 keeps the display on.
        {K::In, kInputStatus1Port, 1, 0xFF},
        {K::Out, kAttributePort, 1, 0x30},
        {K::Out, kAttributePort, 1, 0x41},
        {K::Out, kMiscOutputPort, 1, 0xE3},
        {K::Out, kVideoEnablePort, 1, 0x01},
        {K::Out, kSequencerPort, 1, 0x04},
        {K::Out, kSequencerPort + 1, 1, 0x06},
        {K::Out, 0x3CE, 1, 0x05},
        {K::Out, 0x3CF, 1, 0x40},
    };
    EXPECT_EQ(card.accesses, expected);
}

TEST_F(RegisterSetTest, OutRegArrayUnlocksTheCrtcThenWritesTheCountGiven)
{
    FakeVga card;
    card.crtc[0x11] = 0x8E;  // write-protected
    vgaports::vga_attach_test_card(&card);

    outRegArray(scr320x240_15KHz.data(), 0);
    const std::vector<VgaAccess> unlock = {
        {K::Out, kCrtcPort, 1, 0x11},
        {K::In, kCrtcPort + 1, 1, 0x8E},
        {K::Out, kCrtcPort, 1, 0x11},
        {K::Out, kCrtcPort + 1, 1, 0x0E},
    };
    EXPECT_EQ(card.accesses, unlock);

    card.accesses.clear();
    card.crtc[0x11] = 0x8E;
    outRegArray(scr320x240_15KHz.data(), 2);
    EXPECT_EQ(card.Writes(), ExpectedSetWrites({scr320x240_15KHz[0], scr320x240_15KHz[1]}, 0x8E));

    card.accesses.clear();
    readyVgaRegs();
    EXPECT_EQ(card.Writes().size(), 3u);
}

TEST_F(RegisterSetTest, CenterModeRecomputesSyncAndBlanking)
{
    struct Case {
        const char* name;
        const TweakedSet& set;
        int centerX, centerY;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // 28 MHz clock: an 11-character horizontal retrace.
        {"320x240", scr320x240_15KHz, 0, 0,
         {0xE7, 0x69, 0x4F, 0x50, 0x82, 0x55, 0x80, 0x09, 0x11, 0x00, 0x40,
          0xF2, 0xA4, 0xEF, 0x28, 0x00, 0xF1, 0xF6, 0xE3, 0x09, 0x06}},
        {"320x240 moved down 3", scr320x240_15KHz, 0, 3,
         {0xE7, 0x69, 0x4F, 0x50, 0x82, 0x55, 0x80, 0x09, 0x11, 0x00, 0x40,
          0xF5, 0xA7, 0xEF, 0x28, 0x00, 0xF1, 0xF9, 0xE3, 0x09, 0x06}},
        // Lines over 150 characters double the retrace width and the offset.
        {"512x224", scr512x224_15KHz, 0, 0,
         {0xE3, 0xBF, 0x7F, 0x80, 0x86, 0x90, 0x84, 0x09, 0x11, 0x00, 0x40,
          0xEB, 0xAD, 0xDF, 0x40, 0x00, 0xE1, 0xEF, 0xE3, 0x01, 0x06}},
        {"512x224 moved right 2", scr512x224_15KHz, 2, 0,
         {0xE3, 0xBF, 0x7F, 0x80, 0x8A, 0x94, 0x88, 0x09, 0x11, 0x00, 0x40,
          0xEB, 0xAD, 0xDF, 0x40, 0x00, 0xE1, 0xEF, 0xE3, 0x01, 0x06}},
        // Vertical values past 255 carry their bit 8 in the overflow register.
        {"224x288", scr224x288_15KHz, 0, 0,
         {0xE3, 0x5D, 0x37, 0x38, 0x8E, 0x42, 0x0C, 0x38, 0x1F, 0x00, 0x40,
          0x21, 0xA3, 0x1F, 0x1C, 0x00, 0x21, 0x25, 0xE3, 0x09, 0x06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VgaRegister> set = Copy(c.set);
        center_x = c.centerX;
        center_y = c.centerY;
        center_mode(set.data(), static_cast<int>(set.size()));
        EXPECT_EQ(Values(set.data(), kTweakedSetEntries), c.expected);
    }
}

TEST_F(RegisterSetTest, CenterModeCarriesBitNineOfBlankingStartIntoTheMaximumScanLine)
{
    // Display end 528, total 600, retrace start 540: all past 511.
    std::vector<VgaRegister> set = TweakedLayout({0xE3, 0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x58,
                                                  0xE0, 0x00, 0x40, 0x1C, 0x80, 0x10, 0x28, 0x00,
                                                  0x00, 0x00, 0xE3, 0x01, 0x06});
    center_mode(set.data(), static_cast<int>(set.size()));
    EXPECT_EQ(set[8].value, 0xE0);   // overflow: blanking start bit 8 clear
    EXPECT_EQ(set[10].value, 0x60);  // CRTC 0x09 bit 5: blanking start 530 has bit 9
    EXPECT_EQ(set[11].value, 0x1C);  // retrace start 540
    EXPECT_EQ(set[12].value, 0xAE);  // retrace end 542
    EXPECT_EQ(set[16].value, 0x12);  // blanking start 530
    EXPECT_EQ(set[17].value, 0x20);  // blanking end 544
}

TEST_F(RegisterSetTest, CenterModeTwiceIsCenterModeOnce)
{
    auto check = [](VgaRegister* original, int count) {
        std::vector<VgaRegister> once(original, original + count);
        center_mode(once.data(), count);
        std::vector<VgaRegister> twice = once;
        center_mode(twice.data(), count);
        EXPECT_EQ(Values(once.data(), count), Values(twice.data(), count));
    };
    for (const ArcadeMode& row : arcade_tweaked)
        if (row.set)
            check(row.set, row.entries);
    for (const PcMode& row : vga_tweaked)
        if (row.set)
            check(row.set, row.entries);
}

TEST_F(RegisterSetTest, CenterModeOnTheGenericSetWritesItsOwnBlankingEntriesOnly)
{
    // 17 entries without CRTC 0x14 and 0x17: the blanking goes to the
    // entries of CRTC 0x15 and 0x16, nothing past the end.
    std::vector<VgaRegister> set(scr640x480_15KHz, scr640x480_15KHz + kGeneric15KHzEntries);
    set.push_back({0x7777, 0x77, 0x77});  // guard after the set
    center_mode(set.data(), kGeneric15KHzEntries);
    EXPECT_EQ(Values(set.data(), kGeneric15KHzEntries),
              (std::vector<int>{0xE3, 0xC1, 0x9F, 0xA0, 0x96, 0xA0, 0x94, 0x09, 0x11, 0x00, 0x40,
                                0xF2, 0xA4, 0xEF, 0x00, 0xF1, 0xF6}));
    EXPECT_EQ(set[17].value, 0x77);
}

TEST_F(RegisterSetTest, CenterModeLeavesNullAndIncompleteSetsAlone)
{
    center_mode(nullptr, 21);
    std::vector<VgaRegister> partial = Copy(scr320x240_15KHz);
    partial.resize(10);  // no vertical registers
    const std::vector<int> before = Values(partial.data(), 10);
    center_mode(partial.data(), 10);
    EXPECT_EQ(Values(partial.data(), 10), before);
}

TEST_F(RegisterSetTest, ScanlineModeHalvesTheVerticalTimingOfDoubleScannedSets)
{
    // CRTC 0x09 bit 0 clear: the set itself comes back.
    EXPECT_EQ(make_scanline_mode(scr320x240_15KHz.data(), 21), scr320x240_15KHz.data());

    // The 256x240 PC set scans each line twice (CRTC 0x09 0x61).
    std::vector<VgaRegister> doubled = Copy(scr256x240);
    const std::vector<int> before = Values(doubled.data(), 21);
    VgaRegister* copy = make_scanline_mode(doubled.data(), 21);
    ASSERT_NE(copy, doubled.data());
    EXPECT_EQ(Values(doubled.data(), 21), before);  // the original is untouched
    // Total 579 / 2 = 289, display end 479 / 2 = 239, retrace start
    // 516 / 2 = 258; retrace end 260, blanking 241 to 262.
    EXPECT_EQ(copy[7].value, 0x21);
    EXPECT_EQ(copy[13].value, 0xEF);
    EXPECT_EQ(copy[11].value, 0x02);
    EXPECT_EQ(copy[8].value, 0x15);   // overflow: total and retrace bit 8, bit 4 kept
    EXPECT_EQ(copy[12].value, 0xA4);
    EXPECT_EQ(copy[16].value, 0xF1);
    EXPECT_EQ(copy[17].value, 0x06);
    EXPECT_EQ(copy[10].value, 0x40);  // double scan off
}

TEST_F(RegisterSetTest, UnchainingAndNondoubledCopies)
{
    std::vector<VgaRegister> set = Copy(scr256x240);  // chained: CRTC 0x14 0x40, 0x17 0xA3, seq 4 0x0E
    unchained = 0;
    unchain_vga(set.data(), 21);
    EXPECT_EQ(set[15].value, 0x00);
    EXPECT_EQ(set[18].value, 0xE3);
    EXPECT_EQ(set[20].value, 0x06);
    EXPECT_EQ(unchained, 1);

    std::vector<VgaRegister> doubled = Copy(scr256x240);
    unchained = 0;
    ydivide = 2;
    VgaRegister* copy = make_nondoubled_mode(doubled.data(), 21);
    ASSERT_NE(copy, doubled.data());
    EXPECT_EQ(copy[10].value, 0x60);
    EXPECT_EQ(copy[15].value, 0x00);
    EXPECT_EQ(unchained, 1);
    EXPECT_EQ(ydivide, 1);
    // A divide of 1 stays 1: the page layout divides by it.
    make_nondoubled_mode(doubled.data(), 21);
    EXPECT_EQ(ydivide, 1);

    EXPECT_EQ(make_nondoubled_mode(scr320x240_15KHz.data(), 21), scr320x240_15KHz.data());
}

}  // namespace
