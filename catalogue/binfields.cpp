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

void SaveBinString(const std::string& text, BinWriter* out)
{
    // A zero byte ends a text: one inside it is written only up to there, so
    // that its remainder cannot be read back as the next value.
    size_t length = text.find('\0');
    out->Put(text.data(), length == std::string::npos ? text.size() : length);
    out->Put("", 1);
}

bool BinTextFits(const std::string& text)
{
    return text.size() <= kBinTextMost || text.find('\0') <= kBinTextMost;
}

void SaveBinInt(int value, BinWriter* out)
{
    uint32_t bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 24)};
    out->Put(bytes, sizeof bytes);
}
