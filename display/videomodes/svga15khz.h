#pragma once

// 15.75 kHz SVGA drivers: some SVGA cards can drive an arcade monitor in a
// 640 x 480 VESA mode once their timing is reprogrammed after the mode is
// set. The table holds a driver for cards with the ATI Mach64 chip and a
// generic one that retimes the standard VGA CRT controller, tried in that
// order. Only the VESA branch of the mode selection with a 15.75 kHz
// monitor looks for one.

#include "display/videomodes/vgaregs.h"

#include <string>

struct Svga15KHzDriver {
    std::string name;
    int (*detect)();                  // nonzero when the card is present
    int (*width)(int width);          // the virtual width to ask the VESA mode for
    int (*set)(int vdouble, int width, int height);  // 1, or 0 after a logged reason
    void (*reset)();                  // undoes what set changed
};

extern const Svga15KHzDriver drivers15KHz[2];

// The generic driver's 640 x 480 set: miscellaneous output, CRTC 0x00 to
// 0x09, 0x10 to 0x13, 0x15 and 0x16; and its total adjustments, which start
// at the set's own CRTC 0x00 and 0x06 values.
constexpr int kGeneric15KHzEntries = 17;
extern VgaRegister scr640x480_15KHz[kGeneric15KHzEntries];
extern int tw640x480arc_h;
extern int tw640x480arc_v;

// Nonzero: wait for interlaced frames instead of single retraces.
extern int wait_interlace;

// Clears the interlace flag and the stored driver, then stores the first
// driver whose detect answers nonzero: 1, or 0 when none does.
int getSVGA15KHzdriver(const Svga15KHzDriver** driver);

// 1 for 640 x 480; otherwise logs the size and answers 0.
int sup_15Khz_res(int width, int height);

// Records whether the display is interlaced; interlaced while waiting for
// interlace is asked for turns the vertical-sync waits off.
void setinterlaceflag(int flag);

// Waits for two vertical retraces (a whole interlaced frame) when waiting
// for interlace is asked for and the display is interlaced.
void interlace_sync();

int readCRTC(int index);

// The 10-bit vertical display end, from CRTC 0x12 and the overflow bits.
int getVtEndDisplay();

// The generic driver: present wherever the VGA registers can be reached.
int genericsvga();
int widthgeneric15KHz(int width);
// Line doubling does not matter to it; vdouble is ignored.
int setgeneric15KHz(int vdouble, int width, int height);
void resetgeneric15KHz();
