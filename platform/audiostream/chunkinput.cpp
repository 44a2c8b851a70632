#include "platform/audiostream/chunkinput.h"

#include <algorithm>
#include <cstring>

void ChunkInput::Append(const unsigned char* data, size_t size)
{
    // Bytes already read are dropped before new ones come, so a song of any
    // length holds no more than about two chunks here.
    if (!m_keep) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_read));
        m_read = 0;
    }
    if (data && size > 0)
        m_bytes.insert(m_bytes.end(), data, data + size);
}

size_t ChunkInput::Read(unsigned char* dst, size_t max)
{
    size_t count = std::min(max, Available());
    if (count > 0)
        std::memcpy(dst, m_bytes.data() + m_read, count);
    m_read += count;
    return count;
}
