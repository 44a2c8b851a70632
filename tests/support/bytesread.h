#pragma once

// How many bytes this process has read from files so far, as the kernel
// counts them ("rchar" of /proc/self/io): a test of a reader that must
// stop early compares it before and after.

#include <fstream>
#include <string>

// What reading the count itself adds to it.
constexpr long long kCounterItself = 1024;

inline long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = -1;
    while (io >> field >> value) {
        if (field == "rchar:")
            return value;
    }
    return -1;
}
