#pragma once

// Changes to a register set: centring (the sync and blanking recomputed
// around the centring offsets), and the variants that take out line
// doubling or chain-4 addressing. Registers are found by port and index, so
// a set need not have the 21-entry layout; a set that lacks a register the
// change needs is left as it is.

#include "display/videomodes/vgaregs.h"

// Recomputes the horizontal and vertical sync and blanking of the set in
// place from its totals, display ends, retrace starts and the offsets
// center_x and center_y. Null does nothing. Repeating it changes nothing.
void center_mode(VgaRegister* set, int count);

// A set that scans each line once (CRTC 0x09 bit 0 clear) comes back as it
// is; otherwise a copy with the vertical timing halved and double scanning
// off. The copy is static: the next call overwrites it.
VgaRegister* make_scanline_mode(VgaRegister* set, int count);

// Turns chain-4 addressing off in place (CRTC 0x14 0x00, CRTC 0x17 0xE3,
// sequencer 4 0x06) and sets unchained.
void unchain_vga(VgaRegister* set, int count);

// A double-scanned set comes back as an unchained copy without double
// scanning, and ydivide is halved (never below 1); any other set as it is.
// The copy is static: the next call overwrites it.
VgaRegister* make_nondoubled_mode(VgaRegister* set, int count);
