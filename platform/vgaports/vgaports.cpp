/*
 * Routes port, BIOS, memory and mode calls to the one attached VgaTestCard, or refuses them when
 * there is none. Port calls of the three widths meet in Out and In, which keep the card's access
 * list in call order, and the mode calls without a result from the card go through Record. All of
 * them share s_card, so a card must be attached before its accesses can be seen.
 */
#include "platform/vgaports/vgaports.h"

namespace vgaports {

namespace {

VgaTestCard* s_card = nullptr;

uint32_t AllOnes(int bytes)
{
    // One byte gives (1 << 8) - 1 = 0xFF and two give 0xFFFF; four are answered apart because
    // shifting a 32-bit value by 32 is undefined.
    return bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
}

void Out(int port, int bytes, uint32_t value)
{
    if (!s_card)
        return;
    // Recorded before the card acts, so an overriding Write finds its own access last in the list.
    s_card->accesses.push_back({VgaAccess::Kind::Out, port, bytes, value});
    s_card->Write(port, bytes, value);
}

uint32_t In(int port, int bytes)
{
    if (!s_card)
        return AllOnes(bytes);
    // Cut to the width read, so a card answering 0x1234 to a one-byte read is recorded, and seen
    // by the caller, as 0x34.
    const uint32_t value = s_card->Read(port, bytes) & AllOnes(bytes);
    s_card->accesses.push_back({VgaAccess::Kind::In, port, bytes, value});
    return value;
}

// Callers check s_card first; this dereferences it unconditionally.
void Record(VgaAccess::Kind kind)
{
    s_card->accesses.push_back({kind, 0, 0, 0});
}

}  // namespace

bool vga_ports_available()
{
    return s_card != nullptr;
}

const char* vga_unavailable_reason()
{
    return "the VGA registers and the video BIOS cannot be reached under X, whose server owns "
           "the display hardware";
}

void vga_out8(int port, uint8_t value)
{
    Out(port, 1, value);
}

void vga_out16(int port, uint16_t value)
{
    Out(port, 2, value);
}

void vga_out32(int port, uint32_t value)
{
    Out(port, 4, value);
}

uint8_t vga_in8(int port)
{
    return static_cast<uint8_t>(In(port, 1));
}

uint16_t vga_in16(int port)
{
    return static_cast<uint16_t>(In(port, 2));
}

uint32_t vga_in32(int port)
{
    return In(port, 4);
}

bool vga_bios_call(BiosRegs& regs, std::vector<uint8_t>* block)
{
    // BIOS calls add no entry to accesses by themselves, as VgaAccess has no kind for them.
    return s_card && s_card->BiosCall(regs, block);
}

bool vga_read_low_memory(uint32_t address, uint8_t* out, size_t size)
{
    return s_card && s_card->ReadLowMemory(address, out, size);
}

bool vga_set_base_mode()
{
    if (!s_card)
        return false;
    Record(VgaAccess::Kind::BaseMode);
    return true;
}

bool vga_clear_window()
{
    if (!s_card)
        return false;
    Record(VgaAccess::Kind::ClearWindow);
    return true;
}

bool vga_set_vesa_mode(VesaDriver driver, int width, int height, int virtualWidth,
                       int virtualHeight, int& gotVirtualWidth, int& gotVirtualHeight,
                       std::string& error)
{
    if (!s_card) {
        error = vga_unavailable_reason();
        return false;
    }
    return s_card->SetVesaMode(driver, width, height, virtualWidth, virtualHeight,
                               gotVirtualWidth, gotVirtualHeight, error);
}

void vga_text_mode()
{
    if (s_card)
        Record(VgaAccess::Kind::TextMode);
}

void VgaTestCard::Write(int, int, uint32_t) {}

uint32_t VgaTestCard::Read(int, int bytes)
{
    return AllOnes(bytes);
}

bool VgaTestCard::BiosCall(BiosRegs&, std::vector<uint8_t>*)
{
    return false;
}

bool VgaTestCard::ReadLowMemory(uint32_t, uint8_t*, size_t)
{
    return false;
}

bool VgaTestCard::SetVesaMode(VesaDriver, int, int, int, int, int&, int&, std::string& error)
{
    error = "no VESA driver on this card";
    return false;
}

std::vector<VgaAccess> VgaTestCard::Writes() const
{
    std::vector<VgaAccess> writes;
    for (const VgaAccess& access : accesses)
        if (access.kind == VgaAccess::Kind::Out)
            writes.push_back(access);
    return writes;
}

void vga_attach_test_card(VgaTestCard* card)
{
    // Only the pointer is kept: the card stays the caller's and must be detached before it is
    // destroyed.
    s_card = card;
}

}  // namespace vgaports
