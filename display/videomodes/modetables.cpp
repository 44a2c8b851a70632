/*
 * Holds the register sets of the tweaked VGA modes and the tables through which the mode selection
 * finds them. tweaked_set expands 21 bare values into port, index and value entries; the mode
 * tables point at the resulting sets, and the adjustment tables point at integers that start as
 * the two totals of each set. The selection takes the first row that passes its tests and stops at
 * a row of width 0, so row order is part of the behaviour. The sets are writable and some serve
 * several rows, so a patch made for one size also reaches the others that share its set.
 */
#include "display/videomodes/modetables.h"

namespace {

// Positions in the 21-entry layout of the entries the adjustments replace.
constexpr int kHorizontalTotalEntry = 1;  // CRTC 0x00
// The Miscellaneous Output entry comes first and the CRTC entries follow from 0x00, so CRTC 0x06
// sits at 1 + 6 = 7. Both positions must follow any change to the order in tweaked_set.
constexpr int kVerticalTotalEntry = 7;    // CRTC 0x06

// Lays out the 21 values of a tweaked set in the common register order.
constexpr TweakedSet tweaked_set(const uint8_t (&values)[kTweakedSetEntries])
{
    // A list with fewer than 21 values still compiles, with zeros in the missing places at the
    // end, while a longer one does not. Count the values after editing a set.
    TweakedSet set{};
    int i = 0;
    // Bits 2 and 3 of this value are the clock select: 0xE3 holds index 0 and 0xE7 index 1. The
    // freq column of the rows that use a set carries the same number.
    set[i] = {kMiscOutputPort, 0x00, values[i]};
    ++i;
    // Fills entries 1 to 10. The position i runs on from loop to loop, so a value's place in the
    // list decides which register it belongs to.
    for (int crtc = 0x00; crtc <= 0x09; ++crtc, ++i)
        set[i] = {kCrtcPort, static_cast<uint8_t>(crtc), values[i]};
    // Fills entries 11 to 18. CRTC 0x0A to 0x0F, the cursor and start address registers, are not
    // part of a set, so writing a set leaves them alone.
    for (int crtc = 0x10; crtc <= 0x17; ++crtc, ++i)
        set[i] = {kCrtcPort, static_cast<uint8_t>(crtc), values[i]};
    set[i] = {kSequencerPort, 0x01, values[i]};
    ++i;
    // Entry 20 is the last, as 1 + 10 + 8 + 2 = 21. Its value is 0x0E in the sets for chained
    // memory and 0x06 in those for planar memory, and the unchained column of vga_tweaked has to
    // agree with it.
    set[i] = {kSequencerPort, 0x04, values[i]};
    return set;
}

}  // namespace

// clang-format off
TweakedSet scr224x288 = tweaked_set({0xE7, 0x5F, 0x37, 0x38, 0x82, 0x49, 0x9A, 0x53, 0xF0, 0x00, 0x61, 0x40, 0xAC, 0x3F, 0x1C, 0x40, 0x40, 0x4A, 0xA3, 0x01, 0x0E});
TweakedSet scr240x256 = tweaked_set({0xE7, 0x67, 0x3B, 0x40, 0x42, 0x4E, 0x9A, 0x23, 0xB2, 0x00, 0x61, 0x0A, 0xAC, 0xFF, 0x1E, 0x40, 0x07, 0x11, 0xA3, 0x01, 0x0E});
// Serves three rows: 256x240, 512x240 with xdivide 2, and 512x480 with both divides at 2.
TweakedSet scr256x240 = tweaked_set({0xE3, 0x55, 0x3F, 0x80, 0x90, 0x49, 0x80, 0x43, 0xB2, 0x00, 0x61, 0x04, 0xAC, 0xDF, 0x20, 0x40, 0x07, 0x11, 0xA3, 0x01, 0x0E});
// For upright games; the set below covers the same size for horizontal ones, with clock index 0
// instead of 1.
TweakedSet scr256x256 = tweaked_set({0xE7, 0x6C, 0x3F, 0x40, 0x42, 0x51, 0x9A, 0x23, 0xB2, 0x00, 0x61, 0x0A, 0xAC, 0xFF, 0x20, 0x40, 0x07, 0x11, 0xA3, 0x01, 0x0E});
TweakedSet scr256x256hor = tweaked_set({0xE3, 0x55, 0x3F, 0x40, 0x90, 0x49, 0x80, 0x60, 0xB2, 0x00, 0x61, 0x28, 0xAC, 0xFF, 0x20, 0x40, 0x07, 0x11, 0xA3, 0x01, 0x0E});
TweakedSet scr288x224 = tweaked_set({0xE3, 0x5F, 0x47, 0x49, 0x90, 0x50, 0x80, 0x0C, 0x3E, 0x00, 0x41, 0xD8, 0xAC, 0xBF, 0x24, 0x40, 0xC2, 0xF4, 0xA3, 0x01, 0x0E});
TweakedSet scr240x320 = tweaked_set({0xE7, 0x5A, 0x3B, 0x3C, 0x96, 0x47, 0x14, 0x8C, 0xF0, 0x00, 0x61, 0x80, 0x92, 0x7F, 0x1E, 0x00, 0x80, 0x84, 0xE3, 0x01, 0x06});
// Also the set of both 640x480 rows of vga_tweaked, which halve each direction.
TweakedSet scr320x240 = tweaked_set({0xE3, 0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0C, 0x3E, 0x00, 0x41, 0xE9, 0xAC, 0xDF, 0x28, 0x00, 0xE7, 0x06, 0xE3, 0x01, 0x06});
TweakedSet scr336x240 = tweaked_set({0xE3, 0x5F, 0x53, 0x56, 0x80, 0x57, 0x9B, 0x0C, 0x3E, 0x00, 0x41, 0xE5, 0xAC, 0xDF, 0x2A, 0x00, 0xE8, 0x02, 0xE3, 0x01, 0x06});
TweakedSet scr384x224 = tweaked_set({0xE7, 0x6C, 0x5F, 0x61, 0x8B, 0x62, 0x86, 0x0C, 0x3E, 0x00, 0x41, 0xD8, 0xAC, 0xBF, 0x30, 0x00, 0xC2, 0xF4, 0xE3, 0x01, 0x06});
TweakedSet scr384x240 = tweaked_set({0xE7, 0x6C, 0x5F, 0x61, 0x8B, 0x62, 0x86, 0x0C, 0x3E, 0x00, 0x41, 0xE9, 0xAC, 0xDF, 0x30, 0x00, 0xE8, 0x04, 0xE3, 0x01, 0x06});
TweakedSet scr384x256 = tweaked_set({0xE7, 0x6C, 0x5F, 0x61, 0x8B, 0x62, 0x86, 0x23, 0x36, 0x00, 0x61, 0xFF, 0xAC, 0xFF, 0x30, 0x00, 0x07, 0x11, 0xE3, 0x01, 0x06});
// From here on the sets are for 15.75 kHz. They all select planar memory, which is why
// FindArcadeMode can set unchained for every tweaked row without a table column. Their vertical
// total entry depends on the height alone: 0x09 for 224 and 240 lines, 0x17 for 256 and 0x38 for
// 288.
TweakedSet scr224x288_15KHz = tweaked_set({0xE3, 0x5D, 0x37, 0x37, 0x82, 0x42, 0x96, 0x38, 0x1F, 0x00, 0x40, 0x21, 0xBF, 0x1F, 0x1C, 0x00, 0x22, 0x28, 0xE3, 0x09, 0x06});
TweakedSet scr256x240_15KHz = tweaked_set({0xE3, 0x5D, 0x3F, 0x40, 0x97, 0x47, 0x13, 0x09, 0x11, 0x00, 0x40, 0xF2, 0xA4, 0xEF, 0x20, 0x00, 0xF0, 0xF2, 0xE3, 0x09, 0x06});
TweakedSet scr256x256_15KHz = tweaked_set({0xE3, 0x5D, 0x3F, 0x40, 0x97, 0x47, 0x13, 0x17, 0x1D, 0x00, 0x40, 0x00, 0xA2, 0xFF, 0x20, 0x00, 0x01, 0x0C, 0xE3, 0x09, 0x06});
TweakedSet scr288x224_15KHz = tweaked_set({0xE3, 0x5D, 0x47, 0x47, 0x90, 0x4C, 0x16, 0x09, 0x11, 0x00, 0x40, 0xEB, 0xA2, 0xDF, 0x24, 0x00, 0xE2, 0x02, 0xE3, 0x09, 0x06});
// Also the set of the tweaked 640x480 arcade row, which has both divides at 2.
TweakedSet scr320x240_15KHz = tweaked_set({0xE7, 0x69, 0x4F, 0x4F, 0x91, 0x55, 0x1F, 0x09, 0x11, 0x00, 0x40, 0xF2, 0xA4, 0xEF, 0x28, 0x00, 0xF0, 0xF2, 0xE3, 0x09, 0x06});
// Also the set of the 640x512 row, again with both divides at 2.
TweakedSet scr320x256_15KHz = tweaked_set({0xE7, 0x69, 0x4F, 0x4F, 0x91, 0x55, 0x1F, 0x17, 0x1D, 0x00, 0x40, 0x00, 0xA4, 0xFF, 0x28, 0x00, 0x01, 0x0C, 0xE3, 0x09, 0x06});
TweakedSet scr352x240_15KHz = tweaked_set({0xE7, 0x6A, 0x57, 0x57, 0x81, 0x59, 0x03, 0x09, 0x11, 0x00, 0x40, 0xF2, 0xA4, 0xEF, 0x2C, 0x00, 0xF0, 0xF2, 0xE3, 0x09, 0x06});
TweakedSet scr352x256_15KHz = tweaked_set({0xE7, 0x6A, 0x57, 0x57, 0x81, 0x59, 0x03, 0x17, 0x1D, 0x00, 0x40, 0x00, 0xA4, 0xFF, 0x2C, 0x00, 0x01, 0x0C, 0xE3, 0x09, 0x06});
// The three 368-wide sets also serve games up to 384 wide, through the matchwidth of their rows;
// such a game is wider than the mode it gets.
TweakedSet scr368x224_15KHz = tweaked_set({0xE7, 0x6A, 0x5B, 0x5B, 0x87, 0x5C, 0x03, 0x09, 0x11, 0x00, 0x40, 0xEB, 0xA2, 0xDF, 0x2E, 0x00, 0xE2, 0x02, 0xE3, 0x09, 0x06});
TweakedSet scr368x240_15KHz = tweaked_set({0xE7, 0x6A, 0x5B, 0x5B, 0x87, 0x5C, 0x03, 0x09, 0x11, 0x00, 0x40, 0xF2, 0xA4, 0xEF, 0x2E, 0x00, 0xF0, 0xF2, 0xE3, 0x09, 0x06});
TweakedSet scr368x256_15KHz = tweaked_set({0xE7, 0x6A, 0x5B, 0x5B, 0x87, 0x5C, 0x03, 0x17, 0x1D, 0x00, 0x40, 0x00, 0xA2, 0xFF, 0x2E, 0x00, 0x01, 0x0C, 0xE3, 0x09, 0x06});
// Sequencer register 0x01 holds 0x01 here and 0x09 in the narrower 15.75 kHz sets, so the dot
// clock is not halved. The horizontal total is stored less five: 0xBF means 196 characters against
// 98 for the 0x5D of the 256-wide sets. Twice the characters at twice the rate keep the same line
// time. The 512x448 row uses this set too, with ydivide 2.
TweakedSet scr512x224_15KHz = tweaked_set({0xE3, 0xBF, 0x7F, 0x7F, 0x94, 0x90, 0x84, 0x09, 0x11, 0x00, 0x40, 0xEB, 0xA2, 0xDF, 0x40, 0x00, 0xE2, 0x02, 0xE3, 0x01, 0x06});
// Also the set of the 512x512 row, with ydivide 2.
TweakedSet scr512x256_15KHz = tweaked_set({0xE3, 0xBF, 0x7F, 0x7F, 0x94, 0x90, 0x84, 0x17, 0x1D, 0x00, 0x40, 0x00, 0xA2, 0xFF, 0x40, 0x00, 0x01, 0x0C, 0xE3, 0x01, 0x06});
// clang-format on

// Defined after the sets, in the same file, so that each starts from its
// set's values.
int tw224x288_h = scr224x288[kHorizontalTotalEntry].value;
// CRTC 0x06 has only the low eight bits of the vertical total, and ApplyAdjustment masks the
// number to fit: 260 would be written as 4. The higher bits are in CRTC 0x07, which the adjustment
// does not touch.
int tw224x288_v = scr224x288[kVerticalTotalEntry].value;
int tw240x256_h = scr240x256[kHorizontalTotalEntry].value;
int tw240x256_v = scr240x256[kVerticalTotalEntry].value;
// This pair also adjusts 512x240 and 512x480, which run on the same set.
int tw256x240_h = scr256x240[kHorizontalTotalEntry].value;
int tw256x240_v = scr256x240[kVerticalTotalEntry].value;
int tw256x256_h = scr256x256[kHorizontalTotalEntry].value;
int tw256x256_v = scr256x256[kVerticalTotalEntry].value;
// The horizontal 256x256 mode needs its own pair because its totals differ from the upright one:
// 0x55 and 0x60 here against 0x6C and 0x23.
int tw256x256_hor_h = scr256x256hor[kHorizontalTotalEntry].value;
int tw256x256_hor_v = scr256x256hor[kVerticalTotalEntry].value;
int tw288x224_h = scr288x224[kHorizontalTotalEntry].value;
int tw288x224_v = scr288x224[kVerticalTotalEntry].value;
int tw240x320_h = scr240x320[kHorizontalTotalEntry].value;
int tw240x320_v = scr240x320[kVerticalTotalEntry].value;
// Also adjusts 640x480 in both orientations.
int tw320x240_h = scr320x240[kHorizontalTotalEntry].value;
int tw320x240_v = scr320x240[kVerticalTotalEntry].value;
int tw336x240_h = scr336x240[kHorizontalTotalEntry].value;
int tw336x240_v = scr336x240[kVerticalTotalEntry].value;
int tw384x224_h = scr384x224[kHorizontalTotalEntry].value;
int tw384x224_v = scr384x224[kVerticalTotalEntry].value;
int tw384x240_h = scr384x240[kHorizontalTotalEntry].value;
int tw384x240_v = scr384x240[kVerticalTotalEntry].value;
int tw384x256_h = scr384x256[kHorizontalTotalEntry].value;
int tw384x256_v = scr384x256[kVerticalTotalEntry].value;

// The arcade modes have separate numbers because the same size has other totals at 15.75 kHz: the
// horizontal one of 224x288 starts at 0x5D here and at 0x5F for a PC monitor.
int tw224x288arc_h = scr224x288_15KHz[kHorizontalTotalEntry].value;
int tw224x288arc_v = scr224x288_15KHz[kVerticalTotalEntry].value;
int tw256x240arc_h = scr256x240_15KHz[kHorizontalTotalEntry].value;
int tw256x240arc_v = scr256x240_15KHz[kVerticalTotalEntry].value;
int tw256x256arc_h = scr256x256_15KHz[kHorizontalTotalEntry].value;
int tw256x256arc_v = scr256x256_15KHz[kVerticalTotalEntry].value;
int tw288x224arc_h = scr288x224_15KHz[kHorizontalTotalEntry].value;
int tw288x224arc_v = scr288x224_15KHz[kVerticalTotalEntry].value;
// This pair also adjusts the tweaked 640x480 arcade mode, and the 320x256 pair below also adjusts
// 640x512.
int tw320x240arc_h = scr320x240_15KHz[kHorizontalTotalEntry].value;
int tw320x240arc_v = scr320x240_15KHz[kVerticalTotalEntry].value;
int tw320x256arc_h = scr320x256_15KHz[kHorizontalTotalEntry].value;
int tw320x256arc_v = scr320x256_15KHz[kVerticalTotalEntry].value;
int tw352x240arc_h = scr352x240_15KHz[kHorizontalTotalEntry].value;
int tw352x240arc_v = scr352x240_15KHz[kVerticalTotalEntry].value;
int tw352x256arc_h = scr352x256_15KHz[kHorizontalTotalEntry].value;
int tw352x256arc_v = scr352x256_15KHz[kVerticalTotalEntry].value;
// The 352-wide and 368-wide sets all start from the horizontal total 0x6A, but each has its own
// integer, so one can be moved without the others.
int tw368x224arc_h = scr368x224_15KHz[kHorizontalTotalEntry].value;
int tw368x224arc_v = scr368x224_15KHz[kVerticalTotalEntry].value;
int tw368x240arc_h = scr368x240_15KHz[kHorizontalTotalEntry].value;
int tw368x240arc_v = scr368x240_15KHz[kVerticalTotalEntry].value;
int tw368x256arc_h = scr368x256_15KHz[kHorizontalTotalEntry].value;
int tw368x256arc_v = scr368x256_15KHz[kVerticalTotalEntry].value;
// Shared with 512x448, as the 512x256 pair is with 512x512, so a change here moves both sizes.
int tw512x224arc_h = scr512x224_15KHz[kHorizontalTotalEntry].value;
int tw512x224arc_v = scr512x224_15KHz[kVerticalTotalEntry].value;
int tw512x256arc_h = scr512x256_15KHz[kHorizontalTotalEntry].value;
int tw512x256arc_v = scr512x256_15KHz[kVerticalTotalEntry].value;

// clang-format off
ArcadeMode arcade_tweaked[19] = {
    // width, height, set, entries, freq, vesa, ntsc, xdivide, ydivide, matchwidth
    {224, 288, scr224x288_15KHz.data(), 21, 0, 0, 0, 1, 1, 224},
    {256, 240, scr256x240_15KHz.data(), 21, 0, 0, 1, 1, 1, 256},
    {256, 256, scr256x256_15KHz.data(), 21, 0, 0, 0, 1, 1, 256},
    {288, 224, scr288x224_15KHz.data(), 21, 0, 0, 1, 1, 1, 288},
    {320, 240, scr320x240_15KHz.data(), 21, 1, 0, 1, 1, 1, 320},
    {320, 256, scr320x256_15KHz.data(), 21, 1, 0, 0, 1, 1, 320},
    {352, 240, scr352x240_15KHz.data(), 21, 1, 0, 1, 1, 1, 352},
    {352, 256, scr352x256_15KHz.data(), 21, 1, 0, 0, 1, 1, 352},
    {368, 224, scr368x224_15KHz.data(), 21, 1, 0, 1, 1, 1, 384},
    {368, 240, scr368x240_15KHz.data(), 21, 1, 0, 1, 1, 1, 384},
    {368, 256, scr368x256_15KHz.data(), 21, 1, 0, 0, 1, 1, 384},
    {512, 224, scr512x224_15KHz.data(), 21, 0, 0, 1, 1, 1, 512},
    {512, 256, scr512x256_15KHz.data(), 21, 0, 0, 0, 1, 1, 512},
    {512, 448, scr512x224_15KHz.data(), 21, 0, 0, 1, 1, 2, 512},
    {512, 512, scr512x256_15KHz.data(), 21, 0, 0, 0, 1, 2, 512},
    {640, 480, nullptr,                  0, 0, 1, 1, 1, 1, 640},
    {640, 480, scr320x240_15KHz.data(), 21, 1, 0, 1, 2, 2, 640},
    {640, 512, scr320x256_15KHz.data(), 21, 1, 0, 0, 2, 2, 640},
    {0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0},
};

// Sixteen modes and the end row. Among the rows of the right orientation the first that is large
// enough wins: an upright 224x256 game gets 240x256. Rows with xdivide 2 count only when VESA is
// off. The vertical flag is what separates the two rows of 256x256 and of 640x480, so a size may
// appear once per orientation.
PcMode vga_tweaked[17] = {
    // width, height, set, entries, freq, unchained, vertical, xdivide, ydivide
    {240, 256, scr240x256.data(),    21, 1, 0, 1, 1, 1},
    {256, 240, scr256x240.data(),    21, 0, 0, 0, 1, 1},
    {256, 256, scr256x256.data(),    21, 1, 0, 1, 1, 1},
    {256, 256, scr256x256hor.data(), 21, 0, 0, 0, 1, 1},
    {224, 288, scr224x288.data(),    21, 1, 0, 1, 1, 1},
    {288, 224, scr288x224.data(),    21, 0, 0, 0, 1, 1},
    {240, 320, scr240x320.data(),    21, 1, 1, 1, 1, 1},
    {320, 240, scr320x240.data(),    21, 0, 1, 0, 1, 1},
    {336, 240, scr336x240.data(),    21, 0, 1, 0, 1, 1},
    {384, 224, scr384x224.data(),    21, 1, 1, 0, 1, 1},
    {384, 240, scr384x240.data(),    21, 1, 1, 0, 1, 1},
    {384, 256, scr384x256.data(),    21, 1, 1, 0, 1, 1},
    {512, 240, scr256x240.data(),    21, 0, 0, 0, 2, 1},
    {512, 480, scr256x240.data(),    21, 0, 0, 0, 2, 2},
    {640, 480, scr320x240.data(),    21, 0, 1, 0, 2, 2},
    {640, 480, scr320x240.data(),    21, 0, 1, 1, 2, 2},
    {0, 0, nullptr, 0, 0, 0, 0, 0, 0},
};

// Looked up by size and orientation, so the order of the rows does not matter, but every mode of
// vga_tweaked needs a row here to be adjustable. The rows hold pointers, so a changed number takes
// effect the next time the mode is set. The end row is essential, since ApplyAdjustment receives
// no length.
ModeAdjust pc_adjust[17] = {
    {240, 256, &tw240x256_h, &tw240x256_v, 1},
    {256, 240, &tw256x240_h, &tw256x240_v, 0},
    {256, 256, &tw256x256_hor_h, &tw256x256_hor_v, 0},
    {256, 256, &tw256x256_h, &tw256x256_v, 1},
    {224, 288, &tw224x288_h, &tw224x288_v, 1},
    {288, 224, &tw288x224_h, &tw288x224_v, 0},
    {240, 320, &tw240x320_h, &tw240x320_v, 1},
    {320, 240, &tw320x240_h, &tw320x240_v, 0},
    {336, 240, &tw336x240_h, &tw336x240_v, 0},
    {384, 224, &tw384x224_h, &tw384x224_v, 0},
    {384, 240, &tw384x240_h, &tw384x240_v, 0},
    {384, 256, &tw384x256_h, &tw384x256_v, 0},
    {512, 240, &tw256x240_h, &tw256x240_v, 0},
    {512, 480, &tw256x240_h, &tw256x240_v, 0},
    {640, 480, &tw320x240_h, &tw320x240_v, 0},
    {640, 480, &tw320x240_h, &tw320x240_v, 1},
    {0, 0, nullptr, nullptr, 0},
};

// One row fewer than arcade_tweaked, because the 640x480 VESA mode has no register set to adjust.
// Only 224x288 is marked vertical, so its numbers apply only while video_swapxy is set; the other
// rows apply only while it is 0.
ModeAdjust arcade_adjust[18] = {
    {224, 288, &tw224x288arc_h, &tw224x288arc_v, 1},
    {256, 240, &tw256x240arc_h, &tw256x240arc_v, 0},
    {256, 256, &tw256x256arc_h, &tw256x256arc_v, 0},
    {288, 224, &tw288x224arc_h, &tw288x224arc_v, 0},
    {320, 240, &tw320x240arc_h, &tw320x240arc_v, 0},
    {320, 256, &tw320x256arc_h, &tw320x256arc_v, 0},
    {352, 240, &tw352x240arc_h, &tw352x240arc_v, 0},
    {352, 256, &tw352x256arc_h, &tw352x256arc_v, 0},
    {368, 224, &tw368x224arc_h, &tw368x224arc_v, 0},
    {368, 240, &tw368x240arc_h, &tw368x240arc_v, 0},
    {368, 256, &tw368x256arc_h, &tw368x256arc_v, 0},
    {512, 224, &tw512x224arc_h, &tw512x224arc_v, 0},
    {512, 256, &tw512x256arc_h, &tw512x256arc_v, 0},
    {512, 448, &tw512x224arc_h, &tw512x224arc_v, 0},
    {512, 512, &tw512x256arc_h, &tw512x256arc_v, 0},
    {640, 480, &tw320x240arc_h, &tw320x240arc_v, 0},
    {640, 512, &tw320x256arc_h, &tw320x256arc_v, 0},
    {0, 0, nullptr, nullptr, 0},
};

// Equal row and column indexes give 4, the highest value; the remaining columns rank 1 to 3 from
// left to right. Row 2, for example, reads 1, 2, 4, 3.
const int depth_matrix[4][4] = {
    {4, 1, 2, 3},
    {1, 4, 2, 3},
    {1, 2, 4, 3},
    {1, 2, 3, 4},
};
// clang-format on
