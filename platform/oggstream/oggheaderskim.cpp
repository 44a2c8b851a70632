#include "platform/oggstream/oggheaderskim.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kPageHeader = 27;
constexpr unsigned char kContinued = 0x01;
// The comment header in its shortest form: type, "vorbis", a vendor of no
// bytes, no comments, the framing bit; the rest of its segment is ignored.
constexpr unsigned char kEmptyComment[] = {3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr size_t kSegment = 255;

uint32_t PageCrc(const unsigned char* page, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) & 0xff) ^ page[i]];
    return crc;
}

class Reader {
public:
    Reader(const OggPageSource& source, size_t limit) : m_source(source), m_left(limit) {}

    // Exactly count bytes appended to out, or false (what came is appended).
    bool Read(std::vector<unsigned char>* out, size_t count)
    {
        if (count > m_left)
            return false;
        const size_t start = out->size();
        out->resize(start + count);
        size_t got = 0;
        while (got < count) {
            const size_t now = m_source.read(out->data() + start + got, count - got);
            if (now == 0)
                break;
            got += now;
        }
        out->resize(start + got);
        m_left -= got;
        return got == count;
    }

    bool Skip(size_t count)
    {
        if (count > m_left)
            return false;
        if (m_source.skip && m_source.skip(count)) {
            m_left -= count;
            return true;
        }
        std::vector<unsigned char> dropped;
        return Read(&dropped, count);
    }

private:
    const OggPageSource& m_source;
    size_t m_left;
};

}  // namespace

std::vector<unsigned char> ReadOggHeaders(const OggPageSource& source, size_t limit)
{
    Reader reader(source, limit);
    std::vector<unsigned char> out;
    std::vector<unsigned char> page;
    uint32_t serial = 0;
    int packetsDone = 0;     // of the three headers
    bool skimming = false;   // the comment is being stepped over
    bool commentSeen = false;
    bool first = true;
    while (packetsDone < 3) {
        page.clear();
        if (!reader.Read(&page, kPageHeader) || std::memcmp(page.data(), "OggS", 4) != 0 || page[4] != 0) {
            out.insert(out.end(), page.begin(), page.end());
            return out;
        }
        uint32_t pageSerial;
        std::memcpy(&pageSerial, page.data() + 14, 4);
        if (first)
            serial = pageSerial;
        const size_t segments = page[26];
        if (!reader.Read(&page, segments) || pageSerial != serial) {
            out.insert(out.end(), page.begin(), page.end());
            return out;
        }
        const std::vector<unsigned char> lacing(page.begin() + kPageHeader, page.end());
        // The comment is the second packet: it starts on this page when the
        // first has ended before or on it.
        int packet = packetsDone;
        bool endsComment = false;
        bool commentHere = false;
        for (unsigned char value : lacing) {
            commentHere |= packet == 1;
            if (value < kSegment) {
                endsComment |= packet == 1;
                ++packet;
            }
        }
        const bool startsComment = commentHere && !commentSeen;
        commentSeen |= commentHere;
        if (startsComment && !endsComment && !first)
            skimming = true;
        if (!skimming) {
            // A page that passes as it came.
            size_t body = 0;
            for (unsigned char value : lacing)
                body += value;
            const bool whole = reader.Read(&page, body);
            out.insert(out.end(), page.begin(), page.end());
            if (!whole)
                return out;
            packetsDone = packet;
            first = false;
            continue;
        }
        // The page rebuilt: the comment's segments give way to the empty
        // comment (where it starts), to the zero-length segment that ends a
        // packet of whole segments (where it ends), or to one segment of
        // nothing that carries it on (in between).
        std::vector<unsigned char> newLacing;
        std::vector<unsigned char> newBody;
        packet = packetsDone;
        bool started = !startsComment;
        size_t unread = 0;  // comment bytes to step over before the next read
        for (unsigned char value : lacing) {
            if (packet == 1) {
                unread += value;
                if (!started) {
                    newLacing.push_back(kSegment);
                    newBody.insert(newBody.end(), kEmptyComment, kEmptyComment + sizeof kEmptyComment);
                    newBody.resize(newBody.size() + kSegment - sizeof kEmptyComment);
                    started = true;
                }
                if (value < kSegment)
                    newLacing.push_back(0);
            } else {
                if (!reader.Skip(unread))
                    return out;
                unread = 0;
                if (!reader.Read(&newBody, value))
                    return out;
                newLacing.push_back(value);
            }
            if (value < kSegment)
                ++packet;
        }
        if (!reader.Skip(unread))
            return out;
        if (newLacing.empty()) {
            newLacing.push_back(kSegment);
            newBody.resize(kSegment);
        }
        if (endsComment)
            skimming = false;
        page.resize(kPageHeader);
        page[26] = static_cast<unsigned char>(newLacing.size());
        page.insert(page.end(), newLacing.begin(), newLacing.end());
        page.insert(page.end(), newBody.begin(), newBody.end());
        std::memset(page.data() + 22, 0, 4);
        const uint32_t crc = PageCrc(page.data(), page.size());
        for (int i = 0; i < 4; ++i)
            page[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
        out.insert(out.end(), page.begin(), page.end());
        packetsDone = packet;
    }
    return out;
}
