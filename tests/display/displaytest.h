#pragma once

// Shared pieces of the display tests: a scratch start directory, a back
// buffer of a chosen size and depth, and pixel reading as 0xRRGGBB.

#include "display/screen.h"
#include "tests/support/tempdir.h"

#include <allegro.h>

#include <string>

namespace displaytest {

// Replaces the Screen's back buffer by a cleared one; the colour depth
// becomes the library's current depth, as Screen::Initialize leaves it.
inline BITMAP* UseBackBuffer(int width, int height, int depth)
{
    set_color_depth(depth);
    Screen* display = Screen::Instance();
    display->Cleanup(true);
    display->BackBuffer = create_bitmap(width, height);
    clear_to_color(display->BackBuffer, makecol(0, 0, 0));
    return display->BackBuffer;
}

inline BITMAP* SolidBitmap(int width, int height, int r, int g, int b)
{
    BITMAP* bmp = create_bitmap(width, height);
    clear_to_color(bmp, makecol(r, g, b));
    return bmp;
}

inline int Rgb(BITMAP* bmp, int x, int y)
{
    const int depth = bitmap_color_depth(bmp);
    const int c = getpixel(bmp, x, y);
    return (getr_depth(depth, c) << 16) | (getg_depth(depth, c) << 8) | getb_depth(depth, c);
}

inline bool SameImage(BITMAP* a, BITMAP* b)
{
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return false;
    return true;
}

}  // namespace displaytest
