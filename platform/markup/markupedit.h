#pragma once

// A document written back into the text it was read from: what was edited
// since is written into that text, everything else stays byte for byte.

#include "platform/markup/markuptree.h"
#include "platform/markup/markupwriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct MarkupEdits {
    // The elements the text held: elements[1] to elements[parsed - 1],
    // with tree.spans telling where each stood. Later ones were added.
    uint32_t parsed = 0;
    // Which of those had their value replaced.
    std::vector<bool> changed;
    // How new text is written into this text.
    MarkupEncoding encoding = MarkupEncoding::Utf8;
};

// `source` with the tree's edits written in: each added element in the
// written form, on a line of its own after the element before it (or as
// the first content of an element that had none), each replaced value in
// place of the old one's content.
std::string WriteEdited(const std::string& source, const MarkupTree& tree, const MarkupEdits& edits);
