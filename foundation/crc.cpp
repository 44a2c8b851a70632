#include "foundation/crc.h"

#include "foundation/asciicase.h"

// constexpr makes the table a compile-time constant: no start-up order
// between global objects can see it unbuilt, and exit hooks may use it.
constexpr CRC g_CRC32{};

uint32_t CRC::Calc(const void* data, long length, uint32_t crc) const
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (long i = 0; i < length; ++i)
        crc = Fold(crc, bytes[i]);
    return crc;
}

uint32_t CRC::Calcstr(const char* text, uint32_t crc) const
{
    if (!text)
        return crc;
    for (const char* p = text; *p; ++p)
        crc = Fold(crc, static_cast<unsigned char>(*p));
    return crc;
}

uint32_t CRC::Calcistr(const char* text, uint32_t crc) const
{
    if (!text)
        return crc;
    for (const char* p = text; *p; ++p)
        crc = Fold(crc, static_cast<unsigned char>(LowerAscii(*p)));
    return crc;
}
