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

inline int32_t RectWidth(const OVRect& r) { return r.right - r.left; }
inline int32_t RectHeight(const OVRect& r) { return r.bottom - r.top; }

// The largest rectangle with the source's aspect ratio, centred in rect.
// A source of zero width or height leaves out unchanged. A width-limited
// fit may come out one row taller than rect: the one-row tolerance keeps
// images whose aspect is a hair off the rectangle's at full width.
void BestFitRect(OVRect rect, int sourceWidth, int sourceHeight, OVRect* out);
