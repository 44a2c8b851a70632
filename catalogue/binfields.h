#pragma once

// The two kinds of value of the binary game-list cache. A text is its bytes
// and one zero byte, with no length; a number is 32-bit signed
// little-endian, whatever the machine, so a cache stays readable wherever it
// was written. The readers tell a value that the file ends inside, so a cache
// cut short is known as such instead of yielding made-up values.
//
// A cache is a few megabytes of small values, written and read in one pass
// each: both sides go through a buffer of their own rather than a stdio call
// per value.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// Reads a file opened by the caller from its current position.
class BinReader {
public:
    explicit BinReader(FILE* file);
    BinReader(const BinReader&) = delete;
    BinReader& operator=(const BinReader&) = delete;

    // The bytes up to the next zero byte, which is consumed; false when the
    // file ends before it.
    bool TakeUntilZero(std::string* text);
    // Exactly size bytes; false when fewer are left.
    bool Take(char* bytes, size_t size);
    bool AtEnd();
    // Bytes consumed so far.
    long Consumed() const { return m_consumed; }

private:
    bool Refill();

    FILE* m_file;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    long m_consumed = 0;
};

// The bytes of text up to its first zero byte, then one zero byte.
void SaveBinString(const std::string& text, BinWriter* out);
bool LoadBinString(std::string* text, BinReader* in);

void SaveBinInt(int value, BinWriter* out);
// False when fewer than four bytes are left; value is then unchanged.
bool LoadBinInt(int* value, BinReader* in);
