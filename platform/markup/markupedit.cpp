#include "platform/markup/markupedit.h"

#include <algorithm>

namespace {

// Bytes of the source from `from` to `to` replaced by `text`.
struct Replacement {
    uint32_t from, to;
    std::string text;
};

// Added elements after the element that stood before them: on the line
// after it when only blanks follow it on its own, else on a new line.
Replacement After(const std::string& source, const MarkupSpan& before, std::string added)
{
    size_t at = before.end;
    while (at < source.size() && (source[at] == ' ' || source[at] == '\t'))
        ++at;
    if (source.compare(at, 2, "\r\n") == 0)
        at += 2;
    else if (at < source.size() && (source[at] == '\n' || source[at] == '\r'))
        ++at;
    else
        return {before.end, before.end, "\r\n" + added};
    return {static_cast<uint32_t>(at), static_cast<uint32_t>(at), std::move(added)};
}

std::string_view NameOf(const MarkupTree& tree, uint32_t index)
{
    return tree.View(tree.elements[index].name, tree.elements[index].nameLength);
}

// Added elements as the whole content of one that had no element in it:
// whatever text it held is no value once it holds elements.
Replacement Into(const MarkupTree& tree, uint32_t parent, std::string added)
{
    const MarkupSpan& span = tree.spans[parent];
    if (span.EmptyTag())
        return {span.end - 2, span.end, ">\r\n" + added + "</" + std::string(NameOf(tree, parent)) + ">"};
    return {span.contentBegin, span.contentEnd, "\r\n" + added};
}

// The element's new value in place of its old content.
Replacement NewValue(const MarkupTree& tree, uint32_t index, MarkupEncoding encoding)
{
    const MarkupElement& element = tree.elements[index];
    const MarkupSpan& span = tree.spans[index];
    std::string text;
    AppendEscaped(text, tree.View(element.text, element.textLength), false, encoding);
    if (span.EmptyTag())
        return {span.end - 2, span.end,
                text.empty() ? "/>" : ">" + text + "</" + std::string(NameOf(tree, index)) + ">"};
    if (text.empty())
        return {span.contentBegin - 1, span.end, "/>"};
    return {span.contentBegin, span.contentEnd, std::move(text)};
}

}  // namespace

std::string WriteEdited(const std::string& source, const MarkupTree& tree, const MarkupEdits& edits)
{
    std::vector<Replacement> replacements;
    for (uint32_t parent = 0; parent < edits.parsed; ++parent) {
        uint32_t before = kNoElement;  // the last element of the text passed
        uint32_t child = tree.elements[parent].firstChild;
        while (child != kNoElement) {
            if (child < edits.parsed) {
                before = child;
                child = tree.elements[child].next;
                continue;
            }
            std::string added;
            for (; child != kNoElement && child >= edits.parsed; child = tree.elements[child].next)
                AppendElement(added, tree, child, edits.encoding);
            if (before != kNoElement)
                replacements.push_back(After(source, tree.spans[before], std::move(added)));
            else if (child != kNoElement)
                replacements.push_back({tree.spans[child].begin, tree.spans[child].begin, std::move(added)});
            else if (parent != 0)
                replacements.push_back(Into(tree, parent, std::move(added)));
        }
        if (parent != 0 && edits.changed[parent] && tree.elements[parent].firstChild == kNoElement)
            replacements.push_back(NewValue(tree, parent, edits.encoding));
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.from < b.from; });
    std::string out;
    size_t at = 0;
    for (const Replacement& replacement : replacements) {
        out.append(source, at, replacement.from - at);
        out += replacement.text;
        at = replacement.to;
    }
    out.append(source, at, std::string::npos);
    return out;
}
