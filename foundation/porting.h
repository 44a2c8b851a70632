#pragma once

// Time arithmetic for the 1 ms counter. The counter is a signed 32-bit value
// advanced by the timer thread; it wraps after about 24.8 days of uptime, so
// timed rules compare differences, never absolute values.

#include <cstdint>

// Milliseconds from since to now, correct across the wrap of the counter
// (as long as less than 2^32 ms lie between the two readings). Unsigned
// subtraction is defined modulo 2^32, where signed overflow is not.
inline uint32_t ElapsedMs(int32_t now, int32_t since)
{
    return static_cast<uint32_t>(now) - static_cast<uint32_t>(since);
}
