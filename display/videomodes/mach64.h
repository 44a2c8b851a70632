#pragma once

// The 15.75 kHz driver for cards with the ATI Mach64 chip: after a 640 x 480
// VESA mode is set it reprograms the chip's CRT controller (interlaced, or
// without line doubling), its clock synthesizer (about 14 MHz) and, on the
// chips that need it, its display FIFO.

// Found by detectati from the card and its video ROM. Frequencies are in
// units of 10 kHz.
extern int ClockType;   // the clock chip, named by mach64ClockTypeTable
extern int CXClk;       // which clock select drives the mode (0 to 3)
extern int RefFreq;
extern int RefDivider;
extern int MinFreq;
extern int MaxFreq;
extern int VRAMMemClk;
extern int ChipID;
extern int ChipRev;
extern int ChipType;
extern int MemSize;
extern int MemType;
extern int AtiProgramClock;  // 1: internal clock synthesizer
extern int DSPSet;           // the display FIFO was reprogrammed (stays set after a reset)
extern int SaveDSPOnOff;
extern int SaveDSPConfig;

extern const char* const mach64ClockTypeTable[7];

// Block I/O (ioType nonzero): base + block index x 4; sparse I/O: (base, or
// 0x2EC when 0) + sparse index x 1024.
int get_mach64_port(int ioType, int ioBase, int sparseIndex, int blockIndex);

int detectati();
int widthati15KHz(int width);
int setati15KHz(int vdouble, int width, int height);
void resetati15KHz();

// The steps of setati15KHz.
int calc_mach64_height(int vdouble, int* offset, int* interlace, int* disableDoubling,
                       int* verticalTotal, int* verticalSyncOffset);
int calc_mach64_scanline(int* horizontalTotal, int* horizontalDisplay,
                         int* horizontalSyncOffset, int* n, int* postDivider,
                         int* externalDivider, int* clock);
// The clock actually obtained for the target (10 kHz units), with the
// synthesizer's N and dividers; 0 when the reference clock is unusable.
int calc_mach64_clock(int target, int* n, int* postDivider, int* externalDivider);
// The FIFO latency, or 0 after a logged reason. The offset added to the
// FIFO value accumulates over calls.
int setmach64DSP(int offsetAddition);
void resetmach64DSP();
