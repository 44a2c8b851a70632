#pragma once

// Byte sources of the GIF module. A whole file is in memory (mapped or
// read), so every read is checked against the end of the data and a
// cut-off file can never be read past.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <allegro.h>

namespace gif {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    // The next byte, or -1 at the end of the data.
    int Get() { return m_pos < m_size ? m_data[m_pos++] : -1; }

    // Up to max bytes in place, consumed: their count, 0 at the end.
    size_t Span(size_t max, const uint8_t** bytes)
    {
        const size_t count = max < m_size - m_pos ? max : m_size - m_pos;
        *bytes = m_data + m_pos;
        m_pos += count;
        return count;
    }

    // A 16-bit little-endian number, or -1 when the data ends first.
    int Word()
    {
        int lo = Get();
        int hi = Get();
        return (lo < 0 || hi < 0) ? -1 : lo | (hi << 8);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The data sub-blocks that follow an extension label or the LZW code size:
// a length byte, that many bytes, and so on up to a zero length.
class SubBlocks {
public:
    explicit SubBlocks(ByteReader& in) : m_in(in) {}

    // The next data byte, or -1 once the terminator or the end of the data
    // has been reached.
    int Next()
    {
        while (m_left == 0) {
            if (m_finished)
                return -1;
            int length = m_in.Get();
            if (length <= 0) {
                m_finished = true;
                return -1;
            }
            m_left = length;
        }
        int c = m_in.Get();
        if (c < 0) {
            m_finished = true;
            m_left = 0;
            return -1;
        }
        --m_left;
        return c;
    }

    // The rest of the current sub-block in place, or the next one's, all
    // consumed: the count of bytes, 0 once the terminator or the end of the
    // data has been reached.
    size_t NextRun(const uint8_t** bytes)
    {
        while (m_left == 0) {
            if (m_finished)
                return 0;
            int length = m_in.Get();
            if (length <= 0) {
                m_finished = true;
                return 0;
            }
            m_left = length;
        }
        const size_t count = m_in.Span(static_cast<size_t>(m_left), bytes);
        if (count == 0) {
            m_finished = true;
            m_left = 0;
            return 0;
        }
        m_left -= static_cast<int>(count);
        return count;
    }

    // Leaves the reader just after the terminator, so that bytes inside
    // unread sub-blocks are never taken for block introducers.
    void SkipRest()
    {
        while (Next() >= 0) {
        }
    }

private:
    ByteReader& m_in;
    int m_left = 0;
    bool m_finished = false;
};

// Up to size bytes of an open packed file.
std::vector<uint8_t> ReadPackFile(PACKFILE* file, long size);

// Creates the file and writes the bytes; false on any failure.
bool WriteHostFile(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace gif
