/*
 * Scans and decodes zero-terminated XML text without copying it, each function taking a pointer
 * into the text and reporting how far it got. The skippers return the byte after a construct, or
 * null when it is malformed or the text ends first, and a null from an inner skipper ends the
 * outer one too. Reference decoding instead moves the caller's pointer, and only on success.
 * Nothing here keeps state between calls.
 */
#include "platform/markup/markuplexis.h"

#include <algorithm>
#include <cstring>

namespace markuplexis {

namespace {

constexpr uint32_t kPastUnicode = 0x110000;

int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 folds upper case onto lower, so 'F' and 'f' both give 15.
    if (hex && ((c | ' ') >= 'a' && (c | ' ') <= 'f'))
        return (c | ' ') - 'a' + 10;
    return -1;
}

// The part of an internal subset that can hide a '>': a quoted string, an
// instruction or a comment. Any other tag is an error.
const char* SkipDoctypePart(const char* s)
{
    if (*s == '"' || *s == '\'') {
        const char* end = std::strchr(s + 1, *s);
        return end ? end + 1 : nullptr;
    }
    if (s[1] == '?')
        return After(s + 2, "?>");
    if (s[1] == '!' && s[2] == '-' && s[3] == '-')
        return After(s + 4, "-->");
    return nullptr;
}

// An ignored section "<![ ... ]]>", which may nest; `s` after its "<![".
const char* SkipIgnoredSection(const char* s)
{
    // Counts only the sections opened inside this one: in "a<![b]]>c]]>" the first "]]>" brings
    // depth from 1 to 0 and the second returns.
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

}  // namespace

// Writes one to four bytes and no terminator; 0xE9 becomes C3 A9. The caller must keep the code
// below 0x110000.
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

size_t DecodeReference(const char*& r, char* out)
{
    const char* s = r + 1;
    if (*s == '#') {
        // Only a small 'x' marks hexadecimal: in "&#X41;" the 'X' is no digit, so the reference
        // stays text.
        const bool hex = s[1] == 'x';
        s += hex ? 2 : 1;
        const char* digits = s;
        // Held just past Unicode once beyond it, so that no count of digits
        // wraps it back into a character.
        uint32_t code = 0;
        // Unclamped, 4294967361 would wrap to 65 and read as 'A'. The clamped value times 16 still
        // fits 32 bits.
        for (int digit; (digit = DigitValue(*s, hex)) >= 0; ++s)
            code = std::min(code * (hex ? 16 : 10) + static_cast<uint32_t>(digit), kPastUnicode);
        if (s == digits || *s != ';' || code == 0 || code == kPastUnicode)
            return 0;
        r = s + 1;
        return static_cast<size_t>(AppendUtf8(out, code) - out);
    }
    // Each name includes its semicolon, so "&lt" without one does not match.
    static const struct {
        const char* name;
        size_t length;
        char value;
    } kEntities[] = {{"lt;", 3, '<'}, {"gt;", 3, '>'}, {"amp;", 4, '&'}, {"apos;", 5, '\''}, {"quot;", 5, '"'}};
    for (const auto& entity : kEntities) {
        // The text ends with a zero byte, which stops the comparison.
        if (std::strncmp(s, entity.name, entity.length) == 0) {
            *out = entity.value;
            r = s + entity.length;
            return 1;
        }
    }
    return 0;
}

const char* After(const char* s, const char* terminator)
{
    const char* end = std::strstr(s, terminator);
    return end ? end + std::strlen(terminator) : nullptr;
}

const char* SkipInstruction(const char* s)
{
    if (!Is(*s, kNameStart))
        return nullptr;
    s = SkipName(s);
    if (!Is(*s, kBlank) && !(s[0] == '?' && s[1] == '>'))
        return nullptr;
    // The search starts at the name's end, so "<?pi?>" closes at once.
    return After(s, "?>");
}

const char* SkipDoctype(const char* s)
{
    // Counts open declarations: the '>' of "<!ELEMENT a ANY>" only lowers it, and a '>' at zero
    // closes the document type.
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
            // Strings are skipped inside declarations as well, so a '>' in an entity's value is
            // not counted.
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

}  // namespace markuplexis
