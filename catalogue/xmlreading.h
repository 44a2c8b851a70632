#pragma once

// Reading rules the catalogue's file readers share on top of the forward-only
// value readers: a root element that may be missing, and records numbered
// "<prefix>%d" whose stored count may not match what the file holds.

#include "foundation/numberedelements.h"
#include "platform/markup/markupstl.h"

#include <functional>
#include <string>

// The level inside a document's root element. When the root has another
// name, the readers are given an empty document instead, so every value
// reads as missing and nothing at the document level is taken for a value.
class RootLevel {
public:
    RootLevel(CMarkupSTL* doc, const char* rootName);
    CMarkupSTL* doc() const { return m_level; }
    // Back out of the root (nothing to do when it was missing).
    void Leave();

private:
    CMarkupSTL m_empty;
    CMarkupSTL* m_level;
    bool m_entered;
};

// For index i from 0 while i < count: searches "<prefix>i" forward from the
// last record found and, when it is there, calls `read` inside it. A missing
// record is skipped. One walk of the level, whatever the count or the
// indices claim (numberedelements.h).
void ForEachNumberedElement(CMarkupSTL* doc, const char* prefix, long count,
                            const std::function<void(CMarkupSTL*)>& read);
