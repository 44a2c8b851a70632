#pragma once

// The VESA branch of the mode selection: asks the video BIOS for its modes,
// scores them against the chosen size and depth, and sets the best one that
// the library's VESA drivers accept. With a 15.75 kHz monitor the size is
// 640 x 480 and a 15.75 kHz SVGA driver must be found first.

// 1 when a mode is set; 0 after a logged reason.
int select_vesa_mode(int width, int height, int depth);
