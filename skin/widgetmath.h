#pragma once

// Narrowing for the widgets' layout sums, which skin-file values can drive
// past the 32-bit range: wide sums are brought back as the 32-bit fields
// have always wrapped, and floating-point results are held at the ends of
// the range instead of converting out of it.

#include "display/ovrect.h"

#include <cstdint>
#include <limits>

// Width and height of a rectangle of any edges.
inline long long WideWidth(const OVRect& r)
{
    return static_cast<long long>(r.right) - r.left;
}

inline long long WideHeight(const OVRect& r)
{
    return static_cast<long long>(r.bottom) - r.top;
}

inline int32_t Wrap32(long long value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}

// Truncated toward zero, like a plain conversion, within the range.
inline int32_t TruncToInt32(double value)
{
    if (!(value > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
