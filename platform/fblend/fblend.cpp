#include "platform/fblend/fblend.h"

#include "platform/fblend/blendpixel.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>

namespace {

// The part of src that lands inside dst's clip rectangle.
struct Span {
    int srcX, srcY, dstX, dstY, w, h;
};

bool ClipToDestination(const BITMAP* src, const BITMAP* dst, int x, int y, Span* span)
{
    const int cl = dst->clip ? dst->cl : 0;
    const int ct = dst->clip ? dst->ct : 0;
    const int cr = dst->clip ? dst->cr : dst->w;
    const int cb = dst->clip ? dst->cb : dst->h;
    const int left = std::max(x, cl);
    const int top = std::max(y, ct);
    // Reckoned wide: a bitmap may be placed anywhere, however far off.
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + src->w, cr));
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + src->h, cb));
    if (left >= right || top >= bottom)
        return false;
    *span = {left - x, top - y, left, top, right - left, bottom - top};
    return true;
}

// Rows are fetched through the bank functions so that any Allegro bitmap
// works; on the linear bitmaps of this platform the read and the write
// address of a row are the same, so blending reads from where it writes.
template <typename Pixel, uint32_t (*Blend)(uint32_t, uint32_t, uint32_t)>
void BlendRows(BITMAP* src, BITMAP* dst, const Span& s, uint32_t weight)
{
    for (int row = 0; row < s.h; ++row) {
        auto* from = reinterpret_cast<const Pixel*>(bmp_read_line(src, s.srcY + row)) + s.srcX;
        auto* to = reinterpret_cast<Pixel*>(bmp_write_line(dst, s.dstY + row)) + s.dstX;
        for (int i = 0; i < s.w; ++i)
            pixelblend::Set(to[i], Blend(pixelblend::Get(to[i]), pixelblend::Get(from[i]), weight));
    }
    bmp_unwrite_line(src);
    bmp_unwrite_line(dst);
}

}  // namespace

void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int fact)
{
    if (!src || !dst || fact <= 0)
        return;
    const int depth = bitmap_color_depth(dst);
    if (bitmap_color_depth(src) != depth) {
        // blit converts between depths; blending then works on like pixels.
        BITMAP* converted = create_bitmap_ex(depth, src->w, src->h);
        if (!converted)
            return;
        blit(src, converted, 0, 0, 0, 0, src->w, src->h);
        fblend_trans(converted, dst, x, y, fact);
        destroy_bitmap(converted);
        return;
    }
    if (fact >= 255 || (depth == 8 && fact >= 128)) {
        blit(src, dst, 0, 0, x, y, src->w, src->h);
        return;
    }
    Span span;
    if (depth == 8 || !ClipToDestination(src, dst, x, y, &span))
        return;

    acquire_bitmap(dst);
    using namespace pixelblend;
    switch (depth) {
    case 15:
        BlendRows<uint16_t, Blend555>(src, dst, span, Weight32(fact));
        break;
    case 16:
        BlendRows<uint16_t, Blend565>(src, dst, span, Weight32(fact));
        break;
    case 24:
        BlendRows<Pixel24, Blend8888>(src, dst, span, Weight256(fact));
        break;
    case 32:
        BlendRows<uint32_t, Blend8888>(src, dst, span, Weight256(fact));
        break;
    }
    release_bitmap(dst);
}
