#pragma once

// Blending of one pixel towards another at each true-colour depth, shared by
// translucent bitmaps and antialiased text. Every function takes the pixels
// in the bitmap's own format and never unpacks them into separate channels:
// channels are blended side by side inside one 32-bit word, which keeps the
// inner loops to a handful of integer operations.

#include <cstdint>

namespace pixelblend {

// Opacity 0..255 as the weights the blenders below take.
inline uint32_t Weight256(uint32_t opacity) { return opacity + (opacity >> 7); }  // 0..256
inline uint32_t Weight32(uint32_t opacity) { return (opacity + 4) >> 3; }         // 0..32

// 24 and 32 bits: four 8-bit channels, whatever their order, blended two at
// a time with 8 bits of headroom between them. weight 0..256.
inline uint32_t Blend8888(uint32_t dst, uint32_t src, uint32_t weight)
{
    const uint32_t keep = 256 - weight;
    const uint32_t lo = ((src & 0x00FF00FF) * weight + (dst & 0x00FF00FF) * keep) >> 8;
    const uint32_t hi = (((src >> 8) & 0x00FF00FF) * weight + ((dst >> 8) & 0x00FF00FF) * keep) >> 8;
    return (lo & 0x00FF00FF) | ((hi & 0x00FF00FF) << 8);
}

// 15 and 16 bits: green always sits between red and blue, so moving it into
// the upper half-word leaves room above every channel for a 5-bit weight.
template <uint32_t Spread>
inline uint32_t BlendSpread(uint32_t dst, uint32_t src, uint32_t weight)
{
    const uint32_t d = (dst | (dst << 16)) & Spread;
    const uint32_t s = (src | (src << 16)) & Spread;
    const uint32_t r = ((s * weight + d * (32 - weight)) >> 5) & Spread;
    return (r | (r >> 16)) & 0xFFFF;
}

// weight 0..32.
inline uint32_t Blend565(uint32_t dst, uint32_t src, uint32_t weight)
{
    return BlendSpread<0x07E0F81F>(dst, src, weight);
}

// weight 0..32.
inline uint32_t Blend555(uint32_t dst, uint32_t src, uint32_t weight)
{
    return BlendSpread<0x03E07C1F>(dst, src, weight);
}

// A 24-bit pixel: three bytes, lowest first, so that a row is an array of
// them.
struct Pixel24 {
    uint8_t bytes[3];

    uint32_t Get() const { return bytes[0] | (bytes[1] << 8) | (static_cast<uint32_t>(bytes[2]) << 16); }
    void Set(uint32_t c)
    {
        bytes[0] = static_cast<uint8_t>(c);
        bytes[1] = static_cast<uint8_t>(c >> 8);
        bytes[2] = static_cast<uint8_t>(c >> 16);
    }
};
static_assert(sizeof(Pixel24) == 3, "a row of 24-bit pixels has no gaps");

// Reading and writing a pixel of any depth as a 32-bit value, so that one
// loop serves them all.
template <typename Pixel>
inline uint32_t Get(const Pixel& p) { return p; }
inline uint32_t Get(const Pixel24& p) { return p.Get(); }

template <typename Pixel>
inline void Set(Pixel& p, uint32_t c) { p = static_cast<Pixel>(c); }
inline void Set(Pixel24& p, uint32_t c) { p.Set(c); }

}  // namespace pixelblend
