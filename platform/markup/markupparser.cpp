#include "platform/markup/markuptree.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

enum : uint8_t { kBlank = 1, kNameStart = 2, kNameChar = 4, kTextEnd = 8 };

// Bytes from 0x80 up are name characters: names of Latin-1 files are
// taken as they stand, like their text.
constexpr uint8_t ClassOf(unsigned c)
{
    uint8_t bits = 0;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        bits |= kBlank;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80)
        bits |= kNameStart | kNameChar;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.')
        bits |= kNameChar;
    if (c == '<' || c == '&' || c == '\0')
        bits |= kTextEnd;
    return bits;
}

struct CharClasses {
    uint8_t bits[256];
    constexpr CharClasses() : bits()
    {
        for (unsigned c = 0; c < 256; ++c)
            bits[c] = ClassOf(c);
    }
};

constexpr CharClasses kClasses;

bool Is(char c, uint8_t bit)
{
    return kClasses.bits[static_cast<unsigned char>(c)] & bit;
}

char* SkipBlanks(char* s)
{
    while (Is(*s, kBlank))
        ++s;
    return s;
}

// The end of the name that starts at `s`.
char* SkipName(char* s)
{
    while (Is(*s, kNameChar))
        ++s;
    return s;
}

int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && ((c | ' ') >= 'a' && (c | ' ') <= 'f'))
        return (c | ' ') - 'a' + 10;
    return -1;
}

// The code point in UTF-8; a number past Unicode keeps the low bits of
// each byte, as these files have always been read.
char* AppendUtf8(char* w, uint32_t code)
{
    if (code < 0x80) {
        *w++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *w++ = static_cast<char>(0xC0 | (code >> 6));
        *w++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (code >> 12));
        *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (code >> 18));
        *w++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return w;
}

// The reference at `r` (on its '&') written at `w`, both moved past it.
// Anything that is not one of the five entities or a numeric reference
// leaves both unchanged: the '&' is then plain text. A reference to the
// character 0 is no character (it would cut the value short) and stays
// text too. Every reference is longer than what it decodes to, so the
// decoding can run in place.
bool DecodeReference(char*& r, char*& w)
{
    char* s = r + 1;
    if (*s == '#') {
        const bool hex = s[1] == 'x';
        s += hex ? 2 : 1;
        const char* digits = s;
        uint32_t code = 0;
        for (int digit; (digit = DigitValue(*s, hex)) >= 0; ++s)
            code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        if (s == digits || *s != ';' || code == 0)
            return false;
        w = AppendUtf8(w, code);
        r = s + 1;
        return true;
    }
    static const struct {
        const char* name;
        size_t length;
        char value;
    } kEntities[] = {{"lt;", 3, '<'}, {"gt;", 3, '>'}, {"amp;", 4, '&'}, {"apos;", 5, '\''}, {"quot;", 5, '"'}};
    for (const auto& entity : kEntities) {
        // The text ends with a zero byte, which stops the comparison.
        if (std::strncmp(s, entity.name, entity.length) == 0) {
            *w++ = entity.value;
            r = s + entity.length;
            return true;
        }
    }
    return false;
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
        if (!DecodeReference(r, w))
            *w++ = *r++;
    }
}

// An attribute value up to its closing quote, decoded to `w`: each line
// end, tab or newline becomes a space. False when the quote never closes.
bool DecodeAttribute(char*& r, char*& w, char quote)
{
    for (;;) {
        char c = *r;
        if (c == quote) {
            ++r;
            return true;
        }
        if (c == '\0')
            return false;
        if (c == '&') {
            if (!DecodeReference(r, w))
                *w++ = *r++;
            continue;
        }
        ++r;
        if (c == '\r' && *r == '\n')
            ++r;
        *w++ = Is(c, kBlank) ? ' ' : c;
    }
}

char* After(char* s, const char* terminator)
{
    char* end = std::strstr(s, terminator);
    return end ? end + std::strlen(terminator) : nullptr;
}

// The part of an internal subset that can hide a '>': a quoted string, an
// instruction or a comment. Any other tag is an error.
char* SkipDoctypePart(char* s)
{
    if (*s == '"' || *s == '\'') {
        char* end = std::strchr(s + 1, *s);
        return end ? end + 1 : nullptr;
    }
    if (s[1] == '?')
        return After(s + 2, "?>");
    if (s[1] == '!' && s[2] == '-' && s[3] == '-')
        return After(s + 4, "-->");
    return nullptr;
}

// An ignored section "<![ ... ]]>", which may nest; `s` after its "<![".
char* SkipIgnoredSection(char* s)
{
    size_t depth = 0;
    while (*s) {
        if (s[0] == '<' && s[1] == '!' && s[2] == '[') {
            s += 3;
            ++depth;
        } else if (s[0] == ']' && s[1] == ']' && s[2] == '>') {
            s += 3;
            if (depth == 0)
                return s;
            --depth;
        } else {
            ++s;
        }
    }
    return nullptr;
}

// The document type, skipped whole: `s` after "<!DOCTYPE", the result
// after the '>' that closes it.
char* SkipDoctype(char* s)
{
    size_t depth = 0;
    while (*s) {
        if (s[0] == '<' && s[1] == '!' && s[2] != '-') {
            if (s[2] == '[') {
                if (!(s = SkipIgnoredSection(s + 3)))
                    return nullptr;
            } else {
                s += 2;
                ++depth;
            }
        } else if (s[0] == '<' || s[0] == '"' || s[0] == '\'') {
            if (!(s = SkipDoctypePart(s)))
                return nullptr;
        } else if (s[0] == '>') {
            if (depth == 0)
                return s + 1;
            --depth;
            ++s;
        } else {
            ++s;
        }
    }
    return nullptr;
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
                s = Instruction(s + 1);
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

    // `s` after "<?": an instruction, skipped whole. Its name must end in a
    // blank or at the "?>" itself; "<?pi\"?>" is malformed, not an
    // instruction named "pi".
    static char* Instruction(char* s)
    {
        if (!Is(*s, kNameStart))
            return nullptr;
        s = SkipName(s);
        if (!Is(*s, kBlank) && !(s[0] == '?' && s[1] == '>'))
            return nullptr;
        return After(s, "?>");
    }

    // `s` after "<!": a comment, a CDATA section or the document type.
    char* Exclamation(char* s)
    {
        char* tag = s - 2;
        if (s[0] == '-') {
            char* end = s[1] == '-' ? After(s + 2, "-->") : nullptr;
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
            char* end = SkipDoctype(s + 7);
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
