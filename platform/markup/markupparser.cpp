#include "platform/markup/markuptree.h"

#include "platform/markup/markuplexis.h"

#include <cstddef>
#include <cstring>
#include <string>

using markuplexis::Is;
using markuplexis::kBlank;
using markuplexis::kNameChar;
using markuplexis::kNameStart;
using markuplexis::kTextEnd;
using markuplexis::SkipBlanks;
using markuplexis::SkipName;

namespace {

// The reference at `r` (on its '&') written at `w`, both moved past it; a
// '&' that begins no reference is copied as plain text.
void WriteReference(char*& r, char*& w)
{
    const char* after = r;
    if (const size_t length = markuplexis::DecodeReference(after, w)) {
        w += length;
        r += after - r;
    } else {
        *w++ = *r++;
    }
}

constexpr uint64_t kOnes = 0x0101010101010101ull;

// Whether any byte of the word is zero.
uint64_t ZeroByte(uint64_t word)
{
    return (word - kOnes) & ~word & (kOnes << 7);
}

// The next '<', '&' or zero byte from `r` on. Most values are plain text
// of some dozen bytes, looked through a word at a time; a word may reach
// into the slack after the text's end.
char* FindTextEnd(char* r)
{
    for (;;) {
        uint64_t word;
        std::memcpy(&word, r, 8);
        if (ZeroByte(word ^ (kOnes * '<')) | ZeroByte(word ^ (kOnes * '&')) | ZeroByte(word))
            break;
        r += 8;
    }
    while (!Is(*r, kTextEnd))
        ++r;
    return r;
}

// Text up to the next tag (or the end), decoded to `w`; returns the end of
// what was written, `r` left on the '<'.
char* DecodeText(char*& r, char* w)
{
    for (;;) {
        char* start = r;
        r = FindTextEnd(r);
        if (w != start)
            std::memmove(w, start, static_cast<size_t>(r - start));
        w += r - start;
        if (*r != '&')
            return w;
        WriteReference(r, w);
    }
}

// An attribute value up to its closing quote, decoded to `w`: each line
// end, tab or newline becomes a space. False when the quote never closes.
bool DecodeAttribute(char*& r, char*& w, char quote)
{
    for (;;) {
        const char c = *r;
        if (c == quote) {
            ++r;
            return true;
        }
        if (c == '\0')
            return false;
        if (c == '&') {
            WriteReference(r, w);
            continue;
        }
        *w++ = markuplexis::TakeAttributeChar(r);
    }
}

// An element still open, with what its content held so far. An element's
// value is its text joined from the pieces between comments and
// instructions; a CDATA section that comes first (after blanks) is the
// value alone; an element with child elements has none. Blanks alone are
// layout, unless they are all the content there is so far (a value of
// blanks, "<Blank>   </Blank>").
struct Open {
    uint32_t element;
    uint32_t lastChild = kNoElement;
    uint32_t kept = 0;       // text pieces, sections and child elements
    bool textFirst = false;  // the first of them was text
    bool textDone = false;   // nothing more joins the value
};

class Parser {
public:
    explicit Parser(MarkupTree& tree)
        : m_tree(tree), m_base(tree.chars.data())
    {
    }

    bool Run()
    {
        m_tree.elements.clear();
        m_tree.elements.Add();
        m_tree.attributes.clear();
        m_tree.spans.clear();
        if (m_tree.keepSpans) {
            const uint32_t size = static_cast<uint32_t>(m_tree.chars.size());
            m_tree.spans.push_back(MarkupSpan{0, 0, size, size});
        }
        m_open.assign(1, Open{0});
        char* s = m_base;
        while (*s) {
            char* tag = s;
            if (*s != '<')
                s = Text(s);
            else if (Is(*++s, kNameStart))
                s = StartTag(s);
            else if (*s == '/')
                s = EndTag(tag, s + 1);
            else if (*s == '?')
                s = markuplexis::SkipInstruction(s + 1);
            else if (*s == '!')
                s = Exclamation(s + 1);
            else
                return Failed(tag, "a \"<\" that begins no tag");
            if (!s)
                return Failed(tag, "an instruction that is damaged or not closed");
        }
        if (!AtDocumentLevel())
            return Failed(s, EndOfText(s) + " inside " + ElementNamed(m_open.back().element));
        if (m_tree.elements[0].firstChild == kNoElement)
            return Failed(s, Offset(s) < m_tree.chars.size() ? "a zero byte before any element" : "no root element");
        return true;
    }

    const MarkupError& Error() const { return m_error; }

private:
    // Records the first fault found; every later one follows from it.
    std::nullptr_t Fail(const char* at, std::string reason)
    {
        if (m_error.reason.empty()) {
            m_error.reason = std::move(reason);
            m_error.offset = Offset(at);
        }
        return nullptr;
    }

    // What stopped the text at `s`: a zero byte within it, or its end.
    std::string EndOfText(const char* s) const
    {
        return Offset(s) < m_tree.chars.size() ? "a zero byte" : "the end of the text";
    }

    bool Failed(const char* at, std::string reason)
    {
        Fail(at, std::move(reason));
        return false;
    }

    // 'the element "Name"', for a reason.
    std::string ElementNamed(uint32_t element) const
    {
        const MarkupElement& e = m_tree.elements[element];
        return "the element \"" + std::string(m_tree.View(e.name, e.nameLength)) + "\"";
    }

    uint32_t Offset(const char* p) const { return static_cast<uint32_t>(p - m_base); }

    bool AtDocumentLevel() const { return m_open.size() == 1; }

    char* Text(char* s)
    {
        if (AtDocumentLevel()) {
            // Text beside the root belongs to no value.
            while (*s && *s != '<')
                ++s;
            return s;
        }
        Open& open = m_open.back();
        char* blanksEnd = SkipBlanks(s);
        if (!*blanksEnd)
            return blanksEnd;
        if (*blanksEnd == '<') {
            const bool wholeContent = blanksEnd[1] == '/' && open.kept <= (open.textFirst ? 1u : 0u);
            if (!wholeContent)
                return blanksEnd;
        }
        MarkupElement& element = m_tree.elements[open.element];
        if (open.kept++ == 0) {
            open.textFirst = true;
            element.text = Offset(s);
        }
        if (open.textDone) {
            while (*s && *s != '<')
                ++s;
            return s;
        }
        char* end = DecodeText(s, m_base + element.text + element.textLength);
        element.textLength = Offset(end) - element.text;
        return s;
    }

    void Section(char* begin, char* end)
    {
        if (AtDocumentLevel())
            return;
        Open& open = m_open.back();
        MarkupElement& element = m_tree.elements[open.element];
        const uint32_t length = static_cast<uint32_t>(end - begin);
        if (open.kept++ == 0) {
            element.text = Offset(begin);
            element.textLength = length;
            open.textDone = true;
        } else if (!open.textDone) {
            std::memmove(m_base + element.text + element.textLength, begin, length);
            element.textLength += length;
        }
    }

    // `s` after "<!": a comment, a CDATA section or the document type.
    char* Exclamation(char* s)
    {
        char* tag = s - 2;
        if (s[0] == '-') {
            char* end = s[1] == '-' ? markuplexis::After(s + 2, "-->") : nullptr;
            return end ? end : Fail(tag, "a comment that is damaged or not closed");
        }
        if (std::strncmp(s, "[CDATA[", 7) == 0) {
            char* end = std::strstr(s + 7, "]]>");
            if (!end)
                return Fail(tag, "a CDATA section that is not closed");
            Section(s + 7, end);
            return end + 3;
        }
        if (std::strncmp(s, "DOCTYPE", 7) == 0 && AtDocumentLevel()) {
            char* end = markuplexis::SkipDoctype(s + 7);
            return end ? end : Fail(tag, "a document type that is damaged or not closed");
        }
        return Fail(tag, "a \"<!\" that begins no comment, section or document type");
    }

    // `s` on the first character of the name.
    char* StartTag(char* s)
    {
        Open& parent = m_open.back();
        if (AtDocumentLevel() && parent.lastChild != kNoElement)
            return Fail(s - 1, "a second root element");
        const uint32_t index = m_tree.elements.size();
        const uint32_t name = Offset(s);
        s = SkipName(s);
        const uint32_t nameLength = Offset(s) - name;
        bool empty = false;
        if (Is(*s, kBlank))
            s = Attributes(s, index, &empty);
        else if (*s == '>')
            ++s;
        else if (s[0] == '/' && s[1] == '>') {
            s += 2;
            empty = true;
        } else {
            const std::string tag = "the tag \"" + std::string(m_tree.View(name, nameLength)) + "\"";
            if (*s == '\0')
                return Fail(s, EndOfText(s) + " inside " + tag);
            return Fail(s, "a character that does not belong in " + tag);
        }
        if (!s)
            return nullptr;

        if (parent.lastChild == kNoElement)
            m_tree.elements[parent.element].firstChild = index;
        else
            m_tree.elements[parent.lastChild].next = index;
        parent.lastChild = index;
        ++parent.kept;
        parent.textDone = true;
        // Filled where it lies: a copy of a whole element built beforehand
        // would stall on the stores of its fields.
        MarkupElement& element = m_tree.elements.Add();
        element.name = name;
        element.nameLength = nameLength;
        element.parent = parent.element;
        if (m_tree.keepSpans)
            m_tree.spans.push_back(MarkupSpan{name - 1, Offset(s), Offset(s), Offset(s)});
        if (!empty)
            m_open.push_back(Open{index});
        return s;
    }

    // `s` on the blank after the name; the result after the tag's end.
    char* Attributes(char* s, uint32_t element, bool* empty)
    {
        for (;;) {
            s = SkipBlanks(s);
            if (*s == '>')
                return s + 1;
            if (s[0] == '/' && s[1] == '>') {
                *empty = true;
                return s + 2;
            }
            if (!Is(*s, kNameStart))
                return Fail(s, "a damaged attribute");
            MarkupAttribute attribute;
            attribute.element = element;
            attribute.name = Offset(s);
            s = SkipName(s);
            attribute.nameLength = Offset(s) - attribute.name;
            s = SkipBlanks(s);
            if (*s != '=')
                return Fail(s, "a damaged attribute");
            s = SkipBlanks(s + 1);
            const char quote = *s;
            if (quote != '"' && quote != '\'')
                return Fail(s, "a damaged attribute");
            char* w = ++s;
            attribute.value = Offset(w);
            if (!DecodeAttribute(s, w, quote) || Is(*s, kNameStart))
                return Fail(s, "a damaged attribute");
            attribute.valueLength = Offset(w) - attribute.value;
            m_tree.attributes.push_back(attribute);
        }
    }

    // `s` after "</".
    char* EndTag(char* tag, char* s)
    {
        if (AtDocumentLevel())
            return Fail(tag, "an end tag with no element open");
        MarkupElement& element = m_tree.elements[m_open.back().element];
        // Compared a word at a time: a name holds no zero byte, so where
        // the text ends before the name does the words differ, whatever
        // the slack after the end holds.
        const char* name = m_base + element.name;
        uint32_t left = element.nameLength;
        bool same = true;
        for (; same && left >= 8; left -= 8, s += 8, name += 8) {
            uint64_t a, b;
            std::memcpy(&a, s, 8);
            std::memcpy(&b, name, 8);
            same = a == b;
        }
        for (; same && left > 0; --left, ++s, ++name)
            same = *s == *name;
        if (!same || Is(*s, kNameChar))
            return Fail(tag, "an end tag that does not close " + ElementNamed(m_open.back().element));
        s = SkipBlanks(s);
        if (*s != '>')
            return Fail(s, "an end tag that is not closed");
        if (element.firstChild != kNoElement)
            element.textLength = 0;
        if (m_tree.keepSpans) {
            MarkupSpan& span = m_tree.spans[m_open.back().element];
            span.contentEnd = Offset(tag);
            span.end = Offset(s + 1);
        }
        m_open.pop_back();
        return s + 1;
    }

    MarkupTree& m_tree;
    char* m_base;
    std::vector<Open> m_open;
    MarkupError m_error;
};

}  // namespace

bool ParseMarkup(MarkupTree& tree, MarkupError* error)
{
    *error = MarkupError();
    if (tree.chars.size() == 0) {
        error->reason = "empty";
        return false;
    }
    if (tree.chars.size() >= kNoElement) {
        error->reason = "larger than 4 GB";
        return false;
    }
    Parser parser(tree);
    if (parser.Run())
        return true;
    *error = parser.Error();
    return false;
}
