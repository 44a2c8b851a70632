#pragma once

// GIF's variable-length LZW decoding into an 8-bit bitmap.

#include "display/gif/gifbytes.h"
#include "display/gif/gifrows.h"

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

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
        uint8_t pixel = static_cast<uint8_t>(value);
        m_image->line[m_rows.Row()][m_column] = m_transparent == 0 ? pixel : Swapped(pixel);
        if (++m_column == m_image->w) {
            m_column = 0;
            m_rows.Advance();
        }
    }

    // The pixels of one code's string, in order; those past the last row
    // are dropped.
    void DrawRun(const uint8_t* pixels, size_t count)
    {
        // A string rarely crosses a row: it goes in as one copy, or a few.
        while (count > 0 && !m_rows.Done()) {
            const size_t room = static_cast<size_t>(m_image->w - m_column);
            const size_t part = count < room ? count : room;
            uint8_t* row = m_image->line[m_rows.Row()] + m_column;
            if (m_transparent == 0 && part > 16) {
                std::memcpy(row, pixels, part);
            } else if (m_transparent == 0) {
                // Most strings are a few bytes: a call would cost more.
                for (size_t i = 0; i < part; ++i)
                    row[i] = pixels[i];
            } else {
                for (size_t i = 0; i < part; ++i)
                    row[i] = Swapped(pixels[i]);
            }
            pixels += part;
            count -= part;
            m_column += static_cast<int>(part);
            if (m_column == m_image->w) {
                m_column = 0;
                m_rows.Advance();
            }
        }
    }

private:
    uint8_t Swapped(uint8_t value) const
    {
        if (value == 0)
            return static_cast<uint8_t>(m_transparent);
        return value == m_transparent ? 0 : value;
    }

    BITMAP* m_image;
    RowOrder m_rows;
    int m_transparent;
    int m_column = 0;
};

// The string table: each code above the roots is a prefix code plus one
// byte, and the length of its whole string. The stack holds one expanded
// string, first byte first. An entry is always written before it is read
// (a code is read only once defined), so the arrays start uninitialised
// and a table costs a small image nothing to make.
struct LzwTable {
    size_t size = 0;
    std::unique_ptr<uint16_t[]> prefix;
    std::unique_ptr<uint8_t[]> suffix;
    std::unique_ptr<uint16_t[]> length;
    std::unique_ptr<uint8_t[]> stack;
};

// A table of 1 << bits entries; GIF codes have at most 12 bits.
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
