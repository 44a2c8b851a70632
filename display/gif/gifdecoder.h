#pragma once

// GIF's variable-length LZW decoding into an 8-bit bitmap.

#include "display/gif/gifbytes.h"
#include "display/gif/gifrows.h"

#include <allegro.h>

#include <cstdint>
#include <vector>

namespace gif {

// Stores decoded pixels in the image's row order. With a transparent index
// t other than 0, values 0 and t trade places, so that the transparent
// pixels take index 0, the library's mask colour for 8-bit bitmaps.
class PixelStore {
public:
    PixelStore(BITMAP* image, bool interlaced, int transparent)
        : m_image(image), m_rows(image->h, interlaced), m_transparent(transparent)
    {
    }

    bool Full() const { return m_rows.Done(); }

    void draw_lzw_pixel(int value)
    {
        if (m_rows.Done())
            return;
        if (m_transparent != 0) {
            if (value == 0)
                value = m_transparent;
            else if (value == m_transparent)
                value = 0;
        }
        m_image->line[m_rows.Row()][m_column] = static_cast<uint8_t>(value);
        if (++m_column == m_image->w) {
            m_column = 0;
            m_rows.Advance();
        }
    }

private:
    BITMAP* m_image;
    RowOrder m_rows;
    int m_transparent;
    int m_column = 0;
};

// The string table: each code above the roots is a prefix code plus one
// byte. The stack holds one expanded string, last byte first.
struct LzwTable {
    std::vector<uint16_t> prefix;
    std::vector<uint8_t> suffix;
    std::vector<uint8_t> stack;
};

// A cleared table of 1 << bits entries; GIF codes have at most 12 bits.
LzwTable create_lzw_table(int bits);

enum class DecodeResult {
    Complete,   // end code, or every pixel drawn
    DataEnded,  // the sub-blocks ended first
    BadCode,    // a code that the table cannot hold yet: decoding stopped
};

// Decodes codes from the sub-blocks until the end code, the last pixel or a
// fault. minCodeSize must be 1 to 11, so that every code fits 12 bits.
DecodeResult DecodeImageData(LzwTable& table, SubBlocks& data, int minCodeSize, PixelStore& out);

}  // namespace gif
