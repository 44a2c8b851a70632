#pragma once

// A text element's text as it fits its room, kept from frame to frame: the
// text is measured again only when it, the font or the room has changed,
// so that an element showing the same text every frame measures it once.

#include "platform/alfont/textfit.h"

#include <cstring>
#include <string>

class FittedText {
public:
    // What of the text fits `available` pixels in the font (any value that
    // tells fonts apart). `measure(text, available)` gives it, and is called
    // only when a byte the kept result depended on, the font or the room
    // differs from the last call: texts set anew with the same start need
    // no new measure, and a text of megabytes is never compared whole.
    template <typename Measure>
    const alfont::TextFit& Fit(const void* font, const std::string& text, int available, Measure measure)
    {
        if (!Holds(font, text, available)) {
            m_fit = measure(text.c_str(), available);
            m_font = font;
            m_available = available;
            m_examined.assign(text.c_str(), m_fit.examined);
        }
        return m_fit;
    }

private:
    bool Holds(const void* font, const std::string& text, int available) const
    {
        // The examined bytes may take in the text's terminating zero.
        return m_font && font == m_font && available == m_available && text.size() + 1 >= m_examined.size() &&
               std::memcmp(text.c_str(), m_examined.data(), m_examined.size()) == 0;
    }

    const void* m_font = nullptr;
    int m_available = 0;
    std::string m_examined;
    alfont::TextFit m_fit;
};
