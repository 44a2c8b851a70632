/*
 * Walks the chunks of a WAV file from byte 12 to the data chunk and compares that chunk's claimed
 * size with the bytes behind it; the first problem found becomes the returned text.
 */
#include "sound/wavheader.h"

#include "platform/hostfs/readgate.h"

#include <cstdint>
#include <cstring>

namespace {

uint32_t Little32(const unsigned char* bytes)
{
    // The top byte is cast first: as a signed int, 0x80 << 24 would overflow.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool ReadAt(int fd, long long offset, unsigned char* dst, size_t count)
{
    return hostfs::ReadAt(fd, offset, dst, count) == count;
}

}  // namespace

std::string WavHeaderProblem(int fd, long long size)
{
    unsigned char head[12];
    if (size < 12 || !ReadAt(fd, 0, head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0
        || std::memcmp(head + 8, "WAVE", 4) != 0)
        return "it does not start as a RIFF WAVE file";
    // The chunks one after another, each an id, a size and as many bytes
    // (padded to an even count), up to the data.
    long long at = 12;
    while (at + 8 <= size) {
        unsigned char chunk[8];
        if (!ReadAt(fd, at, chunk, sizeof chunk))
            break;
        const long long length = Little32(chunk + 4);
        const long long holds = size - at - 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (length > holds)
                return "its data chunk claims " + std::to_string(length) + " bytes, the file holds "
                    + std::to_string(holds);
            return "";
        }
        // A length of 5 moves on by 8 + 5 + 1 = 14 bytes; long long holds the sum even for
        // 0xFFFFFFFF.
        at += 8 + length + (length & 1);
    }
    return "it has no data chunk";
}
