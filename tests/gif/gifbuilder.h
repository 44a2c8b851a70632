#pragma once

// Hand-made GIF files for the tests: every block is written as asked, so
// that valid, unusual and broken files can be put together byte by byte.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace giftest {

using Bytes = std::vector<uint8_t>;

// The colour of entry i in the tables the builder writes by default.
inline uint8_t Red(int i) { return static_cast<uint8_t>(i * 4); }
inline uint8_t Green(int i) { return static_cast<uint8_t>(255 - i); }
inline uint8_t Blue(int i) { return static_cast<uint8_t>((i * 37) & 0xFF); }

class GifBuilder {
public:
    // Signature and logical screen descriptor; a global table of
    // 2^tableBits entries, none when tableBits is 0.
    GifBuilder& Header(int width, int height, int tableBits, int background = 0)
    {
        Put("GIF89a");
        Word(width);
        Word(height);
        m_bytes.push_back(static_cast<uint8_t>(tableBits ? 0x80 | 0x70 | (tableBits - 1) : 0x70));
        m_bytes.push_back(static_cast<uint8_t>(background));
        m_bytes.push_back(0);
        if (tableBits)
            Table(1 << tableBits);
        return *this;
    }

    GifBuilder& Table(int entries, int offset = 0)
    {
        for (int i = 0; i < entries; ++i) {
            m_bytes.push_back(Red(i + offset));
            m_bytes.push_back(Green(i + offset));
            m_bytes.push_back(Blue(i + offset));
        }
        return *this;
    }

    GifBuilder& Control(bool transparency, int transparent, int delay = 0, int disposal = 0)
    {
        Raw({0x21, 0xF9, 4, static_cast<uint8_t>((disposal << 2) | (transparency ? 1 : 0)),
             static_cast<uint8_t>(delay & 0xFF), static_cast<uint8_t>(delay >> 8),
             static_cast<uint8_t>(transparent), 0});
        return *this;
    }

    GifBuilder& Comment(const Bytes& text)
    {
        Raw({0x21, 0xFE});
        SubBlocks(text, 255);
        return *this;
    }

    // An image descriptor; a local table of 2^localBits entries (colours
    // offset by 100 so they differ from the global ones), none when 0.
    GifBuilder& Descriptor(int left, int top, int width, int height, bool interlaced = false, int localBits = 0)
    {
        m_bytes.push_back(0x2C);
        Word(left);
        Word(top);
        Word(width);
        Word(height);
        m_bytes.push_back(static_cast<uint8_t>((interlaced ? 0x40 : 0) | (localBits ? 0x80 | (localBits - 1) : 0)));
        if (localBits)
            Table(1 << localBits, 100);
        return *this;
    }

    // The code size and codes of the given widths in sub-blocks of
    // blockSize bytes, then the terminator unless terminate is false.
    GifBuilder& Codes(int minCodeSize, const std::vector<std::pair<int, int>>& codes, int blockSize = 255,
                      bool terminate = true)
    {
        m_bytes.push_back(static_cast<uint8_t>(minCodeSize));
        Bytes packed;
        uint32_t accumulator = 0;
        int bits = 0;
        for (auto [code, width] : codes) {
            accumulator |= static_cast<uint32_t>(code) << bits;
            bits += width;
            while (bits >= 8) {
                packed.push_back(static_cast<uint8_t>(accumulator));
                accumulator >>= 8;
                bits -= 8;
            }
        }
        if (bits > 0)
            packed.push_back(static_cast<uint8_t>(accumulator));
        SubBlocks(packed, blockSize, terminate);
        return *this;
    }

    // Pixels (in file order) as root codes only, with a clear code before
    // the table would widen the codes, then the end code.
    GifBuilder& Pixels(int minCodeSize, const std::vector<int>& pixels, int blockSize = 255)
    {
        return Codes(minCodeSize, PixelCodes(minCodeSize, pixels), blockSize);
    }

    static std::vector<std::pair<int, int>> PixelCodes(int minCodeSize, const std::vector<int>& pixels)
    {
        const int clear = 1 << minCodeSize;
        const int width = minCodeSize + 1;
        const size_t perClear = static_cast<size_t>(clear - 2);
        std::vector<std::pair<int, int>> codes;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (i % perClear == 0)
                codes.push_back({clear, width});
            codes.push_back({pixels[i], width});
        }
        codes.push_back({clear + 1, width});
        return codes;
    }

    GifBuilder& Trailer() { return Raw({0x3B}); }

    GifBuilder& Raw(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const Bytes& bytes() const { return m_bytes; }

private:
    void Put(const char* text)
    {
        while (*text)
            m_bytes.push_back(static_cast<uint8_t>(*text++));
    }

    void Word(int value)
    {
        m_bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        m_bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }

    void SubBlocks(const Bytes& data, int blockSize, bool terminate = true)
    {
        for (size_t pos = 0; pos < data.size(); pos += blockSize) {
            size_t n = std::min(data.size() - pos, static_cast<size_t>(blockSize));
            m_bytes.push_back(static_cast<uint8_t>(n));
            m_bytes.insert(m_bytes.end(), data.begin() + pos, data.begin() + pos + n);
        }
        if (terminate)
            m_bytes.push_back(0);
    }

    Bytes m_bytes;
};

}  // namespace giftest
