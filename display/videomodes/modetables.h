#pragma once

// The data the arcade mode selector works from: one register set per
// tweaked resolution, the two tables that map a resolution to its set (one
// for 15.75 kHz arcade and television monitors, one for PC monitors), the
// per-mode total adjustments, and the depth-match values of VESA scoring.
// The sets are modifiable: centring and adjustment retime them in place.

#include "display/videomodes/vgaregs.h"

#include <array>

// Every tweaked set has these 21 entries, in this order: miscellaneous
// output; CRTC 0x00 to 0x09; CRTC 0x10 to 0x17; sequencer 0x01 and 0x04.
constexpr int kTweakedSetEntries = 21;
using TweakedSet = std::array<VgaRegister, kTweakedSetEntries>;

// PC-monitor sets.
extern TweakedSet scr224x288, scr240x256, scr256x240, scr256x256, scr256x256hor, scr288x224,
    scr240x320, scr320x240, scr336x240, scr384x224, scr384x240, scr384x256;
// 15.75 kHz sets.
extern TweakedSet scr224x288_15KHz, scr256x240_15KHz, scr256x256_15KHz, scr288x224_15KHz,
    scr320x240_15KHz, scr320x256_15KHz, scr352x240_15KHz, scr352x256_15KHz, scr368x224_15KHz,
    scr368x240_15KHz, scr368x256_15KHz, scr512x224_15KHz, scr512x256_15KHz;

// A row of the 15.75 kHz table. A request fits when its width is at most
// matchwidth and its height at most height. A divide of 2 shows the size
// at half the hardware resolution in that direction (a line-doubled set).
struct ArcadeMode {
    int width, height;
    VgaRegister* set;  // null for the VESA row
    int entries;
    int freq;   // dot-clock index, becomes videofreq
    int vesa;   // the mode is a VESA mode, not a tweaked one
    int ntsc;   // suits NTSC televisions; without it PAL ones (arcade monitors take both)
    int xdivide, ydivide;
    int matchwidth;
};

// A row of the PC-monitor table; vertical marks modes for games turned by a
// quarter turn.
struct PcMode {
    int width, height;
    VgaRegister* set;
    int entries;
    int freq;
    int unchained;
    int vertical;
    int xdivide, ydivide;
};

// Which adjustment pair a mode takes; applies when the size matches and
// vertical equals the rotation flag.
struct ModeAdjust {
    int width, height;
    int* h;  // replaces CRTC 0x00 (horizontal total), low byte
    int* v;  // replaces CRTC 0x06 (vertical total), low byte
    int vertical;
};

// Each table ends with a row whose width is 0.
extern ArcadeMode arcade_tweaked[19];
extern PcMode vga_tweaked[17];
extern ModeAdjust pc_adjust[17];
extern ModeAdjust arcade_adjust[18];

// Horizontal and vertical total adjustment of each set; each starts at its
// set's own CRTC 0x00 and 0x06 value, so applying it changes nothing until
// someone changes it.
extern int tw224x288_h, tw224x288_v, tw240x256_h, tw240x256_v, tw256x240_h, tw256x240_v,
    tw256x256_h, tw256x256_v, tw256x256_hor_h, tw256x256_hor_v, tw288x224_h, tw288x224_v,
    tw240x320_h, tw240x320_v, tw320x240_h, tw320x240_v, tw336x240_h, tw336x240_v,
    tw384x224_h, tw384x224_v, tw384x240_h, tw384x240_v, tw384x256_h, tw384x256_v;
extern int tw224x288arc_h, tw224x288arc_v, tw256x240arc_h, tw256x240arc_v, tw256x256arc_h,
    tw256x256arc_v, tw288x224arc_h, tw288x224arc_v, tw320x240arc_h, tw320x240arc_v,
    tw320x256arc_h, tw320x256arc_v, tw352x240arc_h, tw352x240arc_v, tw352x256arc_h,
    tw352x256arc_v, tw368x224arc_h, tw368x224arc_v, tw368x240arc_h, tw368x240arc_v,
    tw368x256arc_h, tw368x256arc_v, tw512x224arc_h, tw512x224arc_v, tw512x256arc_h,
    tw512x256arc_v;

// Depth match of a game depth (row) and a mode depth (column), each as
// bytes per pixel 1 to 4, from (depth + 7) / 8: the same depth scores 4.
extern const int depth_matrix[4][4];
