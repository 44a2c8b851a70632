// Reads arbitrary bytes with the XML document and with pugixml and requires
// the two to agree: both accept or both reject, and an accepted document has
// the same elements, attributes and plain values in both. A document both
// accept, edited where it lies, is accepted by pugixml too, with the edits.
#include "platform/markup/markupstl.h"
#include "tests/fuzz/markupedits.h"
#include "tests/fuzz/markupwalk.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Mismatch(const char* what, const std::string& detail = std::string())
{
    std::fprintf(stderr, "markup and pugixml differ: %s %s\n", what, detail.c_str());
    std::abort();
}

bool IsElement(pugi::xml_node node)
{
    return node.type() == pugi::node_element;
}

pugi::xml_node NextElement(pugi::xml_node node)
{
    while (node && !IsElement(node))
        node = node.next_sibling();
    return node;
}

// Set to read as our reader does: text bytes as they stand (no line-end
// translation, and no conversion: the input is taken as UTF-8, which
// passes any byte), references decoded, blanks in attribute values turned
// into spaces, blank text dropped except where it is an element's only
// content. Comments and instructions become nodes, and text stays in nodes
// of its own, only so that values mixed of pieces can be told apart.
constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                              pugi::parse_ws_pcdata_single | pugi::parse_comments | pugi::parse_pi;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == ':' || c == '-' || c == '.' || u >= 0x80;
}

// The inputs on which the two sets of rules part on purpose.
struct Exclusions {
    // A reference to the character 0 stays text in our reader (a zero would
    // cut the value short), and so does one past Unicode (it has no UTF-8
    // form); pugixml decodes the one and writes the other's bits as bytes
    // that are no UTF-8. Values and attributes of such a document are not
    // compared.
    bool uncodedReference = false;
    // An instruction named "xml" (any case) is a declaration to pugixml,
    // and with declarations left unparsed it is skipped without a trace:
    // unchecked, so one whose name runs straight into something other than
    // blanks or its end is no error there (our reader rejects it: the
    // acceptance is not compared there), and leaving no node, so the value pieces
    // around one inside an element cannot be told apart (the values are not
    // compared). Declarations are not parsed because our reader reads none
    // of their content, whatever it claims.
    bool looseDeclaration = false;
    bool hiddenDeclaration = false;
};

// The number of a character reference at `at` (on its '&'), held at
// 0x110000 once past Unicode; false when it is none.
bool ReferenceCode(const std::string& text, size_t at, uint32_t* code)
{
    size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    i += hex;
    const size_t digits = i;
    *code = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!(hex ? std::isxdigit(c) : std::isdigit(c)))
            break;
        *code = std::min<uint32_t>(
            *code * (hex ? 16 : 10) + static_cast<uint32_t>(std::isdigit(c) ? c - '0' : (c | ' ') - 'a' + 10),
            0x110000);
    }
    return i > digits && i < text.size() && text[i] == ';';
}

Exclusions Classify(const std::string& text)
{
    Exclusions found;
    for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 1)) {
        uint32_t code;
        found.uncodedReference |= ReferenceCode(text, at, &code) && (code == 0 || code > 0x10FFFF);
    }
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t at = text.find("<?"); at != std::string::npos; at = text.find("<?", at + 1)) {
        if (text.size() - at < 6 || (text[at + 2] | ' ') != 'x' || (text[at + 3] | ' ') != 'm' ||
            (text[at + 4] | ' ') != 'l' || IsNameChar(text[at + 5]))
            continue;
        found.looseDeclaration |= !IsBlank(text[at + 5]) && text.compare(at + 5, 2, "?>") != 0;
        found.hiddenDeclaration |= at != start;
    }
    return found;
}

int RootCount(const pugi::xml_document& doc)
{
    int count = 0;
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling())
        count += IsElement(node);
    return count;
}

// The element's value where both readers plainly take it alike: pugixml
// holds nothing, or one piece of text or one CDATA section alone. False for
// content mixed of pieces, whose joining differs.
bool PlainValue(pugi::xml_node element, std::string* value)
{
    const pugi::xml_node child = element.first_child();
    if (!child) {
        value->clear();
        return true;
    }
    const bool text = child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
    if (!text || child.next_sibling())
        return false;
    *value = child.value();
    return true;
}

// The current element of `doc` against `element`: every attribute, read as
// GetAttrib reads it (the first of a name), and the value.
void CompareElement(const CMarkupSTL& doc, pugi::xml_node element, const Exclusions& excluded)
{
    if (excluded.uncodedReference)
        return;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        if (doc.GetAttrib(attribute.name()) != element.attribute(attribute.name()).value())
            Mismatch("attribute", attribute.name());
    }
    if (excluded.hiddenDeclaration)
        return;
    std::string value;
    if (NextElement(element.first_child())) {
        if (!doc.GetData().empty())
            Mismatch("value of a record", element.name());
    } else if (PlainValue(element, &value) && doc.GetData() != value) {
        Mismatch("value", element.name());
    }
}

// Walks both trees level by level: the reference's element expected next at
// each level open in the walk is kept on a stack of its own.
void CompareTrees(CMarkupSTL& doc, const pugi::xml_document& reference, const Exclusions& excluded)
{
    std::vector<pugi::xml_node> expected{NextElement(reference.first_child())};
    const bool walked = WalkAsTheReadersDo(
        doc,
        [&](const std::string& name) {
            const pugi::xml_node element = expected.back();
            if (!element || name != element.name())
                Mismatch("element only in markup or named differently:", name);
            expected.back() = NextElement(element.next_sibling());
            CompareElement(doc, element, excluded);
            expected.push_back(NextElement(element.first_child()));
        },
        [&] {
            if (expected.back())
                Mismatch("element only in pugixml:", expected.back().name());
            expected.pop_back();
        });
    if (!walked)
        Mismatch("markup lost its place among the elements it listed");
}

// The edits written into the text leave a document pugixml takes, whose
// root ends in the element added last.
void CompareEdited(const std::string& text)
{
    CMarkupSTL doc;
    doc.SetDocToEdit(text);
    EditAsTheFavouritesDo(doc);
    const std::string edited = doc.GetDoc();
    pugi::xml_document reference;
    if (!reference.load_buffer(edited.data(), edited.size(), kOptions, pugi::encoding_utf8) ||
        RootCount(reference) != 1)
        Mismatch("pugixml does not take the edited document");
    pugi::xml_node last;
    for (pugi::xml_node node = NextElement(reference.first_child()).first_child(); node; node = node.next_sibling())
        if (IsElement(node))
            last = node;
    if (std::string(last.name()) != "extra" || std::string(last.child_value()) != "x<&>")
        Mismatch("the element added last is not where it was added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    pugi::xml_document reference;
    const bool referenceAccepts =
        reference.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8) && RootCount(reference) == 1;
    CMarkupSTL doc;
    const bool accepts = doc.SetDoc(text);
    const Exclusions excluded = Classify(text);
    if (accepts != referenceAccepts && !(referenceAccepts && excluded.looseDeclaration))
        Mismatch(accepts ? "only markup accepts" : "only pugixml accepts");
    if (accepts)
        CompareTrees(doc, reference, excluded);
    if (accepts && referenceAccepts)
        CompareEdited(text);
    return 0;
}
