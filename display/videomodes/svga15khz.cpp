/*
 * Retimes a 640 x 480 VESA mode for a 15.75 kHz monitor through a table of drivers. Mode selection
 * picks one with getSVGA15KHzdriver and asks it for a virtual width before setting the mode; the
 * driver's set function comes after, since the generic one reads the live CRTC values and builds
 * on them. The interlace flag kept here decides how interlace_sync waits.
 */
#include "display/videomodes/svga15khz.h"

#include "core/log.h"
#include "display/videomodes/mach64.h"
#include "display/videomodes/modeselect.h"
#include "display/videomodes/regsetvariants.h"
#include "platform/vgaports/vgaports.h"

#include <allegro.h>

using namespace vgaports;

// The generic entry must stay last: its detect accepts any card whose VGA ports can be reached, so
// it would hide a driver placed after it.
const Svga15KHzDriver drivers15KHz[2] = {
    {"ATI", detectati, widthati15KHz, setati15KHz, resetati15KHz},
    {"Generic", genericsvga, widthgeneric15KHz, setgeneric15KHz, resetgeneric15KHz},
};

// Entries 1 and 7 must stay CRTC 0x00 and 0x06, because the adjustments below are read by
// position. CRTC 0x13 is only filled in by setgeneric15KHz.
VgaRegister scr640x480_15KHz[kGeneric15KHzEntries] = {
    {kMiscOutputPort, 0x00, 0xE3},
    {kCrtcPort, 0x00, 0xC1}, {kCrtcPort, 0x01, 0x9F}, {kCrtcPort, 0x02, 0x9F},
    {kCrtcPort, 0x03, 0x91}, {kCrtcPort, 0x04, 0x9F}, {kCrtcPort, 0x05, 0x1F},
    {kCrtcPort, 0x06, 0x09}, {kCrtcPort, 0x07, 0x11}, {kCrtcPort, 0x08, 0x00},
    {kCrtcPort, 0x09, 0x40},
    {kCrtcPort, 0x10, 0xF2}, {kCrtcPort, 0x11, 0x46}, {kCrtcPort, 0x12, 0xEF},
    {kCrtcPort, 0x13, 0x00},
    {kCrtcPort, 0x15, 0xEF}, {kCrtcPort, 0x16, 0x04},
};

// Defined after the set, in the same file, so that they start from it.
int tw640x480arc_h = scr640x480_15KHz[1].value;
int tw640x480arc_v = scr640x480_15KHz[7].value;

int wait_interlace = 0;

namespace {

int s_interlaced = 0;

void SetRegister(int index, int value)
{
    if (VgaRegister* r = find_register(scr640x480_15KHz, kGeneric15KHzEntries, kCrtcPort, index))
        r->value = static_cast<uint8_t>(value);
}

// The VESA logical scan-line length, in pixels.
constexpr uint32_t kScanLineLength = 0x4F06;

}  // namespace

int getSVGA15KHzdriver(const Svga15KHzDriver** driver)
{
    s_interlaced = 0;
    *driver = nullptr;
    for (const Svga15KHzDriver& candidate : drivers15KHz) {
        if (candidate.detect()) {
            *driver = &candidate;
            return 1;
        }
    }
    return 0;
}

int sup_15Khz_res(int width, int height)
{
    if (width == 640 && height == 480)
        return 1;
    Log("15.75KHz: Unsupported %dx%d mode\n", width, height);
    return 0;
}

void setinterlaceflag(int flag)
{
    // Clearing the flag later does not turn the two sync settings back on.
    s_interlaced = flag;
    if (s_interlaced && wait_interlace) {
        wait_vsync = 0;
        video_sync = 0;
    }
}

void interlace_sync()
{
    if (wait_interlace && s_interlaced) {
        vsync();
        vsync();
    }
}

int readCRTC(int index)
{
    vga_out8(kCrtcPort, static_cast<uint8_t>(index));
    return vga_in8(kCrtcPort + 1);
}

int getVtEndDisplay()
{
    const int overflow = readCRTC(0x07);
    // Overflow bits 1 and 6 become bits 8 and 9: 0xDF with overflow 0x02 gives 0x1DF, or 479, the
    // last of 480 lines.
    return readCRTC(0x12) | ((overflow & 0x02) << 7) | ((overflow & 0x40) << 3);
}

int genericsvga()
{
    return vga_ports_available() ? 1 : 0;
}

int widthgeneric15KHz(int width)
{
    // Clearing triple_buffer here also makes TryMode settle on one display buffer.
    if (triple_buffer) {
        Log("widthgeneric15KHz(): triple buffer disabled\n");
        triple_buffer = 0;
    }
    return width * 2;
}

int setgeneric15KHz(int, int width, int height)
{
    if (!sup_15Khz_res(width, height))
        return 0;
    if (!vga_hardware_reachable("15.75KHz: generic timing not set"))
        return 0;
    // 0x4F is 79, one less than the 80 character clocks of a 640-pixel line; the set's timing fits
    // no other.
    const int characters = readCRTC(0x01);
    if (characters != 0x4F) {
        Log("15.75KHz: Unsupported %dx%d mode (%d char. clocks)\n", width, height, characters);
        return 0;
    }
    // Totals go in before center_mode, which limits retrace and blanking by them.
    SetRegister(0x00, tw640x480arc_h & 0xFF);
    SetRegister(0x06, tw640x480arc_v & 0xFF);

    BiosRegs query;
    query.eax = kScanLineLength;
    query.ebx = 1;  // get
    vga_bios_call(query);
    const uint32_t pixels = query.ecx & 0xFFFF;
    // Read before outRegArray overwrites CRTC 0x13.
    const int offset = readCRTC(0x13);
    // A BIOS that gives no length leaves the lines twice as long to set here.
    SetRegister(0x13, pixels == 0 ? offset * 2 : offset);

    setinterlaceflag(0);
    center_mode(scr640x480_15KHz, kGeneric15KHzEntries);
    outRegArray(scr640x480_15KHz, kGeneric15KHzEntries);
    // The set has just written the old offset back, so the BIOS doubles the line length once, for
    // example from 640 to 1280 pixels.
    if (pixels != 0) {
        BiosRegs set;
        set.eax = kScanLineLength;
        set.ebx = 0;  // set
        set.ecx = pixels * 2;
        vga_bios_call(set);
    }
    return 1;
}

void resetgeneric15KHz() {}
