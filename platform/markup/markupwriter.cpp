/*
 * Writes parsed elements out as text and works out which encoding a document's text is in.
 * AppendElement walks a subtree and builds its tags with the small helpers, which send texts and
 * attribute values through AppendEscaped, while names go out as they are stored. EncodingOf
 * inspects an existing text, and its answer can be passed to AppendElement so that new elements
 * suit that text. Output is appended to the caller's string, behind what it already holds.
 */
#include "platform/markup/markupwriter.h"

#include "platform/alfont/textdecode.h"
#include "platform/markup/markuplexis.h"

#include <cctype>
#include <string>

namespace {

// What XML requires escaped, by the character.
const char* EntityFor(char c, bool attribute)
{
    // Null means the character goes out as it is. The apostrophe needs no entity, since
    // AppendStartTag puts values between double quotes.
    switch (c) {
    case '<': return "&lt;";
    case '&': return "&amp;";
    case '>': return "&gt;";
    case '"': return attribute ? "&quot;" : nullptr;
    case '\t': return attribute ? "&#9;" : nullptr;
    case '\n': return attribute ? "&#10;" : nullptr;
    case '\r': return attribute ? "&#13;" : nullptr;
    default: return nullptr;
    }
}

// The bytes as they stand, only the entities put in.
void AppendEscapedBytes(std::string& out, std::string_view text, bool attribute)
{
    // `start` is the first byte not written yet. For "a<b" the run "a" goes out at i = 1, then the
    // entity, and `start` becomes 2; the append after the loop adds "b".
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const char* entity = EntityFor(text[i], attribute)) {
            out.append(text, start, i - start);
            out += entity;
            start = i + 1;
        }
    }
    out.append(text, start, std::string_view::npos);
}

// Whether XML can hold the character at all, as text or as a reference.
bool XmlCharacter(uint32_t code)
{
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    return code != 0xFFFE && code != 0xFFFF;
}

bool IsUtf8(std::string_view text)
{
    const std::string terminated(text);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(terminated.c_str());
    const unsigned char* end = p + terminated.size();
    while (p < end) {
        const unsigned char* at = p;
        alfont::NextCharacter(&p);
        // A byte from 0x80 up that the decoder takes alone is not part of a UTF-8 sequence: 0xC3
        // 0xA9 moves `p` by two, a lone 0xE9 by one. Plain ASCII text passes.
        if (*at >= 0x80 && p == at + 1)
            return false;
    }
    return true;
}

// The value of the declaration's encoding, lower-cased; "" when the text
// (after a byte-order mark) starts with no declaration naming one.
std::string DeclaredEncoding(std::string_view text)
{
    if (text.substr(0, 5) != "<?xml" || text.size() < 6 || !markuplexis::Is(text[5], markuplexis::kBlank))
        return std::string();
    // Cutting at "?>" keeps the word "encoding" in the document's content from being found.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return std::string();
    // 8 is the length of "encoding". For encoding="UTF-8" the loop below steps over the '=' and
    // stops on the quote, and the result is "utf-8".
    at += 8;
    while (at < declaration.size() && (markuplexis::Is(declaration[at], markuplexis::kBlank) || declaration[at] == '='))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return std::string();
    const size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos)
        return std::string();
    std::string name(declaration.substr(at + 1, close - at - 1));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Leaves the tag open, so that the caller adds ">" or "/>" to suit.
void AppendStartTag(std::string& out, const MarkupTree& tree, uint32_t index, MarkupEncoding encoding)
{
    const MarkupElement& element = tree.elements[index];
    out += '<';
    out += tree.View(element.name, element.nameLength);
    // The lookup is a binary search and relies on tree.attributes being sorted by element. An
    // element without attributes gives an empty range.
    const auto attributes = tree.AttributesOf(index);
    for (const MarkupAttribute* attribute = attributes.first; attribute != attributes.second; ++attribute) {
        out += ' ';
        out += tree.View(attribute->name, attribute->nameLength);
        out += "=\"";
        AppendEscaped(out, tree.View(attribute->value, attribute->valueLength), true, encoding);
        out += '"';
    }
}

void AppendEndTag(std::string& out, const MarkupTree& tree, const MarkupElement& element)
{
    out += "</";
    out += tree.View(element.name, element.nameLength);
    out += ">\r\n";
}

void AppendLeaf(std::string& out, const MarkupTree& tree, uint32_t index, MarkupEncoding encoding)
{
    const MarkupElement& element = tree.elements[index];
    AppendStartTag(out, tree, index, encoding);
    if (element.textLength == 0) {
        out += "/>\r\n";
        return;
    }
    // No line break goes between the tags and the text, as it would become part of the value.
    out += '>';
    AppendEscaped(out, tree.View(element.text, element.textLength), false, encoding);
    AppendEndTag(out, tree, element);
}

}  // namespace

// Walks the subtree through the parent links rather than recursing, so a
// deeply nested document cannot exhaust the stack. An element with child
// elements is a record: text mixed in between them (found only in other
// tools' files) is no value any reader sees, and is not written.
void AppendElement(std::string& out, const MarkupTree& tree, uint32_t top, MarkupEncoding encoding)
{
    // For A holding B with the text "1" and an empty C, the lines written are <A>, <B>1</B>, <C/>
    // and </A>.
    uint32_t index = top;
    for (;;) {
        const MarkupElement& element = tree.elements[index];
        if (element.firstChild != kNoElement) {
            AppendStartTag(out, tree, index, encoding);
            out += ">\r\n";
            index = element.firstChild;
            continue;
        }
        AppendLeaf(out, tree, index, encoding);
        for (;;) {
            // Tested before the sibling, so that elements beside `top` are not written.
            if (index == top)
                return;
            if (tree.elements[index].next != kNoElement) {
                index = tree.elements[index].next;
                break;
            }
            // With no sibling left the parent is complete. Its end tag is written, and the loop
            // then asks the same questions of the parent.
            index = tree.elements[index].parent;
            AppendEndTag(out, tree, tree.elements[index]);
        }
    }
}

MarkupEncoding EncodingOf(std::string_view text)
{
    // The mark has to be tested first: DeclaredEncoding expects "<?xml" at the very start and
    // would find nothing behind it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        return MarkupEncoding::Utf8;
    const std::string declared = DeclaredEncoding(text);
    if (declared == "utf-8" || declared == "utf8")
        return MarkupEncoding::Utf8;
    for (const char* name : {"iso-8859-1", "iso8859-1", "iso_8859-1", "iso_8859-1:1987", "latin1", "latin-1", "l1",
                             "iso-ir-100", "cp819", "ibm819", "csisolatin1"})
        if (declared == name)
            return MarkupEncoding::Latin1;
    // A declared name not matched above, such as "windows-1252", leads to character references for
    // everything beyond ASCII.
    if (!declared.empty())
        return MarkupEncoding::Ascii;
    return IsUtf8(text) ? MarkupEncoding::Utf8 : MarkupEncoding::Latin1;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute, MarkupEncoding encoding)
{
    if (encoding == MarkupEncoding::Bytes) {
        // Nothing is decoded or left out in this mode, so control characters reach the output too.
        AppendEscapedBytes(out, text, attribute);
        return;
    }
    // The decoder reads a sequence up to the zero byte that ends it.
    const std::string terminated(text);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(terminated.c_str());
    const unsigned char* end = p + terminated.size();
    while (p < end) {
        const uint32_t code = alfont::NextCharacter(&p);
        if (!XmlCharacter(code))
            continue;
        if (code < 0x80) {
            const char* entity = EntityFor(static_cast<char>(code), attribute);
            if (entity)
                out += entity;
            else
                out += static_cast<char>(code);
        } else if (encoding == MarkupEncoding::Utf8) {
            char bytes[4];
            out.append(bytes, static_cast<size_t>(markuplexis::AppendUtf8(bytes, code) - bytes));
        } else if (encoding == MarkupEncoding::Latin1 && code <= 0xFF) {
            out += static_cast<char>(code);
        } else {
            // The character 233 becomes the byte 0xE9 for Latin1 but "&#233;" for Ascii. The
            // character 8364 is above 0xFF and becomes "&#8364;" for both.
            out += "&#" + std::to_string(code) + ";";
        }
    }
}
