/*
 * Turns a font file held in memory into coverage maps of single characters. SetPixelSize sets
 * FreeType's size and points m_current at the cache for it; GlyphOf looks there and calls Render
 * only for a code not yet cached. m_current is null until a size has been set, so Open sets one
 * before it hands out a font.
 */
#include "platform/alfont/fontface.h"

#include <cstdlib>

namespace alfont {

namespace {

// 26.6 fixed point to whole pixels.
int RoundUp(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
// Rounds to the nearest pixel: 7.5 pixels is 480, and (480 + 32) >> 6 gives 8.
int Round(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// FreeType rows may run bottom-up (negative pitch); row 0 is always the top.
const uint8_t* Row(const FT_Bitmap& bm, unsigned row)
{
    const int step = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    // In a bottom-up bitmap of 10 rows, row 0 is the tenth stored.
    const unsigned fromStart = bm.pitch < 0 ? bm.rows - 1 - row : row;
    return bm.buffer + static_cast<size_t>(fromStart) * step;
}

void CopyCoverage(const FT_Bitmap& bm, std::vector<uint8_t>* coverage)
{
    coverage->resize(static_cast<size_t>(bm.width) * bm.rows);
    uint8_t* out = coverage->data();
    for (unsigned y = 0; y < bm.rows; ++y) {
        const uint8_t* in = Row(bm, y);
        for (unsigned x = 0; x < bm.width; ++x) {
            // One bit per pixel, leftmost in the high bit: x = 10 is mask 0x20 of byte 1. Grey
            // maps with fewer levels are stretched to 0..255, so level 2 of 4 becomes 170.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                *out++ = (in[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bm.num_grays == 256)
                *out++ = in[x];
            else
                *out++ = static_cast<uint8_t>(in[x] * 255 / (bm.num_grays - 1));
        }
    }
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, std::vector<uint8_t> file)
{
    FT_Face face = nullptr;
    if (file.empty() || FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face) != 0)
        return nullptr;
    // Fonts without a Unicode map (symbol fonts) still map their own codes.
    if (!face->charmap && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    // FreeType keeps reading from the vector's buffer; moving the vector hands over that same
    // buffer, so the face's pointer stays valid, where a copy would break it.
    std::unique_ptr<FontFace> font(new FontFace(std::move(file), face));
    if (!font->SetPixelSize(16))
        return nullptr;
    return font;
}

FontFace::FontFace(std::vector<uint8_t> file, FT_Face face) : m_file(std::move(file)), m_face(face) {}

// The body runs before the members are destroyed, so the face is closed while m_file still holds
// its bytes.
FontFace::~FontFace() { Close(); }

void FontFace::Close()
{
    if (m_face)
        FT_Done_Face(m_face);
    m_face = nullptr;
}

bool FontFace::SetPixelSize(int size)
{
    if (!m_face || size < 1)
        return false;
    if (FT_IS_SCALABLE(m_face)) {
        if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size)) != 0)
            return false;
    } else {
        // A font of fixed sizes: the strike nearest to the size asked for.
        if (m_face->num_fixed_sizes < 1)
            return false;
        // A tie keeps the earlier strike: asked for 12 with heights 10 and 14, it picks 10.
        int best = 0;
        for (int i = 1; i < m_face->num_fixed_sizes; ++i) {
            if (std::abs(m_face->available_sizes[i].height - size) < std::abs(m_face->available_sizes[best].height - size))
                best = i;
        }
        if (FT_Select_Size(m_face, best) != 0)
            return false;
    }
    // Keyed by the size asked for, even when a strike of another height was chosen. Map elements
    // stay put, so m_current survives the adding of other sizes.
    SizeCache& cache = m_sizes[size];
    const FT_Size_Metrics& metrics = m_face->size->metrics;
    cache.ascent = RoundUp(metrics.ascender);
    // The descender is negative below the baseline: -200 becomes 200, which rounds up to 4 pixels.
    cache.descent = RoundUp(-metrics.descender);
    // A font that declares no vertical extent would clip all its text.
    if (cache.ascent + cache.descent <= 0) {
        cache.ascent = size;
        cache.descent = 0;
    }
    m_current = &cache;
    return true;
}

FT_UInt FontFace::GlyphIndex(uint32_t code) const
{
    FT_UInt index = FT_Get_Char_Index(m_face, code);
    // Symbol fonts put their characters in the private area from 0xF000.
    if (index == 0 && m_face->charmap && m_face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
        index = FT_Get_Char_Index(m_face, 0xF000 | code);
    // Index 0 is the font's missing-character glyph, which is then rendered like any other.
    return index;
}

Glyph FontFace::Render(uint32_t code) const
{
    Glyph glyph;
    // A failed load gives an empty glyph with no advance, and GlyphOf caches that too.
    if (!m_face || FT_Load_Glyph(m_face, GlyphIndex(code), FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_GlyphSlot slot = m_face->glyph;
    glyph.advance = Round(slot->advance.x);
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO)
        return glyph;  // colour bitmaps: the advance, but no ink
    glyph.left = slot->bitmap_left;
    // bitmap_top counts up from the baseline, glyph.top down from the line's top: ascent 12 and
    // bitmap_top 9 give 3.
    glyph.top = m_current->ascent - slot->bitmap_top;
    glyph.width = static_cast<int>(bm.width);
    glyph.height = static_cast<int>(bm.rows);
    // Copied because the next FT_Load_Glyph reuses the slot's bitmap.
    CopyCoverage(bm, &glyph.coverage);
    return glyph;
}

const Glyph& FontFace::GlyphOf(uint32_t code)
{
    if (code < m_current->low.size()) {
        std::unique_ptr<Glyph>& slot = m_current->low[code];
        if (!slot)
            slot = std::make_unique<Glyph>(Render(code));
        return *slot;
    }
    auto found = m_current->high.find(code);
    if (found == m_current->high.end())
        found = m_current->high.emplace(code, Render(code)).first;
    return found->second;
}

}  // namespace alfont
