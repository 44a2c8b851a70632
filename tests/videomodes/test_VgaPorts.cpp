// The port layer under X refuses everything; a test card behind it sees
// every access in order.
#include "platform/vgaports/vgaports.h"

#include <gtest/gtest.h>

namespace {

using namespace vgaports;

TEST(VgaPorts, UnderXEveryAccessIsRefused)
{
    // Without a fixture, the test itself makes sure that no card is attached.
    vga_attach_test_card(nullptr);
    EXPECT_FALSE(vga_ports_available());
    EXPECT_NE(std::string(vga_unavailable_reason()).find("X"), std::string::npos);

    vga_out8(0x3C2, 0xE3);  // goes nowhere
    // A refused read gives all ones in the width asked for, as the next two reads show for 16 and
    // 32 bits.
    EXPECT_EQ(vga_in8(0x3D5), 0xFF);
    EXPECT_EQ(vga_in16(0x3C4), 0xFFFF);
    EXPECT_EQ(vga_in32(0x46EC), 0xFFFFFFFFu);

    BiosRegs regs;
    regs.eax = 0x4F00;
    std::vector<uint8_t> block(512, 0);
    EXPECT_FALSE(vga_bios_call(regs, &block));
    // Refused calls leave the caller's data as it was: eax keeps the function number and rom its
    // first byte.
    EXPECT_EQ(regs.eax, 0x4F00u);
    uint8_t rom[4] = {1, 2, 3, 4};
    EXPECT_FALSE(vga_read_low_memory(0xC0000, rom, sizeof rom));
    EXPECT_EQ(rom[0], 1);
    EXPECT_FALSE(vga_set_base_mode());
    EXPECT_FALSE(vga_clear_window());
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(vga_set_vesa_mode(VesaDriver::Vesa3, 640, 480, 0, 0, w, h, error));
    EXPECT_EQ(error, vga_unavailable_reason());
}

// Reads are recorded with the value the caller got, after narrowing, so 0x1234 from port 0x3DA
// appears as 0x34. Mode changes and clears go into the same list, with zeros for port, size and
// value.
TEST(VgaPorts, ATestCardRecordsEveryAccessInOrder)
{
    struct Card : VgaTestCard {
        uint32_t Read(int port, int) override { return port == 0x3DA ? 0x1234 : 0x5A; }
    } card;
    vga_attach_test_card(&card);
    EXPECT_TRUE(vga_ports_available());

    vga_out8(0x3C2, 0xE3);
    vga_out16(0x3C4, 0x0F02);
    vga_out32(0xC084, 0x55555555);
    EXPECT_EQ(vga_in8(0x3DA), 0x34);  // a byte read keeps the low byte
    EXPECT_EQ(vga_in32(0x3D5), 0x5Au);
    EXPECT_TRUE(vga_set_base_mode());
    EXPECT_TRUE(vga_clear_window());
    vga_text_mode();
    // The port layer still points at the local card, which is gone when the test returns, so it is
    // detached here.
    vga_attach_test_card(nullptr);

    using K = VgaAccess::Kind;
    const std::vector<VgaAccess> expected = {
        {K::Out, 0x3C2, 1, 0xE3},         {K::Out, 0x3C4, 2, 0x0F02}, {K::Out, 0xC084, 4, 0x55555555},
        {K::In, 0x3DA, 1, 0x34},          {K::In, 0x3D5, 4, 0x5A},    {K::BaseMode, 0, 0, 0},
        {K::ClearWindow, 0, 0, 0},        {K::TextMode, 0, 0, 0},
    };
    EXPECT_EQ(card.accesses, expected);
    // Writes() picks out the three port writes from the eight accesses; reads and mode changes are
    // left out.
    EXPECT_EQ(card.Writes().size(), 3u);
}

}  // namespace
