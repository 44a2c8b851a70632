#pragma once

// The rectangle of the whole presentation layer, in skin coordinates. The
// right and bottom edges lie one past the last column and row, so width and
// height are plain differences. An aggregate on purpose: skin code passes it
// by value and fills it field by field.

#include <cstdint>

struct OVRect {
    int32_t top;
    int32_t left;
    int32_t right;
    int32_t bottom;
};

// Edges come from skin and layout files, so any two may be as far apart
// as the type allows: sizes and sums are taken in 64 bits and brought back
// to the nearest value a rectangle field holds.
inline int32_t ClampToInt32(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

inline int32_t RectWidth(const OVRect& r) { return ClampToInt32(int64_t{r.right} - r.left); }
inline int32_t RectHeight(const OVRect& r) { return ClampToInt32(int64_t{r.bottom} - r.top); }

// The library turns and scales sprites at positions in 16.16 fixed point:
// a coordinate outside this range has no such value (and lies far beyond
// any back buffer).
inline bool InFixedPointRange(int32_t v) { return v >= -32768 && v <= 32767; }

// The rectangle moved by (dx, dy); an edge pushed past the range stops at
// its end.
inline OVRect OffsetRect(const OVRect& r, int32_t dx, int32_t dy)
{
    return OVRect{ClampToInt32(int64_t{r.top} + dy), ClampToInt32(int64_t{r.left} + dx),
                  ClampToInt32(int64_t{r.right} + dx), ClampToInt32(int64_t{r.bottom} + dy)};
}

// The largest rectangle with the source's aspect ratio, centred in rect.
// A source of zero width or height leaves out unchanged. A width-limited
// fit may come out one row taller than rect: the one-row tolerance keeps
// images whose aspect is a hair off the rectangle's at full width.
void BestFitRect(OVRect rect, int sourceWidth, int sourceHeight, OVRect* out);
