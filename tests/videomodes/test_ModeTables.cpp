// The data the arcade modes are made of: the register sets as the cards
// need them, the two mode tables, the adjustments and the depth match.
#include "display/videomodes/modetables.h"

#include "display/videomodes/svga15khz.h"
#include "tests/videomodes/videomodetest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using videomodetest::TweakedLayout;
using videomodetest::Values;

// Entry positions matter as much as contents, because sets are addressed by position: the
// adjustment test below reads the totals from entries 1 and 7. A reordered set would still compile
// but put values in the wrong registers.
TEST(RegisterSets, EverySetHasTheCommonLayoutWithTheMiscellaneousOutputFirst)
{
    // Entries 1 to 10 carry CRTC index i - 1 and entries 11 to 18 carry i + 5, so entry 18 is 18 +
    // 5 = 0x17. The checks pin the ends of both runs, where the jump from 0x09 to 0x10 falls.
    const TweakedSet& any = scr320x240_15KHz;
    EXPECT_EQ(any[0].port, kMiscOutputPort);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(any[i].port, kCrtcPort) << i;
    EXPECT_EQ(any[1].index, 0x00);
    EXPECT_EQ(any[10].index, 0x09);
    EXPECT_EQ(any[11].index, 0x10);
    EXPECT_EQ(any[18].index, 0x17);
    EXPECT_EQ(any[19].port, kSequencerPort);
    EXPECT_EQ(any[19].index, 0x01);
    EXPECT_EQ(any[20].port, kSequencerPort);
    EXPECT_EQ(any[20].index, 0x04);

    // The dot clock changes before the timing registers in every set.
    for (const ArcadeMode& row : arcade_tweaked) {
        // The VESA row for 640x480 has a null set, so the pointer is tested before entry 0 is
        // read.
        if (row.set) {
            EXPECT_EQ(row.set[0].port, kMiscOutputPort) << row.width << "x" << row.height;
        }
    }
    for (const PcMode& row : vga_tweaked) {
        if (row.set) {
            EXPECT_EQ(row.set[0].port, kMiscOutputPort) << row.width << "x" << row.height;
        }
    }
}

// These are the values before centring: entry 3 of scr320x240_15KHz is 0x4F here but 0x50 once
// center_mode has run. Mode selection changes the shared sets in place, so this comparison needs
// them unmodified.
TEST(RegisterSets, HoldTheValuesOfTheTweakedModes)
{
    struct Case {
        const char* name;
        // A reference, so the comparison reads the shared set itself and not a copy.
        const TweakedSet& set;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"scr224x288", scr224x288, {0xE7, 0x5F, 0x37, 0x38, 0x82, 0x49, 0x9A, 0x53, 0xF0, 0x00, 0x61,
                                    0x40, 0xAC, 0x3F, 0x1C, 0x40, 0x40, 0x4A, 0xA3, 0x01, 0x0E}},
        {"scr256x256hor", scr256x256hor, {0xE3, 0x55, 0x3F, 0x40, 0x90, 0x49, 0x80, 0x60, 0xB2, 0x00, 0x61,
                                          0x28, 0xAC, 0xFF, 0x20, 0x40, 0x07, 0x11, 0xA3, 0x01, 0x0E}},
        {"scr384x256", scr384x256, {0xE7, 0x6C, 0x5F, 0x61, 0x8B, 0x62, 0x86, 0x23, 0x36, 0x00, 0x61,
                                    0xFF, 0xAC, 0xFF, 0x30, 0x00, 0x07, 0x11, 0xE3, 0x01, 0x06}},
        {"scr224x288_15KHz", scr224x288_15KHz, {0xE3, 0x5D, 0x37, 0x37, 0x82, 0x42, 0x96, 0x38, 0x1F, 0x00, 0x40,
                                                0x21, 0xBF, 0x1F, 0x1C, 0x00, 0x22, 0x28, 0xE3, 0x09, 0x06}},
        {"scr320x240_15KHz", scr320x240_15KHz, {0xE7, 0x69, 0x4F, 0x4F, 0x91, 0x55, 0x1F, 0x09, 0x11, 0x00, 0x40,
                                                0xF2, 0xA4, 0xEF, 0x28, 0x00, 0xF0, 0xF2, 0xE3, 0x09, 0x06}},
        {"scr368x256_15KHz", scr368x256_15KHz, {0xE7, 0x6A, 0x5B, 0x5B, 0x87, 0x5C, 0x03, 0x17, 0x1D, 0x00, 0x40,
                                                0x00, 0xA2, 0xFF, 0x2E, 0x00, 0x01, 0x0C, 0xE3, 0x09, 0x06}},
        {"scr512x256_15KHz", scr512x256_15KHz, {0xE3, 0xBF, 0x7F, 0x7F, 0x94, 0x90, 0x84, 0x17, 0x1D, 0x00, 0x40,
                                                0x00, 0xA2, 0xFF, 0x40, 0x00, 0x01, 0x0C, 0xE3, 0x01, 0x06}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(c.set.data(), kTweakedSetEntries), c.values) << c.name;

    EXPECT_EQ(Values(scr640x480_15KHz, kGeneric15KHzEntries),
              (std::vector<int>{0xE3, 0xC1, 0x9F, 0x9F, 0x91, 0x9F, 0x1F, 0x09, 0x11, 0x00, 0x40,
                                0xF2, 0x46, 0xEF, 0x00, 0xEF, 0x04}));
    // The generic set skips CRTC 0x14 and 0x17.
    EXPECT_EQ(scr640x480_15KHz[14].index, 0x13);
    // From entry 15 on, positions differ from the 21-entry sets: blanking start, CRTC 0x15, is
    // entry 15 here and entry 16 there. Code that handles both kinds has to look at the index, not
    // the position.
    EXPECT_EQ(scr640x480_15KHz[15].index, 0x15);
    EXPECT_EQ(scr640x480_15KHz[16].index, 0x16);
}

// Order is behaviour here, since the first row that fits a request is taken. The VESA row for
// 640x480 precedes the line-doubled one, which is reached only when VESA is not allowed.
TEST(ArcadeModeTable, ListsTheModesInSearchOrderAndEndsWithWidthZero)
{
    struct Row {
        int width, height;
        const VgaRegister* set;
        // The divides relate the mode to its set: 512x448 with ydivide 2 uses the 224-line set.
        // matchwidth is the width requests are matched against, so 384x224 gets the 368x224 row.
        int freq, vesa, ntsc, xdivide, ydivide, matchwidth;
    };
    const Row expected[] = {
        {224, 288, scr224x288_15KHz.data(), 0, 0, 0, 1, 1, 224},
        {256, 240, scr256x240_15KHz.data(), 0, 0, 1, 1, 1, 256},
        {256, 256, scr256x256_15KHz.data(), 0, 0, 0, 1, 1, 256},
        {288, 224, scr288x224_15KHz.data(), 0, 0, 1, 1, 1, 288},
        {320, 240, scr320x240_15KHz.data(), 1, 0, 1, 1, 1, 320},
        {320, 256, scr320x256_15KHz.data(), 1, 0, 0, 1, 1, 320},
        {352, 240, scr352x240_15KHz.data(), 1, 0, 1, 1, 1, 352},
        {352, 256, scr352x256_15KHz.data(), 1, 0, 0, 1, 1, 352},
        {368, 224, scr368x224_15KHz.data(), 1, 0, 1, 1, 1, 384},
        {368, 240, scr368x240_15KHz.data(), 1, 0, 1, 1, 1, 384},
        {368, 256, scr368x256_15KHz.data(), 1, 0, 0, 1, 1, 384},
        {512, 224, scr512x224_15KHz.data(), 0, 0, 1, 1, 1, 512},
        {512, 256, scr512x256_15KHz.data(), 0, 0, 0, 1, 1, 512},
        {512, 448, scr512x224_15KHz.data(), 0, 0, 1, 1, 2, 512},
        {512, 512, scr512x256_15KHz.data(), 0, 0, 0, 1, 2, 512},
        {640, 480, nullptr, 0, 1, 1, 1, 1, 640},
        {640, 480, scr320x240_15KHz.data(), 1, 0, 1, 2, 2, 640},
        {640, 512, scr320x256_15KHz.data(), 1, 0, 0, 2, 2, 640},
    };
    size_t i = 0;
    for (const Row& e : expected) {
        const ArcadeMode& row = arcade_tweaked[i++];
        // i has already moved on to the next row, hence i - 1 in the trace.
        SCOPED_TRACE(::testing::Message() << e.width << "x" << e.height << " row " << i - 1);
        EXPECT_EQ(row.width, e.width);
        EXPECT_EQ(row.height, e.height);
        // Compares addresses, not contents. Rows that share a set, such as 320x240 and the doubled
        // 640x480, also share any change made to it.
        EXPECT_EQ(row.set, e.set);
        EXPECT_EQ(row.entries, e.set ? 21 : 0);
        EXPECT_EQ(row.freq, e.freq);
        EXPECT_EQ(row.vesa, e.vesa);
        EXPECT_EQ(row.ntsc, e.ntsc);
        EXPECT_EQ(row.xdivide, e.xdivide);
        EXPECT_EQ(row.ydivide, e.ydivide);
        EXPECT_EQ(row.matchwidth, e.matchwidth);
    }
    // i is now 18, the index of the closing row; the size check then proves that nothing follows
    // it.
    EXPECT_EQ(arcade_tweaked[i].width, 0);
    EXPECT_EQ(std::size(arcade_tweaked), i + 1);
}

TEST(PcModeTable, ReusesSetsForDividedModesAndEndsWithWidthZero)
{
    EXPECT_EQ(vga_tweaked[0].width, 240);
    EXPECT_EQ(vga_tweaked[0].vertical, 1);
    // The 256x256 mode for unturned games has its own set, distinct from scr256x256, which turned
    // games get.
    EXPECT_EQ(vga_tweaked[3].set, scr256x256hor.data());
    EXPECT_EQ(vga_tweaked[3].vertical, 0);
    EXPECT_EQ(vga_tweaked[13].width, 512);
    EXPECT_EQ(vga_tweaked[13].height, 480);
    // 512x480 divided by 2 both ways is 256x240, so that set serves again.
    EXPECT_EQ(vga_tweaked[13].set, scr256x240.data());
    EXPECT_EQ(vga_tweaked[13].xdivide, 2);
    EXPECT_EQ(vga_tweaked[13].ydivide, 2);
    EXPECT_EQ(vga_tweaked[14].set, scr320x240.data());
    EXPECT_EQ(vga_tweaked[14].unchained, 1);
    EXPECT_EQ(vga_tweaked[15].vertical, 1);
    EXPECT_EQ(vga_tweaked[16].width, 0);
    for (const PcMode& row : vga_tweaked) {
        if (row.width) {
            EXPECT_EQ(row.entries, 21);
        }
    }
}

// The adjustments overwrite a set's totals when a mode is chosen, so defaults equal to those
// totals keep the timing as it is until a variable is changed.
TEST(Adjustments, StartAtTheirSetsOwnTotalsSoApplyingThemChangesNothing)
{
    for (const ModeAdjust* table : {pc_adjust, arcade_adjust}) {
        for (const ModeAdjust* row = table; row->width; ++row) {
            SCOPED_TRACE(::testing::Message() << row->width << "x" << row->height);
            // The set of the mode this row adjusts, from the matching table.
            const VgaRegister* set = nullptr;
            if (table == arcade_adjust) {
                // Without a break the last match wins, and the null test passes over the VESA row.
                // For 640x480 this leaves scr320x240_15KHz.
                for (const ArcadeMode& mode : arcade_tweaked)
                    if (mode.width == row->width && mode.height == row->height && mode.set)
                        set = mode.set;
            } else {
                // Size alone is ambiguous here: 256x256 exists both turned and unturned, with
                // different sets.
                for (const PcMode& mode : vga_tweaked)
                    if (mode.width == row->width && mode.height == row->height &&
                        mode.vertical == row->vertical)
                        set = mode.set;
            }
            // Must be fatal, as the next lines dereference set.
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(*row->h, set[1].value);  // CRTC 0x00
            EXPECT_EQ(*row->v, set[7].value);  // CRTC 0x06
        }
    }
    // These match entries 1 and 7 of the generic set scr640x480_15KHz, not the doubled 640x480
    // mode, whose horizontal total is 0x69.
    EXPECT_EQ(tw640x480arc_h, 0xC1);
    EXPECT_EQ(tw640x480arc_v, 0x09);
    // The one arcade row meant for turned games.
    EXPECT_EQ(arcade_adjust[0].width, 224);
    // With this flag a plain 224x288 request is left unadjusted, even if tw224x288arc_h has been
    // changed.
    EXPECT_EQ(arcade_adjust[0].vertical, 1);
    // Checks the address because a separate variable with the same value would not follow a change
    // to tw320x240arc_h.
    EXPECT_EQ(arcade_adjust[15].h, &tw320x240arc_h);
    EXPECT_EQ(std::size(pc_adjust), 17u);
    EXPECT_EQ(std::size(arcade_adjust), 18u);
}

TEST(DepthMatrix, ScoresTheSameDepthHighest)
{
    // Each row holds 1 to 4 once, so no two candidates tie. The matrix is not symmetric: [0][3] is
    // 3 but [3][0] is 1, so swapping the indices changes the choice.
    const int expected[4][4] = {{4, 1, 2, 3}, {1, 4, 2, 3}, {1, 2, 4, 3}, {1, 2, 3, 4}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(depth_matrix[row][column], expected[row][column]) << row << "," << column;
}

}  // namespace
