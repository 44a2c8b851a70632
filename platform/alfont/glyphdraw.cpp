#include "platform/alfont/glyphdraw.h"

#include "platform/fblend/blendpixel.h"

#include <allegro.h>

#include <algorithm>

namespace alfont {

namespace {

// Runs put(pixel, coverage) over every pixel of the glyph inside the clip box
// that the glyph covers at all.
template <typename Pixel, typename Put>
void Paint(BITMAP* bmp, const Glyph& glyph, int gx, int gy, const ClipBox& clip, Put put)
{
    const int left = std::max(gx, clip.left);
    const int right = std::min(gx + glyph.width, clip.right);
    const int top = std::max(gy, clip.top);
    const int bottom = std::min(gy + glyph.height, clip.bottom);
    if (left >= right || top >= bottom)
        return;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(y - gy) * glyph.width + (left - gx);
        // On this platform's linear bitmaps the write address of a row is
        // also where it is read, which blending needs.
        Pixel* row = reinterpret_cast<Pixel*>(bmp_write_line(bmp, y)) + left;
        for (int i = 0; i < right - left; ++i) {
            if (coverage[i])
                put(row[i], coverage[i]);
        }
    }
    bmp_unwrite_line(bmp);
}

// Edge pixels mix the ink with what lies beneath, except over the mask
// colour: that marks a hole a later masked blit leaves out (rotated text is
// drawn that way), and a mixture with it would show as a coloured fringe.
// Those pixels take the ink or stay a hole.
template <typename Pixel, uint32_t (*Blend)(uint32_t, uint32_t, uint32_t), uint32_t (*Weight)(uint32_t)>
void PaintBlended(BITMAP* bmp, const Glyph& glyph, int gx, int gy, const ClipBox& clip, const Ink& ink)
{
    Paint<Pixel>(bmp, glyph, gx, gy, clip, [&ink](Pixel& p, uint8_t coverage) {
        const uint32_t under = pixelblend::Get(p);
        if (coverage == 255 || (under == ink.mask && coverage >= 128))
            pixelblend::Set(p, ink.color);
        else if (under != ink.mask)
            pixelblend::Set(p, Blend(under, ink.color, Weight(coverage)));
    });
}

}  // namespace

void DrawGlyph(BITMAP* bmp, const Glyph& glyph, int penX, int lineTop, const ClipBox& clip, const Ink& ink)
{
    const int gx = penX + glyph.left;
    const int gy = lineTop + glyph.top;
    using namespace pixelblend;
    switch (ink.depth) {
    case 8:
        // A palette has no colour between the ink and the pixel beneath:
        // the pixels at least half covered take the ink.
        Paint<uint8_t>(bmp, glyph, gx, gy, clip, [&ink](uint8_t& p, uint8_t coverage) {
            if (coverage >= 128)
                p = static_cast<uint8_t>(ink.color);
        });
        break;
    case 15:
        PaintBlended<uint16_t, Blend555, Weight32>(bmp, glyph, gx, gy, clip, ink);
        break;
    case 16:
        PaintBlended<uint16_t, Blend565, Weight32>(bmp, glyph, gx, gy, clip, ink);
        break;
    case 24:
        PaintBlended<Pixel24, Blend8888, Weight256>(bmp, glyph, gx, gy, clip, ink);
        break;
    case 32:
        PaintBlended<uint32_t, Blend8888, Weight256>(bmp, glyph, gx, gy, clip, ink);
        break;
    }
}

}  // namespace alfont
