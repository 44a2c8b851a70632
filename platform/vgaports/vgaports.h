#pragma once

// The VGA card and the video BIOS, as the arcade display modes reach them:
// port input and output, real-mode video BIOS calls, copies out of memory
// below 1 MB (the video ROM), the library's 320 x 200 VGA mode that tweaked
// modes start from, and the 64 KB VGA window.
//
// This program runs under X, where the display hardware belongs to the X
// server. A user program has no port access; taking it as root (ioperm)
// would fight the server over the card and can hang the machine, so this
// layer never asks for it. There is no video BIOS to call either. So every
// call is refused: vga_ports_available() is false, writes go nowhere, reads
// answer all ones as an empty bus does, BIOS calls, memory copies and mode
// sets fail.
//
// A test can attach a card of its own (VgaTestCard). While one is attached
// the layer is available, every access is recorded in order, and the card
// answers reads, BIOS calls, memory copies and mode sets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vgaports {

bool vga_ports_available();
// Why the hardware cannot be reached, for the log.
const char* vga_unavailable_reason();

void vga_out8(int port, uint8_t value);
void vga_out16(int port, uint16_t value);
void vga_out32(int port, uint32_t value);
uint8_t vga_in8(int port);
uint16_t vga_in16(int port);
uint32_t vga_in32(int port);

// The registers of a real-mode interrupt 0x10 call, as the BIOS takes them
// and leaves them.
struct BiosRegs {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

// Calls the video BIOS. A block, when given, is put in conventional memory
// with ES:DI pointing at it and read back after the call, so the BIOS both
// reads and fills it. False when no BIOS could be called (regs unchanged).
bool vga_bios_call(BiosRegs& regs, std::vector<uint8_t>* block = nullptr);

// Copies size bytes from the linear address (below 1 MB) into out. False
// when the memory cannot be read; out is then left as it was.
bool vga_read_low_memory(uint32_t address, uint8_t* out, size_t size);

// The library's 256-colour 320 x 200 VGA mode; the caller has checked the
// colour depth. False when it cannot be set.
bool vga_set_base_mode();

// Zeroes the 64 KB VGA window at 0xA0000 of the mode just set.
bool vga_clear_window();

// The library's VESA drivers, in the order a mode set falls back through.
enum class VesaDriver { Vesa3, Vesa2Linear, Vesa2Banked, Vesa1 };

// Sets a VESA mode through the library at its current colour depth, asking
// for a virtual screen of virtualWidth x virtualHeight (0: the mode's own).
// True with the virtual size obtained; false with the library's reason.
bool vga_set_vesa_mode(VesaDriver driver, int width, int height, int virtualWidth,
                       int virtualHeight, int& gotVirtualWidth, int& gotVirtualHeight,
                       std::string& error);

// Back to text mode after a failed search.
void vga_text_mode();

// One call into the layer, as a test card sees them.
struct VgaAccess {
    enum class Kind { Out, In, BaseMode, ClearWindow, TextMode };
    Kind kind;
    int port;        // Out and In only
    int bytes;       // 1, 2 or 4 (Out and In only)
    uint32_t value;  // written, or answered by the card

    bool operator==(const VgaAccess& other) const
    {
        return kind == other.kind && port == other.port && bytes == other.bytes &&
               value == other.value;
    }
};

// A card simulated by a test. The defaults behave like a plain card with no
// BIOS: reads answer all ones, the base mode and the window clear work,
// everything else fails. Port writes and the base mode, window clear and
// text mode are recorded in accesses; reads are recorded with the value the
// card answered.
class VgaTestCard {
public:
    virtual ~VgaTestCard() = default;

    virtual void Write(int port, int bytes, uint32_t value);
    virtual uint32_t Read(int port, int bytes);
    virtual bool BiosCall(BiosRegs& regs, std::vector<uint8_t>* block);
    virtual bool ReadLowMemory(uint32_t address, uint8_t* out, size_t size);
    virtual bool SetVesaMode(VesaDriver driver, int width, int height, int virtualWidth,
                             int virtualHeight, int& gotVirtualWidth, int& gotVirtualHeight,
                             std::string& error);

    // The port writes alone, in order.
    std::vector<VgaAccess> Writes() const;

    std::vector<VgaAccess> accesses;
};

// Puts a test card behind the layer; null takes it away again.
void vga_attach_test_card(VgaTestCard* card);

}  // namespace vgaports
