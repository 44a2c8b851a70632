#pragma once

// Translucent drawing of one bitmap onto another.

struct BITMAP;

// Draws the whole of src onto dst with its top-left corner at (x, y), mixed
// with what dst holds there at opacity fact: 0 leaves dst unchanged, 255
// copies src. Clipped to dst's clip rectangle. Blends at 15, 16, 24 and 32
// bits; at 8 bits, where a palette gives no mixture of two colours, src is
// copied when fact is 128 or more and left out otherwise. A src of another
// depth than dst is converted first. Null bitmaps draw nothing.
void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int fact);
