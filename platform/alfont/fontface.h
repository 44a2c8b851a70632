#pragma once

// One loaded font file with the glyphs rendered from it, kept per size so
// that text drawn every frame is rasterised only the first time.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace alfont {

// A rendered character: its coverage map (0 = none, 255 = full) and where it
// sits relative to the pen on the top of the line.
struct Glyph {
    int left = 0;     // columns from the pen to the map's first column
    int top = 0;      // rows from the line's top to the map's first row
    int width = 0;
    int height = 0;
    int advance = 0;  // whole pixels the pen moves on
    std::vector<uint8_t> coverage;  // width * height, row by row
};

class FontFace {
public:
    // Null when the bytes are no font FreeType can open.
    static std::unique_ptr<FontFace> Open(FT_Library library, std::vector<uint8_t> file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool SetPixelSize(int size);
    int LineHeight() const { return m_current->ascent + m_current->descent; }
    // The glyph of a character at the current size, rendered on first use.
    const Glyph& GlyphOf(uint32_t code);
    // Drops the FreeType face when the library goes away: nothing more can
    // be rendered, and the face reports itself closed.
    void Close();
    bool IsOpen() const { return m_face != nullptr; }

private:
    struct SizeCache {
        int ascent = 0;
        int descent = 0;
        // Latin-1 covers nearly every text; a flat table keeps its look-up
        // to one index. Rarer characters go to the map.
        std::array<std::unique_ptr<Glyph>, 256> low;
        std::unordered_map<uint32_t, Glyph> high;
    };

    FontFace(std::vector<uint8_t> file, FT_Face face);
    Glyph Render(uint32_t code) const;
    FT_UInt GlyphIndex(uint32_t code) const;

    std::vector<uint8_t> m_file;  // FreeType reads the font from here
    FT_Face m_face;
    std::map<int, SizeCache> m_sizes;
    SizeCache* m_current = nullptr;
};

}  // namespace alfont
