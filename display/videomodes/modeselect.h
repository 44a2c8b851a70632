#pragma once

// The arcade display modes: select_display_mode puts the display into a
// mode for an arcade monitor or a television, which scan at 15.75 kHz
// instead of a PC monitor's 31.5 kHz, by writing a tweaked VGA register set
// straight to the card. It also has a branch for tweaked modes on PC
// monitors and one that searches the video BIOS's VESA modes; the settings
// below are fixed at their starting values, which always take the 15.75 kHz
// tweaked branch. Everything it decides is logged.

#include "display/videomodes/vgaregs.h"

#include <string>

struct Svga15KHzDriver;

// Settings. Nothing outside the mode selection and the 15.75 kHz drivers
// writes them.
extern int monitor_type;   // 1 NTSC television, 2 PAL television, 3 arcade monitor, other PC
extern int gfx_mode;       // display driver id; anything but the library's VGA driver means VESA
extern int use_tweaked;    // tweaked VGA modes allowed
extern int use_vesa;       // recomputed on every call from gfx_mode
extern float video_fps;
extern int triple_buffer;
extern int video_sync;
extern int always_synced;
extern int wait_vsync;
extern int video_swapxy;   // the game is turned by a quarter turn
extern int center_x;
extern int center_y;
extern int vgafreq;        // default dot-clock index
extern int video_width;    // the game's size, which VESA scoring compares modes with
extern int video_height;

// What the selection produced; kept between calls.
extern int gfx_width;      // once set, later calls set the same mode again
extern int gfx_height;
extern int gfx_depth;
extern int scanrate15KHz;
extern VgaRegister* reg;   // the chosen register set and its number of entries
extern int reglen;
extern int unchained;      // planar video memory
extern int xdivide;        // 2: the size is shown at half the hardware resolution
extern int ydivide;
extern int videofreq;      // dot-clock index of the mode
extern int video_depth;
extern int display_buffers;  // pages of video memory the mode offers
extern int buffer_offset;    // distance between two pages
extern const Svga15KHzDriver* SVGA15KHzdriver;

// 1 when the mode is set; 0 after a logged reason, or silently when the
// library's 8-bit VGA mode cannot be had at the current colour depth.
// Where the VGA hardware cannot be reached (under X, always) the choice is
// still made and logged, then the reason is logged and 0 returned.
int select_display_mode(int width, int height, int depth);

// Score of a VESA mode of w x h at d bits: 0 when it is not the size or
// depth already chosen or cannot be scored; higher is better.
int compute_mode_score(int w, int h, int d);

// True when the VGA hardware can be reached; otherwise logs why `what`
// cannot be done.
bool vga_hardware_reachable(const std::string& what);
