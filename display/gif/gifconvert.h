#pragma once

// Colour depth changes between the GIF module's 8-bit images and the
// library's bitmaps.

#include <allegro.h>

namespace gif {

// The depth at which the library loads an 8-bit image: the current colour
// depth when the colour conversion expands 8-bit images to it, else 8.
int LoadDepth();

// The image at the load depth; the 8-bit image is consumed. A masked image
// keeps index 0 transparent: at other depths those pixels take the mask
// colour (red 255, green 0, blue 255). None when no bitmap can be made.
BITMAP* ToLoadDepth(BITMAP* image8, const RGB* palette, bool masked);

// A new 8-bit copy of a bitmap of another depth, each colour matched to the
// nearest palette entry; none when it cannot be made.
BITMAP* To8Bit(BITMAP* bmp, const RGB* palette);

}  // namespace gif
