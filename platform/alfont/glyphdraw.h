#pragma once

// Putting rendered glyphs onto an Allegro bitmap at any of its depths.

#include "platform/alfont/fontface.h"

#include <cstdint>

struct BITMAP;

namespace alfont {

// Pixels outside this box are never touched; right and bottom lie one past.
struct ClipBox {
    int left, top, right, bottom;
};

// The text colour as a pixel of the bitmap, with the bitmap's depth and mask
// colour, looked up once per text rather than once per glyph.
struct Ink {
    int depth;
    uint32_t color;
    uint32_t mask;
};

// Draws the glyph with its pen position at (penX, lineTop). The caller holds
// the bitmap acquired.
void DrawGlyph(BITMAP* bmp, const Glyph& glyph, int penX, int lineTop, const ClipBox& clip, const Ink& ink);

}  // namespace alfont
