#pragma once

// The elements of a new screen: every name the screen set-up fills, each
// in the class that shows it, hidden but for the full-size background, so
// a skin author only has to place and show the ones a layout needs.

struct DefaultElement {
    int type;
    const char* name;
    bool visible;
    int x, y, x2, y2;
};

extern const DefaultElement defaultart[];
extern const int defaultartCount;
