#pragma once

// Name keys: a table-driven CRC-32 (reflected polynomial 0xEDB88320) of a
// name with A to Z lower-cased, started at 0xFFFFFFFF and not inverted at
// the end. Caches compare these keys instead of the names, so letter case
// never matters, and two names with equal keys count as one.
//
// Keys are uint32_t throughout: they must compare equal on every host,
// whatever the width of long.

#include <cstdint>

constexpr uint32_t kCrcStart = 0xFFFFFFFFu;

class CRC {
public:
    uint32_t table[256];
    uint32_t poly;
    // The CRC of four zero bytes from kCrcStart; a check value nothing reads.
    uint32_t check;

    constexpr CRC() : CRC(0xEDB88320u) {}
    constexpr explicit CRC(uint32_t polynomial) : table{}, poly(polynomial), check(0)
    {
        InitTable(polynomial);
    }

    constexpr void InitTable(uint32_t polynomial)
    {
        poly = polynomial;
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t v = i;
            for (int bit = 0; bit < 8; ++bit)
                v = (v & 1u) ? (v >> 1) ^ polynomial : v >> 1;
            table[i] = v;
        }
        uint32_t crc = kCrcStart;
        for (int i = 0; i < 4; ++i)
            crc = Fold(crc, 0);
        check = crc;
    }

    // Folds length bytes of data into crc; a length of 0 or less folds none.
    uint32_t Calc(const void* data, long length, uint32_t crc = kCrcStart) const;
    // Folds the bytes of a zero-terminated text; none folds nothing.
    uint32_t Calcstr(const char* text, uint32_t crc = kCrcStart) const;
    // As Calcstr with A to Z taken as a to z: the name key.
    uint32_t Calcistr(const char* text, uint32_t crc = kCrcStart) const;

private:
    constexpr uint32_t Fold(uint32_t crc, unsigned char byte) const
    {
        return (crc >> 8) ^ table[(crc ^ byte) & 0xFFu];
    }
};

extern const CRC g_CRC32;
