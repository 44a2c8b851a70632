#pragma once

// How much of a text fits a width: its characters taken from the start for
// as long as the sum of their advances stays within it. Only what fits is
// measured, and the one character after it, so that a text of megabytes (a
// category name nobody meant to be that long) costs no more than one the
// width of its element.

#include "platform/alfont/textdecode.h"

#include <algorithm>
#include <cstddef>

namespace alfont {

struct TextFit {
    size_t bytes = 0;     // the longest start that fits, never a split character
    int length = 0;       // its width: the sum of its advances
    size_t examined = 0;  // the bytes the result depends on, from the start
};

// Characters without advance (combining marks, controls a font draws as
// nothing) fit anywhere, so a text of them alone would otherwise be read
// to its end: no more are taken than a few for every pixel of the width,
// far more than any real text puts there.
inline size_t MostCharactersFitting(int available)
{
    return 4 * static_cast<size_t>(std::max(available, 0)) + 64;
}

// `advance(code)` gives a character's advance in pixels. A negative one (a
// damaged font) counts as none, so that no longer start can fit once one
// does not: the result is the start that cutting the whole text from its
// end until it fits would leave.
template <typename Advance>
TextFit FitStart(const char* text, int available, Advance advance)
{
    TextFit fit;
    const auto* start = reinterpret_cast<const unsigned char*>(text);
    const auto* fitted = start;
    const size_t most = MostCharactersFitting(available);
    for (size_t count = 0; *fitted && count < most; ++count) {
        const unsigned char* next = fitted;
        const long long width = static_cast<long long>(fit.length) + std::max(0, advance(NextCharacter(&next)));
        if (width > available)
            break;
        fit.length = static_cast<int>(width);
        fitted = next;
    }
    fit.bytes = static_cast<size_t>(fitted - start);
    // The character after the start was decoded from at most the four
    // bytes of a sequence, and never past the end of the text.
    size_t after = 0;
    while (after < 4 && fitted[after])
        ++after;
    fit.examined = fit.bytes + after + (after < 4 ? 1 : 0);
    return fit;
}

}  // namespace alfont
