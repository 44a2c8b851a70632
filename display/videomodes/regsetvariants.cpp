#include "display/videomodes/regsetvariants.h"

#include "display/videomodes/modeselect.h"

#include <algorithm>
#include <vector>

namespace {

// The registers the timing lives in, found once per change.
struct TimingRegisters {
    VgaRegister* misc;
    VgaRegister* crtc[0x18];

    bool Complete() const
    {
        static const int kUsed[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                    0x09, 0x10, 0x11, 0x12, 0x15, 0x16};
        if (!misc)
            return false;
        for (int index : kUsed)
            if (!crtc[index])
                return false;
        return true;
    }
    uint8_t& operator[](int index) { return crtc[index]->value; }
};

TimingRegisters FindTiming(VgaRegister* set, int count)
{
    TimingRegisters t{};
    t.misc = find_register(set, count, kMiscOutputPort, 0);
    for (int index = 0; index < 0x18; ++index)
        t.crtc[index] = find_register(set, count, kCrtcPort, index);
    return t;
}

// Bit `from` of value, moved to bit `to`.
int Bit(int value, int from, int to)
{
    return ((value >> from) & 1) << to;
}

void SetBit(uint8_t& value, int bit, int on)
{
    value = static_cast<uint8_t>(on ? value | (1 << bit) : value & ~(1 << bit));
}

// The 10-bit vertical values, with their high bits in the overflow register
// (CRTC 0x07) and, for blanking start bit 9, in CRTC 0x09 bit 5.
int VerticalTotal(TimingRegisters& t)
{
    return t[0x06] | Bit(t[0x07], 0, 8) | Bit(t[0x07], 5, 9);
}

int VerticalDisplayEnd(TimingRegisters& t)
{
    return t[0x12] | Bit(t[0x07], 1, 8) | Bit(t[0x07], 6, 9);
}

int VerticalRetraceStart(TimingRegisters& t)
{
    return t[0x10] | Bit(t[0x07], 2, 8) | Bit(t[0x07], 7, 9);
}

// Places the vertical retrace at retraceStart (no earlier than the line
// after the display), derives its end and the blanking around it, and writes
// total, display end, retrace and blanking back.
void SetVerticalTiming(TimingRegisters& t, int total, int displayEnd, int retraceStart)
{
    retraceStart = std::max(retraceStart, displayEnd + 1);
    const int retraceEnd = std::min(retraceStart + 2, total);
    const int blankStart = std::min(displayEnd + 2, retraceStart);
    const int blankEnd = std::min(retraceEnd + 2, total);

    uint8_t& overflow = t[0x07];
    t[0x06] = static_cast<uint8_t>(total);
    SetBit(overflow, 0, (total >> 8) & 1);
    SetBit(overflow, 5, (total >> 9) & 1);
    t[0x12] = static_cast<uint8_t>(displayEnd);
    SetBit(overflow, 1, (displayEnd >> 8) & 1);
    SetBit(overflow, 6, (displayEnd >> 9) & 1);
    t[0x10] = static_cast<uint8_t>(retraceStart);
    SetBit(overflow, 2, (retraceStart >> 8) & 1);
    SetBit(overflow, 7, (retraceStart >> 9) & 1);
    // Bit 7 protects CRTC 0x00 to 0x07 again, bit 5 keeps the vertical
    // interrupt off.
    t[0x11] = static_cast<uint8_t>((retraceEnd & 0x0F) | 0xA0);
    t[0x15] = static_cast<uint8_t>(blankStart);
    SetBit(overflow, 3, (blankStart >> 8) & 1);
    SetBit(t[0x09], 5, (blankStart >> 9) & 1);
    t[0x16] = static_cast<uint8_t>(blankEnd);
}

void CenterHorizontally(TimingRegisters& t)
{
    const int total = t[0x00];
    const int displayEnd = t[0x01];
    // The faster 28 MHz dot clock (0xE7) takes one character more for the
    // same sync time; lines of over 150 characters (the 512-wide modes)
    // count sync width and centring offset double.
    int width = t.misc->value == 0xE7 ? 11 : 10;
    int offset = center_x;
    if (total > 0x96) {
        offset *= 2;
        width *= 2;
    }
    const int retraceStart = std::max(t[0x04] + offset, displayEnd + 1);
    const int retraceEnd = std::min(retraceStart + width, total);
    const int blankStart = std::min(displayEnd + 1, retraceStart);
    const int blankEnd = std::min(retraceEnd + 2, total);

    t[0x03] = static_cast<uint8_t>((blankEnd & 0x1F) | 0x80);
    t[0x05] = static_cast<uint8_t>((retraceEnd & 0x1F) | Bit(blankEnd, 5, 7));
    t[0x02] = static_cast<uint8_t>(blankStart);
    t[0x04] = static_cast<uint8_t>(retraceStart);
}

bool DoubleScanned(VgaRegister* set, int count)
{
    const VgaRegister* maxScanLine = find_register(set, count, kCrtcPort, 0x09);
    return maxScanLine && (maxScanLine->value & 0x01);
}

void ClearDoubleScan(VgaRegister* set, int count)
{
    if (VgaRegister* maxScanLine = find_register(set, count, kCrtcPort, 0x09))
        maxScanLine->value &= 0xFE;
}

VgaRegister* CopyOf(std::vector<VgaRegister>& copy, const VgaRegister* set, int count)
{
    copy.assign(set, set + count);
    return copy.data();
}

}  // namespace

void center_mode(VgaRegister* set, int count)
{
    TimingRegisters t = FindTiming(set, count);
    if (!t.Complete())
        return;
    CenterHorizontally(t);
    SetVerticalTiming(t, VerticalTotal(t), VerticalDisplayEnd(t),
                      VerticalRetraceStart(t) + center_y);
}

VgaRegister* make_scanline_mode(VgaRegister* set, int count)
{
    if (!DoubleScanned(set, count))
        return set;
    static std::vector<VgaRegister> s_copy;
    VgaRegister* copy = CopyOf(s_copy, set, count);
    TimingRegisters t = FindTiming(copy, count);
    if (t.Complete())
        SetVerticalTiming(t, VerticalTotal(t) / 2, VerticalDisplayEnd(t) / 2,
                          VerticalRetraceStart(t) / 2);
    ClearDoubleScan(copy, count);
    return copy;
}

void unchain_vga(VgaRegister* set, int count)
{
    if (VgaRegister* underline = find_register(set, count, kCrtcPort, 0x14))
        underline->value = 0x00;
    if (VgaRegister* modeControl = find_register(set, count, kCrtcPort, 0x17))
        modeControl->value = 0xE3;
    if (VgaRegister* memoryMode = find_register(set, count, kSequencerPort, 0x04))
        memoryMode->value = 0x06;
    unchained = 1;
}

VgaRegister* make_nondoubled_mode(VgaRegister* set, int count)
{
    if (!DoubleScanned(set, count))
        return set;
    static std::vector<VgaRegister> s_copy;
    VgaRegister* copy = CopyOf(s_copy, set, count);
    unchain_vga(copy, count);
    ClearDoubleScan(copy, count);
    // Halving a divide of 1 would leave 0, which the page layout divides by.
    ydivide = std::max(1, ydivide / 2);
    return copy;
}
