/*
 * Writes VGA register sets to the hardware and looks up entries in them. outRegArray unlocks the
 * CRTC first, then hands each entry to outReg, which picks the write sequence by port.
 */
#include "display/videomodes/vgaregs.h"

#include "platform/vgaports/vgaports.h"

using namespace vgaports;

void outReg(VgaRegister r)
{
    switch (r.port) {
    case kAttributePort:
        // Without this read the flip-flop could take the index for data.
        vga_in8(kInputStatus1Port);
        // Bit 5 keeps the palette address source on, so the display stays lit.
        vga_out8(kAttributePort, r.index | 0x20);
        vga_out8(kAttributePort, r.value);
        break;
    case kMiscOutputPort:
    case kVideoEnablePort:
        vga_out8(r.port, r.value);
        break;
    default:
        vga_out8(r.port, r.index);
        vga_out8(r.port + 1, r.value);
        break;
    }
}

void readyVgaRegs()
{
    vga_out8(kCrtcPort, 0x11);
    const uint8_t verticalRetraceEnd = vga_in8(kCrtcPort + 1);
    vga_out8(kCrtcPort, 0x11);
    // Only bit 7 is cleared, so 0x8E goes back as 0x0E.
    vga_out8(kCrtcPort + 1, verticalRetraceEnd & 0x7F);
}

void outRegArray(const VgaRegister* set, int count)
{
    readyVgaRegs();
    for (int i = 0; set && i < count; ++i)
        outReg(set[i]);
}

// The first match wins, and the pointer leads into the set itself, so callers change it in place.
VgaRegister* find_register(VgaRegister* set, int count, int port, int index)
{
    for (int i = 0; set && i < count; ++i)
        if (set[i].port == port && set[i].index == index)
            return &set[i];
    return nullptr;
}
