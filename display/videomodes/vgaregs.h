#pragma once

// VGA register sets and their writer. A set is a list of (port, index,
// value) entries written in order; the tweaked modes are such sets, and the
// selector retimes them in place before writing them.

#include <cstdint>

// Standard VGA ports.
constexpr int kMiscOutputPort = 0x3C2;   // clock select in bits 2 and 3, sync polarities
constexpr int kVideoEnablePort = 0x3C3;  // video subsystem enable
constexpr int kSequencerPort = 0x3C4;    // index; data at + 1
constexpr int kAttributePort = 0x3C0;    // index and data on one port
constexpr int kCrtcPort = 0x3D4;         // index; data at + 1
constexpr int kInputStatus1Port = 0x3DA; // reading it resets the attribute flip-flop

struct VgaRegister {
    int32_t port;
    uint8_t index;
    uint8_t value;
};

// Writes one register as its port wants it.
void outReg(VgaRegister r);

// Lifts the write protection of CRTC 0x00 to 0x07, then writes the first
// count entries in order. The sets' own CRTC 0x11 puts the protection back.
void outRegArray(const VgaRegister* set, int count);

// The CRTC unlock alone.
void readyVgaRegs();

// The entry of a set for a register (index 0 for the miscellaneous output),
// or null when the set has none.
VgaRegister* find_register(VgaRegister* set, int count, int port, int index);
