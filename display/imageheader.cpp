#include "display/imageheader.h"

#include "foundation/fileutil.h"
#include "platform/hostfs/readgate.h"

#include <vector>

namespace {

// The bytes 0x2C, 0x01 give 300 here and 11265 in Be16.
uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t Be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
uint32_t Le32(const unsigned char* p)
{
    // The top byte is made unsigned before the shift, since 0x80 or more moved up 24 bits does not
    // fit in a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t Be32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool Png(const unsigned char* d, size_t n, ImageSize* size)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Eight signature bytes, the chunk's length and type of four each, then width and height of
    // four each make 24.
    if (n < 24)
        return false;
    for (int i = 0; i < 8; ++i)
        if (d[i] != kSignature[i])
            return false;
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R')
        return false;
    *size = {Be32(d + 16), Be32(d + 20)};
    return true;
}

// The screen a GIF declares in its first ten bytes; every frame is drawn
// into a picture of that size.
bool Gif(const unsigned char* d, size_t n, ImageSize* size)
{
    if (n < 10 || d[0] != 'G' || d[1] != 'I' || d[2] != 'F')
        return false;
    *size = {Le16(d + 6), Le16(d + 8)};
    return true;
}

bool Bmp(const unsigned char* d, size_t n, ImageSize* size)
{
    // The height field ends at byte 26, after the 14-byte file header and the start of the info
    // header.
    if (n < 26 || d[0] != 'B' || d[1] != 'M')
        return false;
    if (Le32(d + 14) == 12) {  // the old OS/2 header: 16-bit sizes
        *size = {Le16(d + 18), Le16(d + 20)};
        return true;
    }
    // A negative height means rows stored top to bottom.
    const int32_t width = static_cast<int32_t>(Le32(d + 18));
    const int32_t height = static_cast<int32_t>(Le32(d + 22));
    // Negated in unsigned 64-bit arithmetic, so even the lowest 32-bit value has a magnitude: -200
    // gives 200, and -2147483648 gives 2147483648.
    auto magnitude = [](int32_t v) { return v < 0 ? 0ULL - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); };
    *size = {magnitude(width), magnitude(height)};
    return true;
}

bool Pcx(const unsigned char* d, size_t n, ImageSize* size)
{
    if (n < 12 || d[0] != 0x0A)
        return false;
    const uint32_t xmin = Le16(d + 4), ymin = Le16(d + 6), xmax = Le16(d + 8), ymax = Le16(d + 10);
    *size = {xmax >= xmin ? xmax - xmin + 1 : 0, ymax >= ymin ? ymax - ymin + 1 : 0};
    // The reader takes the difference as the size, negative or not.
    if (xmin > xmax)
        size->fault = "its xmin lies beyond its xmax";
    else if (ymin > ymax)
        size->fault = "its ymin lies beyond its ymax";
    return true;
}

// TGA has no signature; only its 18-byte header.
bool Tga(const unsigned char* d, size_t n, ImageSize* size)
{
    // With nothing to recognise, any 18 bytes pass; only the extension says that this is a TGA.
    if (n < 18)
        return false;
    *size = {Le16(d + 12), Le16(d + 14)};
    return true;
}

// IFF: the bitmap header chunk may follow other chunks.
bool Lbm(const unsigned char* d, size_t n, ImageSize* size)
{
    if (n < 12 || d[0] != 'F' || d[1] != 'O' || d[2] != 'R' || d[3] != 'M')
        return false;
    // Chunks start after "FORM", the length and the form type. Twelve bytes cover a chunk's name,
    // its length and the two sizes wanted from a bitmap header.
    for (size_t at = 12; at + 12 <= n;) {
        const uint32_t length = Be32(d + at + 4);
        if (d[at] == 'B' && d[at + 1] == 'M' && d[at + 2] == 'H' && d[at + 3] == 'D') {
            *size = {Be16(d + at + 8), Be16(d + at + 10)};
            return true;
        }
        // Chunk data is padded to an even length, so a length of 5 advances by 8 + 5 + 1 = 14. The
        // sum is 64-bit, so a huge length cannot wrap round and send the walk backwards.
        const uint64_t next = at + 8 + static_cast<uint64_t>(length) + (length & 1);
        if (next > n)
            return false;
        at = static_cast<size_t>(next);
    }
    return false;
}

// JPEG: segments up to the first start-of-frame, which holds the size.
bool Jpeg(const unsigned char* d, size_t n, ImageSize* size)
{
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= n) {
        if (d[at] != 0xFF)
            return false;
        const unsigned char marker = d[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const uint32_t length = Be16(d + at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                           && marker != 0xCC;
        if (frame) {
            if (at + 10 > n)
                return false;
            *size = {Be16(d + at + 7), Be16(d + at + 5)};
            size->channels = d[at + 9];
            return true;
        }
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

// The formats the loaders registered at start-up read, by extension.
struct Format {
    const char* extension;
    bool (*read)(const unsigned char* data, size_t length, ImageSize* size);
};
const Format kFormats[] = {
    {"png", Png}, {"gif", Gif}, {"bmp", Bmp}, {"pcx", Pcx},
    {"tga", Tga}, {"lbm", Lbm}, {"jpg", Jpeg}, {"jpeg", Jpeg},
};

const Format* FormatOf(const std::string& extension)
{
    const std::string ext = Lower(extension);
    for (const Format& format : kFormats) {
        if (ext == format.extension)
            return &format;
    }
    return nullptr;
}

}  // namespace

bool IsImageFileName(const std::string& name)
{
    return FormatOf(GetLongExtension(name)) != nullptr;
}

bool ReadImageSizeFromBytes(const std::string& extension, const unsigned char* data, size_t length,
                            ImageSize* size)
{
    const Format* format = FormatOf(extension);
    return format && format->read(data, length, size);
}

bool ReadImageSize(int descriptor, const std::string& extension, ImageSize* size)
{
    // Every header but JPEG's sits in the first bytes; a JPEG may carry
    // metadata of any length before its frame, so more is read until the
    // frame is found. A file with more than this before it is left to the
    // decoder.
    constexpr size_t kChunk = 4096;
    constexpr size_t kMostRead = 16u << 20;
    const std::string lower = Lower(extension);
    const bool walks = lower == "jpg" || lower == "jpeg" || lower == "lbm";
    std::vector<unsigned char> bytes;
    bool found = false;
    while (!found && bytes.size() < kMostRead) {
        const size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const size_t got = hostfs::ReadAt(descriptor, static_cast<long long>(had), bytes.data() + had, kChunk);
        bytes.resize(had + got);
        found = ReadImageSizeFromBytes(extension, bytes.data(), bytes.size(), size);
        if (got < kChunk || !walks)
            break;
    }
    return found;
}
