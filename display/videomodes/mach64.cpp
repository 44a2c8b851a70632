/*
 * Retimes a 640x480 mode on a Mach64 card for a 15.75 kHz monitor by writing the card's registers
 * through I/O ports. detectati has to succeed first: it works out the port numbers and fills the
 * shared globals from the video ROM and the chip's own registers. setati15KHz then derives all
 * vertical and horizontal values from the mode currently set before it writes any timing. Cards
 * with the internal clock get a new pixel clock, while the others get a line of twice as many
 * character cells. resetati15KHz puts back the DSP registers alone, not the timing or the clock.
 */
#include "display/videomodes/mach64.h"

#include "core/log.h"
#include "display/videomodes/modeselect.h"
#include "display/videomodes/svga15khz.h"
#include "platform/vgaports/vgaports.h"

#include <vector>

using namespace vgaports;

int ClockType = 0;
int CXClk = 0;
// The reference, minimum and maximum frequencies share the scale of the clock target, hundredths
// of a megahertz: 1400 stands for 14 MHz.
int RefFreq = 0;
int RefDivider = 0;
int MinFreq = 0;
int MaxFreq = 0;
int VRAMMemClk = 0;
int ChipID = 0;
int ChipRev = 0;
int ChipType = 0;
int MemSize = 0;
int MemType = 0;
int AtiProgramClock = 0;
int DSPSet = 0;
int SaveDSPOnOff = 0;
int SaveDSPConfig = 0;

const char* const mach64ClockTypeTable[7] = {
    "ATI18818-0", "ATI18818-1/ICS2595", "STG1703", "CH8398",
    "Internal",   "AT&T20C408",         "IBM-RGB514",
};

namespace {

// The I/O port of each Mach64 register used, worked out by detectati.
struct Mach64Ports {
    int hTotalDisp, hSyncStrtWid, vTotalDisp, vSyncStrtWid, offPitch, genCntl;
    int dspConfig, dspOnOff, clockCntl, dacCntl, configStat0, ovrWidLR, ovrWidTB, memCntl;
    int configChipId;
};

Mach64Ports s_ports{};
// Cleared at the start of each detection and set only at its end, so a failed attempt keeps
// setati15KHz from writing to ports that were never worked out.
bool s_detected = false;

constexpr int kVideoRomAddress = 0xC0000;
constexpr size_t kVideoRomSize = 0x8000;
constexpr int kInternalClock = 4;
constexpr int kClockSelects = 4;
// Bit 21 lies just above the sync width in both the horizontal and the vertical sync register.
constexpr uint32_t kNegativeSync = 1u << 21;

// Low byte first: the bytes 0x34 0x12 give 0x1234. The caller makes sure that at + 1 is still
// inside the copy.
int RomWord(const std::vector<uint8_t>& rom, size_t at)
{
    return rom[at] | (rom[at + 1] << 8);
}

// The clock table of the video ROM, or -1 when the ROM's pointers lead
// outside the copy.
long FindClockTable(const std::vector<uint8_t>& rom)
{
    constexpr size_t kHeaderPointer = 0x48;
    constexpr size_t kClockPointerInHeader = 16;
    constexpr size_t kClockTableSize = 20;
    // Two pointers are followed: the word at 0x48 leads to a header, and the word 16 bytes into
    // that leads to the table. Each can be as large as 65535 while the copy holds 32768 bytes,
    // hence a check before each use. The last table offset accepted is 32748, since 32748 + 20 =
    // 32768.
    const size_t header = RomWord(rom, kHeaderPointer);
    if (header + kClockPointerInHeader + 2 > rom.size())
        return -1;
    const size_t table = RomWord(rom, header + kClockPointerInHeader);
    if (table + kClockTableSize > rom.size())
        return -1;
    return static_cast<long>(table);
}

// Only types 5 and 6 change anything later: setati15KHz considers the DSP registers for them
// alone. An unknown chip gets 0 and is still accepted.
int ChipTypeOf(int chipId)
{
    switch (chipId) {
    case 0x00D7: return 1;
    case 0x0057: return 2;
    case 0x4354: return 3;
    case 0x4554: return 4;
    case 0x5654: case 0x5655: return 5;
    case 0x4742: case 0x4750: case 0x4754: case 0x4755: case 0x4C42: return 6;
    default: return 0;
    }
}

// The result is a size class, not an amount. setmach64DSP asks only whether it is above 1, and a
// code not listed counts as 1.
int MemSizeOf(int memCntlSize)
{
    switch (memCntlSize) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    case 7: return 3;
    case 9: return 4;
    case 11: return 5;
    default: return 1;
    }
}

// The register index sits above the two low bits of the second clock control byte, and bit 1 tells
// a write from a read: register 5 is selected with 0x14 to read and 0x16 to write. The data then
// passes through the third byte.
uint8_t ReadPll(int index)
{
    vga_out8(s_ports.clockCntl + 1, static_cast<uint8_t>(index << 2));
    return vga_in8(s_ports.clockCntl + 2);
}

void WritePll(int index, int data)
{
    vga_out8(s_ports.clockCntl + 1, static_cast<uint8_t>((index << 2) | 2));
    vga_out8(s_ports.clockCntl + 2, static_cast<uint8_t>(data));
}

// Each clock select has its own divider register, two bits in register 6 and one bit in register
// 11. For CXClk 3 these are register 10, bits 6 and 7, and bit 7. Neighbouring selects share
// registers 6 and 11, so those are read and merged. detectati has already limited CXClk to 0 to 3,
// and n must fit a byte.
void ProgramClock(int n, int postDivider, int externalDivider)
{
    const uint8_t control = ReadPll(5);
    WritePll(5, control | 0x04);  // hold the synthesizer while it changes
    const uint8_t postDividers = ReadPll(6);
    WritePll(7 + CXClk, n);
    const int shift = 2 * CXClk;
    WritePll(6, (postDividers & ~(3 << shift)) | ((postDivider & 3) << shift));
    const uint8_t extDividers = ReadPll(11);
    const int extBit = 1 << (CXClk + 4);
    WritePll(11, externalDivider == 1 ? extDividers | extBit : extDividers & ~extBit);
    WritePll(5, control & ~0x04);
    vga_in32(s_ports.dacCntl);
}

}  // namespace

// Block registers lie 4 bytes apart, sparse ones 1024 apart from a base that defaults to 0x2EC.
// Sparse index 0x12 on the default base gives 0x2EC + 0x4800 = 0x4AEC.
int get_mach64_port(int ioType, int ioBase, int sparseIndex, int blockIndex)
{
    if (ioType)
        return ioBase + blockIndex * 4;
    return (ioBase ? ioBase : 0x2EC) + sparseIndex * 1024;
}

int detectati()
{
    s_detected = false;
    BiosRegs regs;
    regs.eax = 0xA012;
    regs.ecx = 0;
    if (!vga_bios_call(regs) || ((regs.eax >> 8) & 0xFF) != 0)
        return 0;
    const int ioType = regs.ecx & 0xFFFF;
    const int ioBase = regs.edx & 0xFFFF;
    auto port = [ioType, ioBase](int sparse, int block) {
        return get_mach64_port(ioType, ioBase, sparse, block);
    };

    // Two complementary patterns make every bit of the scratch register hold both 0 and 1. The old
    // content goes back before the verdict, so a card that fails the test keeps its value.
    const int scratch = port(0x11, 0x21);
    const uint32_t saved = vga_in32(scratch);
    vga_out32(scratch, 0x55555555);
    bool answers = vga_in32(scratch) == 0x55555555;
    vga_out32(scratch, 0xAAAAAAAA);
    answers = vga_in32(scratch) == 0xAAAAAAAA && answers;
    vga_out32(scratch, saved);
    if (!answers) {
        Log("15.75KHz: Not Mach64 Chipset\n");
        return 0;
    }

    std::vector<uint8_t> rom(kVideoRomSize, 0);
    if (!vga_read_low_memory(kVideoRomAddress, rom.data(), rom.size())) {
        Log("15.75KHz: the video ROM cannot be read");
        return 0;
    }
    const long clock = FindClockTable(rom);
    if (clock < 0) {
        Log("15.75KHz: the MACH64 clock table lies outside the video ROM");
        return 0;
    }
    ClockType = rom[clock];
    CXClk = rom[clock + 6];
    MinFreq = RomWord(rom, clock + 2);
    MaxFreq = RomWord(rom, clock + 4);
    RefFreq = RomWord(rom, clock + 8);
    RefDivider = RomWord(rom, clock + 10);
    VRAMMemClk = RomWord(rom, clock + 18);
    // The type is a raw ROM byte and can be up to 255, while the name table has seven entries.
    const bool named = ClockType >= 0 && ClockType < 7;
    Log("15.75KHz: type of MACH64 clk: %s (%d)\n",
        named ? mach64ClockTypeTable[ClockType] : "unknown", ClockType);
    Log("15.75KHz: MACH64 ref Freq:%d\n", RefFreq);
    Log("15.75KHz: MACH64 ref Div:%d\n", RefDivider);
    Log("15.75KHz: MACH64 min Freq:%d\n", MinFreq);
    Log("15.75KHz: MACH64 max Freq:%d\n", MaxFreq);
    Log("15.75KHz: MACH64 Mem Clk %d\n", VRAMMemClk);
    // The chip has four clock selects; another value would address PLL
    // registers and divider bits that are not there.
    if (CXClk >= kClockSelects) {
        Log("15.75KHz: MACH64 clock select %d out of range", CXClk);
        return 0;
    }

    s_ports.hTotalDisp = port(0, 0);
    s_ports.hSyncStrtWid = port(1, 1);
    s_ports.vTotalDisp = port(2, 2);
    s_ports.vSyncStrtWid = port(3, 3);
    s_ports.offPitch = port(5, 5);
    s_ports.genCntl = port(7, 7);
    s_ports.dspConfig = port(8, 8);
    s_ports.dspOnOff = port(9, 9);
    s_ports.clockCntl = port(0x12, 0x24);
    s_ports.dacCntl = port(0x18, 0x31);
    s_ports.configStat0 = port(0x1C, 0x39);
    s_ports.ovrWidLR = port(9, 0x11);
    s_ports.ovrWidTB = port(0x0A, 0x12);
    s_ports.memCntl = port(0x14, 0x2C);
    s_ports.configChipId = port(0x1B, 0x38);

    const uint32_t chipId = vga_in32(s_ports.configChipId);
    ChipID = chipId & 0xFFFF;
    ChipRev = (chipId >> 24) & 0xFF;
    Log("15.75KHz: Chip ID :%d\n", ChipID);
    Log("15.75KHz: Chip Rev :%d\n", ChipRev);
    ChipType = ChipTypeOf(ChipID);
    Log("15.75KHz: Chip Type :%d\n", ChipType);
    MemSize = MemSizeOf(vga_in32(s_ports.memCntl) & 0x0F);
    Log("15.75KHz: Video Memory %d\n", MemSize);
    MemType = vga_in32(s_ports.configStat0) & 0x07;
    Log("15.75KHz: Video Memory  Type %d\n", MemType);

    if (ClockType == kInternalClock) {
        Log("15.75KHz: Found Mach64 based card with internal clock\n");
        AtiProgramClock = 1;
    } else {
        Log("15.75KHz: Found Mach64 based card with external clock\n");
        AtiProgramClock = 0;
    }
    // Forgets earlier saved DSP values, so a reset before the next programming writes nothing.
    DSPSet = 0;
    s_detected = true;
    return 1;
}

// Without the programmable clock the line is twice as wide, 640 becoming 1280, which agrees with
// the 160 character cells calc_mach64_scanline sets up. Call it after detectati: until then
// AtiProgramClock is 0 and the width is doubled.
int widthati15KHz(int width)
{
    if (AtiProgramClock)
        return width;
    if (triple_buffer) {
        Log("widthati15KHz() triple buffer disabled\n");
        triple_buffer = 0;
    }
    return width * 2;
}

// Finds dividers for the clock nearest the target and returns the clock they really give, or 0.
// With RefFreq 1432, RefDivider 33 and target 1400, q is 16.13 and the multiplier 12, so n rounds
// to 194 and the result is 194 * 1432 * 2 / (12 * 33) = 1403.
int calc_mach64_clock(int target, int* n, int* postDivider, int* externalDivider)
{
    *n = 0;
    *postDivider = 0;
    *externalDivider = 0;
    // Both come from the video ROM; either at 0 would divide by zero.
    if (RefFreq <= 0 || RefDivider <= 0) {
        Log("15.75KHz: MACH64 reference clock unusable (ref Freq:%d, ref Div:%d)", RefFreq,
            RefDivider);
        return 0;
    }
    if (target < MinFreq)
        target = MinFreq;
    if (target > MaxFreq)
        target = MaxFreq;
    float q = static_cast<float>(target) * RefDivider / (2.0f * RefFreq);
    Log("15.75KHz: Q:%d\n", static_cast<int>(q));

    // Each threshold is 255 divided by a multiplier (127.5 for 2, 85 for 3, 21.25 for 12). The
    // branch taken thus uses the largest multiplier that keeps n within the byte its register
    // holds, and a larger n means finer clock steps.
    int multiplier;
    if (q > 255.0f) {
        Log("15.75KHz: Q too big\n");
        q = 255.0f;
        *postDivider = 0;
        multiplier = 1;
    } else if (q > 127.5f) {
        *postDivider = 0;
        multiplier = 1;
    } else if (q > 85.0f) {
        *postDivider = 1;
        multiplier = 2;
    } else if (q > 63.75f) {
        *postDivider = 0;
        *externalDivider = 1;
        multiplier = 3;
    } else if (q > 42.5f) {
        *postDivider = 2;
        multiplier = 4;
    } else if (q > 31.875f) {
        *postDivider = 2;
        *externalDivider = 1;
        multiplier = 6;
    } else if (q > 21.25f) {
        *postDivider = 3;
        multiplier = 8;
    } else {
        *postDivider = 3;
        *externalDivider = 1;
        multiplier = 12;
    }
    *n = static_cast<int>(q * multiplier + 0.5f);
    const int obtained = *n * RefFreq * 2 / (multiplier * RefDivider);
    Log("15.75KHz: MACH64 N val:%d\n", *n);
    Log("15.75KHz: MACH64 Post Div val:%d\n", *postDivider);
    Log("15.75KHz: MACH64 external div:%d\n", *externalDivider);
    return obtained;
}

// Reads the mode now on the card and accepts 480 lines only. Interlace is the default; either kind
// of line doubling turns it off, as 240 distinct lines fit one field. The total is always 256 to
// 511, because only the low byte of the tuning value is used.
int calc_mach64_height(int vdouble, int* offset, int* interlace, int* disableDoubling,
                       int* verticalTotal, int* verticalSyncOffset)
{
    *interlace = 1;
    *disableDoubling = 0;
    *offset = (vga_in32(s_ports.offPitch) >> 22) & 0x3FF;
    const int displayEnd = getVtEndDisplay();
    if (displayEnd != 479) {
        Log("15.75KHz: Unsupported SVGA 15.75KHz height (%d)\n", displayEnd + 1);
        return 0;
    }
    *verticalTotal = (tw640x480arc_v & 0xFF) + 256;
    *verticalSyncOffset = 2;
    // Doubling the pitch makes the display step over every second buffer row, so the repeated rows
    // are not shown.
    if (vdouble) {
        Log("15.75KHz: Mode is using software doubling, disabling interlace and halfing y res\n");
        *interlace = 0;
        *offset *= 2;
    } else if (vga_in32(s_ports.genCntl) & 0x01) {
        Log("15.75KHz: Mode is using hardware doubling, disabling interlace, disabling hardware "
            "doubling\n");
        *interlace = 0;
        *disableDoubling = 1;
    }
    return 1;
}

// Horizontal values are in character cells, and the displayed count is stored less one: 79 means
// 80 cells of 8 pixels. Any other width is refused.
int calc_mach64_scanline(int* horizontalTotal, int* horizontalDisplay,
                         int* horizontalSyncOffset, int* n, int* postDivider,
                         int* externalDivider, int* clock)
{
    *n = 0;
    *postDivider = 0;
    *externalDivider = 0;
    *clock = 0;
    const int display = (vga_in32(s_ports.hTotalDisp) >> 16) & 0xFF;
    if (display != 79) {
        Log("15.75KHz: Unsupported SVGA 15.75KHz mode (%d chars)\n", display + 1);
        return 0;
    }
    Log("15.75KHz: 640x480 mode Attempting to use 14MHz Clock\n");
    *horizontalDisplay = display;
    *horizontalSyncOffset = 6;
    if (AtiProgramClock) {
        *clock = calc_mach64_clock(1400, n, postDivider, externalDivider);
        // A maximum frequency of 0 in the ROM pulls the target down to 0 and ends here, before any
        // register has been written.
        if (*clock <= 0)
            return 0;
        // The total is scaled by the clock really obtained so that the line lasts as long as
        // intended: a target of 100 cells at clock 1500 becomes 107.
        const int targetTotal = tw640x480arc_h - 83;
        *horizontalTotal = static_cast<int>(targetTotal / 1400.0f * *clock);
        Log("15.75KHz: tgt MHz:%d, act MHz:%d, tgt HzTot:%d, act HzTot:%d\n", 1400, *clock,
            targetTotal, *horizontalTotal);
    } else {
        *horizontalDisplay = 2 * display + 1;
        *horizontalSyncOffset = 0;
        *horizontalTotal = tw640x480arc_h + 5;
        Log("15.75KHz: HzTot:%d\n", *horizontalTotal);
    }
    return 1;
}

// Returns the latency, which is never 0 on success, so callers can use it as a success flag; 0
// means an unsupported colour depth, with nothing written.
int setmach64DSP(int offsetAddition)
{
    // Kept between calls: additions of 10 and then 5 leave 15 in force. setati15KHz passes 0 and
    // so reuses the current sum.
    static int s_offset = 0;
    s_offset += offsetAddition;
    const int pixelFormat = (vga_in32(s_ports.genCntl) >> 8) & 0xFF;
    int value;
    switch (pixelFormat & 0x07) {
    case 2:
        value = s_offset + (VRAMMemClk == 10000 ? 2239 : 2189);
        Log("DSP value %d (8bit)\n", value);
        break;
    case 3:
    case 4:
        value = s_offset + (VRAMMemClk == 10000 ? 3655 : 3679);
        Log("DSP value %d (16bit)\n", value);
        break;
    default:
        Log("15.75KHz: Unsupported colour depth for ATI driver (%d)\n", pixelFormat);
        return 0;
    }
    int latency;
    // The latency is logged and returned but goes into no register.
    if (MemSize > 1)
        latency = MemType > 3 ? 8 : 6;
    else
        latency = MemType > 3 ? 9 : 8;
    Log("15.75KHz: DSP on:%d DSP off:%d DSP clks :%d  DSP prec:%d  latency :%d\n", 106, 206, value,
        5, latency);
    // The old values have to be read before the writes below, since resetmach64DSP restores from
    // them.
    SaveDSPOnOff = vga_in16(s_ports.dspOnOff);
    SaveDSPConfig = vga_in16(s_ports.dspConfig);
    vga_out16(s_ports.dspOnOff, 206);
    vga_out16(s_ports.dspConfig, static_cast<uint16_t>(value & 0x3FFF));
    DSPSet = 1;
    return latency;
}

void resetmach64DSP()
{
    // Without this test a reset that follows no programming would write the initial zeros into the
    // registers.
    if (!DSPSet)
        return;
    vga_out16(s_ports.dspOnOff, static_cast<uint16_t>(SaveDSPOnOff));
    vga_out16(s_ports.dspConfig, static_cast<uint16_t>(SaveDSPConfig));
}

void resetati15KHz()
{
    resetmach64DSP();
}

// The mode must be freshly set before each call, because the calculations read it back from the
// card. On an external clock card this function leaves 159 in the display field, and a second call
// would be refused for not finding 79.
int setati15KHz(int vdouble, int width, int height)
{
    if (!sup_15Khz_res(width, height))
        return 0;
    if (!vga_hardware_reachable("15.75KHz: MACH64 timing not set"))
        return 0;
    // The ports come from the detection; without it there is nothing to write to.
    if (!s_detected) {
        Log("15.75KHz: MACH64 timing not set: no Mach64 card was detected");
        return 0;
    }
    // Lines per field. The shifts by interlace further down turn it back into full frame lines.
    const int verticalDisplay = height / 2;

    int offset, interlace, disableDoubling, verticalTotal, verticalSyncOffset;
    if (!calc_mach64_height(vdouble, &offset, &interlace, &disableDoubling, &verticalTotal,
                            &verticalSyncOffset))
        return 0;
    int horizontalTotal, horizontalDisplay, horizontalSyncOffset, n, postDivider,
        externalDivider, clock;
    if (!calc_mach64_scanline(&horizontalTotal, &horizontalDisplay, &horizontalSyncOffset, &n,
                              &postDivider, &externalDivider, &clock))
        return 0;
    Log("15.75KHz: Offset:%d ,Interlace:%d ,Dis. Double:%d\n", offset, interlace,
        disableDoubling);

    const uint32_t generalControl = vga_in32(s_ports.genCntl);
    if (AtiProgramClock) {
        if ((ChipType == 5 || ChipType == 6) && (ChipRev & 0x07)) {
            Log("15.75KHz: Programming the DSP\n");
            if (!setmach64DSP(0)) {
                vga_out32(s_ports.genCntl, generalControl);
                return 0;
            }
        } else {
            Log("15.75KHz: Decided NOT to program the DSP\n");
        }
        ProgramClock(n, postDivider, externalDivider);
    }

    Log("15.75KHz: H total %d, H display %d, H sync offset %d\n", horizontalTotal,
        horizontalDisplay, horizontalSyncOffset);
    Log("15.75KHz: V total %d, V display %d, V sync offset %d\n", verticalTotal,
        verticalDisplay, verticalSyncOffset);

    uint32_t v = vga_in32(s_ports.hTotalDisp);
    v = (v & 0xFF00FF00u) | (horizontalTotal & 0xFF) | ((horizontalDisplay & 0xFF) << 16);
    vga_out32(s_ports.hTotalDisp, v);
    v = vga_in32(s_ports.hSyncStrtWid);
    // The sync start counts cells, with center_x moving the picture sideways. The pulse is 12
    // cells wide, or 20 on the doubled line of an external clock card.
    v = (v & 0xFF000000u) | ((horizontalDisplay + horizontalSyncOffset + center_x) & 0xFF) |
        ((AtiProgramClock ? 12u : 20u) << 16) | kNegativeSync;
    vga_out32(s_ports.hSyncStrtWid, v);

    // For height 480 and a total of 262, interlace programs 524 and 479, and a mode without it 262
    // and 239. The displayed count is stored less one here too.
    v = ((verticalTotal << interlace) & 0xFFFF) |
        ((((verticalDisplay << interlace) - 1) & 0xFFFF) << 16);
    vga_out32(s_ports.vTotalDisp, v);
    v = vga_in32(s_ports.vSyncStrtWid);
    v = (v & 0xFF000000u) |
        ((center_y + ((verticalDisplay + verticalSyncOffset) << interlace)) & 0xFFFF) |
        (3u << 16) | kNegativeSync;
    vga_out32(s_ports.vSyncStrtWid, v);

    vga_out32(s_ports.ovrWidLR, vga_in32(s_ports.ovrWidLR) & ~0x00FF00FFu);
    vga_out32(s_ports.ovrWidTB, vga_in32(s_ports.ovrWidTB) & ~0x00FF00FFu);
    v = vga_in32(s_ports.offPitch);
    // The offset takes the top ten bits; the low 22 bits of the register are kept.
    vga_out32(s_ports.offPitch, (v & 0x003FFFFFu) | (static_cast<uint32_t>(offset & 0x3FF) << 22));

    // Built from the value read before programming began. Bit 1 switches interlace and bit 0
    // hardware doubling, and both must agree with the vertical totals just written.
    uint32_t control = generalControl | 0x000F0000u;
    control = interlace ? control | 0x02 : control & ~0x02u;
    if (disableDoubling)
        control &= ~0x01u;
    vga_out32(s_ports.genCntl, control);
    setinterlaceflag(interlace);

    // Selects the clock slot that ProgramClock filled, or the one the ROM names when the clock is
    // external.
    vga_out8(s_ports.clockCntl, static_cast<uint8_t>(CXClk | 0x40));
    return 1;
}
