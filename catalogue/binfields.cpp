#include "catalogue/binfields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

BinWriter::BinWriter(FILE* file) : m_file(file), m_buffer(kBufferSize) {}

void BinWriter::PutSlow(const char* bytes, size_t size)
{
    while (size > 0) {
        if (m_used == m_buffer.size())
            Flush();
        size_t part = std::min(size, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes, part);
        m_used += part;
        bytes += part;
        size -= part;
    }
}

bool BinWriter::Flush()
{
    if (m_used > 0 && std::fwrite(m_buffer.data(), 1, m_used, m_file) != m_used)
        m_ok = false;
    m_used = 0;
    return m_ok;
}

BinReader::BinReader(FILE* file) : m_file(file), m_buffer(kBufferSize) {}

bool BinReader::Refill()
{
    m_pos = 0;
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    return m_end > 0;
}

bool BinReader::TakeUntilZero(std::string* text)
{
    text->clear();
    for (;;) {
        if (m_pos == m_end && !Refill())
            return false;
        const char* start = m_buffer.data() + m_pos;
        size_t available = m_end - m_pos;
        const void* zero = std::memchr(start, '\0', available);
        size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - start) : available;
        text->append(start, length);
        size_t taken = zero ? length + 1 : length;
        m_pos += taken;
        m_consumed += static_cast<long>(taken);
        if (zero)
            return true;
    }
}

bool BinReader::Take(char* bytes, size_t size)
{
    while (size > 0) {
        if (m_pos == m_end && !Refill())
            return false;
        size_t part = std::min(size, m_end - m_pos);
        std::memcpy(bytes, m_buffer.data() + m_pos, part);
        m_pos += part;
        m_consumed += static_cast<long>(part);
        bytes += part;
        size -= part;
    }
    return true;
}

bool BinReader::AtEnd()
{
    return m_pos == m_end && !Refill();
}

void SaveBinString(const std::string& text, BinWriter* out)
{
    // A zero byte ends a text: one inside it is written only up to there, so
    // that its remainder cannot be read back as the next value.
    size_t length = text.find('\0');
    out->Put(text.data(), length == std::string::npos ? text.size() : length);
    out->Put("", 1);
}

bool LoadBinString(std::string* text, BinReader* in)
{
    return in->TakeUntilZero(text);
}

void SaveBinInt(int value, BinWriter* out)
{
    uint32_t bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 24)};
    out->Put(bytes, sizeof bytes);
}

bool LoadBinInt(int* value, BinReader* in)
{
    unsigned char bytes[4];
    if (!in->Take(reinterpret_cast<char*>(bytes), sizeof bytes))
        return false;
    uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    *value = static_cast<int32_t>(bits);
    return true;
}
