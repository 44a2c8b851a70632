/*
 * Chooses a display mode for a requested game size and, when the choice is a tweaked VGA mode,
 * writes its register set to the card. select_display_mode clears most results of the previous
 * call, then searches the arcade rows for a 15.75 kHz monitor or the PC rows for another one. The
 * search leaves its choice in shared globals (size, reg, reglen, divides, clock index), which the
 * programming step then patches, lays out in pages and sends to the ports. A choice that is not a
 * tweaked mode goes to select_vesa_mode instead.
 */
#include "display/videomodes/modeselect.h"

#include "core/log.h"
#include "display/videomodes/modetables.h"
#include "display/videomodes/regsetvariants.h"
#include "display/videomodes/vesamodes.h"
#include "platform/vgaports/vgaports.h"

#include <allegro.h>

#include <algorithm>
#include <string>

using namespace vgaports;

int monitor_type = 3;
int gfx_mode = GFX_VGA;
int use_tweaked = 1;
int use_vesa = 1;
float video_fps = 60.0f;
int triple_buffer = 0;
int video_sync = 0;
int always_synced = 0;
int wait_vsync = 0;
int video_swapxy = 0;
int center_x = 0;
int center_y = 0;
// At -1 a PC mode takes the clock index of its own table row; other values are clamped to 0 to 3.
// The arcade search ignores this setting and uses the index in the row.
int vgafreq = 0;
int video_width = 0;
int video_height = 0;

int gfx_width = 0;
int gfx_height = 0;
int gfx_depth = 0;
int scanrate15KHz = 0;
// Points at the set the mode table refers to, not at a copy, so a value changed through it is
// still changed on later calls.
VgaRegister* reg = nullptr;
int reglen = 0;
int unchained = 0;
int xdivide = 1;
int ydivide = 1;
int videofreq = 0;
int video_depth = 0;
int display_buffers = 1;
int buffer_offset = 0;
const Svga15KHzDriver* SVGA15KHzdriver = nullptr;

namespace {

constexpr int kMonitorNtsc = 1;
constexpr int kMonitorPal = 2;
constexpr int kMonitorArcade = 3;
// The video memory a VGA card has for its pages.
constexpr int kVideoMemory = 0x40000;

// With use_tweaked at 0 only the 640x480 VESA row of the arcade table can pass; with use_vesa at 0
// that row is the one left out.
bool Allowed(int vesaRow)
{
    return vesaRow ? use_vesa : use_tweaked;
}

// Line-doubled modes only when the VESA modes are out of the question.
bool DivideAllowed(int divide)
{
    return divide == 1 || use_vesa == 0;
}

// The last comparison stands for PAL, because the arcade search runs only for monitor types 1 to
// 3.
bool SuitsMonitor(const ArcadeMode& row)
{
    if (monitor_type == kMonitorArcade)
        return true;
    return monitor_type == kMonitorNtsc ? row.ntsc != 0 : row.ntsc == 0;
}

// The first fit wins, not the closest, so table order decides. The request is compared with
// matchwidth: on an arcade monitor a 384x224 game passes over the rows up to 352 wide and gets
// 368x224, whose matchwidth is 384.
void ChooseArcadeSize(int width, int height)
{
    for (const ArcadeMode& row : arcade_tweaked) {
        if (row.width == 0)
            break;
        if (Allowed(row.vesa) && SuitsMonitor(row) && width <= row.matchwidth &&
            height <= row.height && DivideAllowed(row.ydivide)) {
            gfx_width = row.width;
            gfx_height = row.height;
            return;
        }
    }
    // Without a fit this is only a proposal: FindArcadeMode must still find a permitted row of
    // that size, or it fails.
    gfx_width = 640;
    gfx_height = monitor_type == kMonitorPal ? 512 : 480;
}

// The row of the chosen size. False after a logged reason; tweaked tells
// whether the row is a tweaked mode rather than the VESA one.
bool FindArcadeMode(int width, int height, bool& tweaked)
{
    if (!gfx_width || !gfx_height)
        ChooseArcadeSize(width, height);
    for (const ArcadeMode& row : arcade_tweaked) {
        if (row.width == 0)
            break;
        // These tests also separate the two 640x480 rows: with use_vesa set the VESA row passes,
        // without it the line-doubled tweaked row does.
        if (row.width != gfx_width || row.height != gfx_height || !Allowed(row.vesa) ||
            !DivideAllowed(row.ydivide))
            continue;
        // A size from ChooseArcadeSize already suits the monitor, so the two refusals concern a
        // size that was set beforehand.
        if (row.ntsc && monitor_type != kMonitorArcade && monitor_type != kMonitorNtsc) {
            Log("\n %dx%d 15.75KHz mode only available if -monitor set to 'arcade' or 'ntsc' \n",
                gfx_width, gfx_height);
            return false;
        }
        if (!row.ntsc && monitor_type != kMonitorArcade && monitor_type != kMonitorPal) {
            Log("\n %dx%d 15.75KHz mode only available if -monitor set to 'arcade' or 'pal' \n",
                gfx_width, gfx_height);
            return false;
        }
        reg = row.set;
        reglen = row.entries;
        if (!row.vesa) {
            unchained = 1;
            // select_display_mode derives use_vesa from gfx_mode, so unless gfx_mode is set again
            // the next call starts with the VESA modes ruled out.
            gfx_mode = GFX_VGA;
        } else {
            unchained = 0;
        }
        xdivide = row.xdivide;
        ydivide = row.ydivide;
        Log("15.75KHz mode (%dx%d) vesa:%d\n", gfx_width, gfx_height, gfx_mode != GFX_VGA ? 1 : 0);
        videofreq = row.freq;
        tweaked = !row.vesa;
        return true;
    }
    Log("\nNo %dx%d 15.75KHz mode available.\n", gfx_width, gfx_height);
    return false;
}

bool PcRowFits(const PcMode& row)
{
    return row.vertical == (video_swapxy != 0) && (row.xdivide == 1 || use_vesa == 0);
}

// The PC-monitor row for the request. False after a logged reason; tweaked
// stays false when the search gives way to the VESA modes.
bool FindPcMode(int width, int height, bool& tweaked)
{
    if (!gfx_width || !gfx_height) {
        // Comes before the table search because the first fit can differ: an upright 224x256 game
        // would otherwise get the 240x256 row.
        if (video_sync && video_fps == 57.0f && width <= 256 && height <= 256) {
            gfx_width = 256;
            gfx_height = 256;
        } else {
            for (const PcMode& row : vga_tweaked) {
                if (row.width == 0)
                    break;
                if (width <= row.width && height <= row.height && PcRowFits(row)) {
                    gfx_width = row.width;
                    gfx_height = row.height;
                    break;
                }
            }
        }
        if (!gfx_width) {
            if (use_vesa) {
                Log("Did not find a tweaked VGA mode. Trying VESA.\n");
                // Stays 0 after this call, so later calls for a PC monitor skip the tweaked table
                // as well.
                use_tweaked = 0;
                return true;
            }
            gfx_width = 640;
            gfx_height = 480;
        }
    }
    for (const PcMode& row : vga_tweaked) {
        if (row.width == 0)
            break;
        // Size alone is not enough here: 256x256 and 640x480 each have one row per orientation.
        if (row.width != gfx_width || row.height != gfx_height || !PcRowFits(row))
            continue;
        reg = row.set;
        reglen = row.entries;
        unchained = row.unchained;
        xdivide = row.xdivide;
        ydivide = row.ydivide;
        if (videofreq == -1)
            videofreq = row.freq;
        // The clock index has to fit the two-bit field that ProgramTweakedMode writes it into.
        videofreq = std::clamp(videofreq, 0, 3);
        tweaked = true;
        return true;
    }
    if (video_swapxy)
        Log("\nNo vertical %dx%d tweaked mode available.\n", gfx_width, gfx_height);
    else
        Log("\nNo horizontal %dx%d tweaked mode available.\n", gfx_width, gfx_height);
    return false;
}

// Runs after center_mode, so these totals replace whatever that left in CRTC 0x00 and 0x06. When
// no row has both the size and the orientation, the set keeps the totals it has.
void ApplyAdjustment(const ModeAdjust* table)
{
    for (const ModeAdjust* row = table; row->width != 0; ++row) {
        if (row->width == gfx_width && row->height == gfx_height &&
            row->vertical == (video_swapxy != 0)) {
            if (VgaRegister* total = find_register(reg, reglen, kCrtcPort, 0x00))
                total->value = static_cast<uint8_t>(*row->h & 0xFF);
            if (VgaRegister* total = find_register(reg, reglen, kCrtcPort, 0x06))
                total->value = static_cast<uint8_t>(*row->v & 0xFF);
            return;
        }
    }
}

// How many pages the mode's video memory holds, and how far apart.
void LayOutPages()
{
    // One byte per pixel, counted after dividing: 640x512 with both divides at 2 needs 320 x 256 =
    // 81920 bytes.
    const int pageSize = (gfx_width / xdivide) * (gfx_height / ydivide);
    if (unchained) {
        // The largest tweaked page, 512x256, takes 131072 bytes, so two fill the video memory
        // exactly. At four pixels per address it spans 0x8000 addresses, which is just the fixed
        // distance set below.
        display_buffers = 2 * pageSize <= kVideoMemory ? 2 : 1;
        buffer_offset = 0x8000;
    } else {
        display_buffers = 1;
        buffer_offset = 0;
    }
    if (!triple_buffer)
        return;
    // 320x256 fits three times (245760 bytes) but 352x256 does not (270336 against 262144). On
    // refusal the page layout worked out above stays in force.
    if (3 * pageSize > kVideoMemory) {
        Log("tweaked mode %dx%d is too large to triple buffer\n", gfx_width, gfx_height);
        Log("Triple buffer disabled\n");
        triple_buffer = 0;
        return;
    }
    display_buffers = 3;
    // Planar memory: each address holds four pixels.
    buffer_offset = pageSize / 4;
    if (!unchained) {
        unchain_vga(reg, reglen);
        Log("using unchained VGA for triple buffering\n");
    }
}

int ProgramTweakedMode(const ModeAdjust* adjustTable)
{
    if (video_sync || always_synced || wait_vsync) {
        // Replaces only bits 2 and 3, the clock select: 0xE3 with videofreq 1 becomes 0xE7. With
        // all three switches off the set keeps its own clock bits.
        if (VgaRegister* misc = find_register(reg, reglen, kMiscOutputPort, 0))
            misc->value = static_cast<uint8_t>((misc->value & ~0x0C) | ((videofreq & 3) << 2));
    }
    center_mode(reg, reglen);
    ApplyAdjustment(adjustTable);
    LayOutPages();

    if (!vga_hardware_reachable("tweaked mode " + std::to_string(gfx_width) + "x" +
                                std::to_string(gfx_height) + " not set"))
        return 0;
    // The library's VGA mode, which the set retimes, exists at 8 bits only.
    if (get_color_depth() != 8 || !vga_set_base_mode())
        return 0;

    Log("Generated Tweak Values :-\n");
    for (int i = 0; i < reglen; ++i)
        Log("{ 0x%02x, 0x%02x, 0x%02x},%s", reg[i].port, reg[i].index, reg[i].value,
            i % 3 == 2 ? "\n" : "");
    outRegArray(reg, reglen);
    // Has to precede the clear, which would otherwise miss the planes that are masked off. The low
    // byte 0x02 is the sequencer index and the high byte 0x0F its value.
    if (unchained)
        vga_out16(kSequencerPort, 0x0F02);  // map mask: write all four planes
    vga_clear_window();
    video_depth = 8;
    Log("Display buffers: %d offset: 0x%x\n", display_buffers, buffer_offset);
    return 1;
}

}  // namespace

bool vga_hardware_reachable(const std::string& what)
{
    if (vga_ports_available())
        return true;
    Log("%s: %s", what.c_str(), vga_unavailable_reason());
    return false;
}

int select_display_mode(int width, int height, int depth)
{
    SVGA15KHzdriver = nullptr;
    unchained = 0;
    videofreq = vgafreq;
    xdivide = 1;
    ydivide = 1;
    display_buffers = 1;
    buffer_offset = 0;
    scanrate15KHz = monitor_type >= kMonitorNtsc && monitor_type <= kMonitorArcade;
    use_vesa = gfx_mode != GFX_VGA;

    if (!use_tweaked && !use_vesa) {
        Log("\nYou must enable tweaked or vesa modes\n");
        return 0;
    }
    if ((gfx_width == 0) != (gfx_height == 0)) {
        Log("Please specify height AND width (e.g. -640x480)\n");
        return 0;
    }
    if (gfx_depth > 8) {
        if (use_vesa && monitor_type != kMonitorPal) {
            Log("Game needs %d-bit colors. Using VESA\n", depth);
            // Leaves the arcade search only its VESA row, makes a PC monitor skip the tweaked
            // table, and remains in force for later calls.
            use_tweaked = 0;
        } else {
            Log("Game needs %d-bit colors. Reducing palette\n", depth);
            gfx_depth = 8;
        }
    }
    if (scanrate15KHz) {
        if (monitor_type == kMonitorNtsc)
            Log("Using special NTSC video mode.\n");
        else if (monitor_type == kMonitorPal)
            Log("Using special PAL video mode.\n");
        else
            Log("Using special arcade monitor mode.\n");
    }

    // Remains false for an arcade VESA row, for a PC search that gave up and for a PC monitor with
    // tweaked modes off; these cases end in select_vesa_mode.
    bool tweaked = false;
    if (scanrate15KHz) {
        if (!FindArcadeMode(width, height, tweaked))
            return 0;
    } else if (use_tweaked) {
        if (!FindPcMode(width, height, tweaked))
            return 0;
    }
    if (tweaked)
        return ProgramTweakedMode(scanrate15KHz ? arcade_adjust : pc_adjust);
    return select_vesa_mode(width, height, depth);
}
