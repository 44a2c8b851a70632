#pragma once

// The two kinds of value of the binary game-list cache. A text is its bytes
// and one zero byte, with no length; a number is 32-bit signed
// little-endian, whatever the machine, so a cache stays readable wherever it
// was written. The readers tell a value that the file ends inside, so a cache
// cut short is known as such instead of yielding made-up values.
//
// A text holds at most kBinTextMost bytes: readers of caches have kept a
// text in a buffer of 1024 bytes with its zero, so a longer one is no
// text of a cache: the reader refuses it without looking for its end, and
// a list holding one gets no cache (see BinTextFits).
//
// A cache is a few megabytes of small values, written and read in one pass
// each: the writer goes through a buffer of its own rather than a stdio call
// per value, and the reader walks the whole file held in memory at once.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

constexpr size_t kBinTextMost = 1023;

// Writes to a file opened by the caller, which closes it after Flush.
class BinWriter {
public:
    explicit BinWriter(FILE* file);
    BinWriter(const BinWriter&) = delete;
    BinWriter& operator=(const BinWriter&) = delete;

    void Put(const char* bytes, size_t size)
    {
        // Most values are a few bytes and fit: one copy, no call.
        if (size <= m_buffer.size() - m_used) {
            std::memcpy(m_buffer.data() + m_used, bytes, size);
            m_used += size;
        } else {
            PutSlow(bytes, size);
        }
    }
    // Hands the buffered bytes to the file; false once the file has refused
    // any byte.
    bool Flush();

private:
    void PutSlow(const char* bytes, size_t size);

    FILE* m_file;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    bool m_ok = true;
};

// Reads the bytes of a whole file, held by the caller for as long as the
// reader lives.
class BinReader {
public:
    BinReader(const char* bytes, size_t size) : m_pos(bytes), m_end(bytes + size) {}
    BinReader(const BinReader&) = delete;
    BinReader& operator=(const BinReader&) = delete;

    // The bytes up to the next zero byte, which is consumed; false when the
    // bytes end before it, or when it does not come within `most` bytes.
    bool TakeUntilZero(std::string* text, size_t most)
    {
        const size_t left = static_cast<size_t>(m_end - m_pos);
        const void* zero = std::memchr(m_pos, '\0', most < left ? most + 1 : left);
        if (!zero)
            return false;
        const char* end = static_cast<const char*>(zero);
        text->assign(m_pos, static_cast<size_t>(end - m_pos));
        m_pos = end + 1;
        return true;
    }
    // Exactly size bytes; false when fewer are left.
    bool Take(char* bytes, size_t size)
    {
        if (size > static_cast<size_t>(m_end - m_pos))
            return false;
        std::memcpy(bytes, m_pos, size);
        m_pos += size;
        return true;
    }
    bool AtEnd() const { return m_pos == m_end; }
    // Bytes left.
    long Remaining() const { return static_cast<long>(m_end - m_pos); }

private:
    const char* m_pos;
    const char* m_end;
};

// The bytes of text up to its first zero byte, then one zero byte.
void SaveBinString(const std::string& text, BinWriter* out);
// False for a text longer than a cache holds, or one the file ends inside.
inline bool LoadBinString(std::string* text, BinReader* in)
{
    return in->TakeUntilZero(text, kBinTextMost);
}
// Whether what SaveBinString writes of the text (up to a zero byte in it)
// is within kBinTextMost bytes, so that LoadBinString reads it back.
bool BinTextFits(const std::string& text);

void SaveBinInt(int value, BinWriter* out);
// False when fewer than four bytes are left; value is then unchanged.
inline bool LoadBinInt(int* value, BinReader* in)
{
    unsigned char bytes[4];
    if (!in->Take(reinterpret_cast<char*>(bytes), sizeof bytes))
        return false;
    const uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    *value = static_cast<int32_t>(bits);
    return true;
}
