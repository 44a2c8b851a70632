#pragma once

// The lexical rules of the front end's XML, shared by its two readers: the
// whole-file reader under CMarkupSTL (markupparser.cpp), which decodes in
// place, and the reader that takes a document in pieces (markupstream.cpp).
// Which bytes are blanks and name characters, what a reference decodes to,
// where an instruction and a document type end. Each scanner returns the
// kind of pointer it was given, so the in-place reader keeps writing where
// a scan leaves it.

#include <cstddef>
#include <cstdint>

namespace markuplexis {

enum : uint8_t { kBlank = 1, kNameStart = 2, kNameChar = 4, kTextEnd = 8 };

// Bytes from 0x80 up are name characters: names of Latin-1 files are
// taken as they stand, like their text. Text runs until a tag, a
// reference or the zero byte that ends it.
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

inline constexpr CharClasses kClasses;

inline bool Is(char c, uint8_t bit)
{
    return kClasses.bits[static_cast<unsigned char>(c)] & bit;
}

// The text these read ends in a zero byte, which is neither.
template <typename Char>
Char* SkipBlanks(Char* s)
{
    while (Is(*s, kBlank))
        ++s;
    return s;
}

// The end of the name that starts at `s`.
template <typename Char>
Char* SkipName(Char* s)
{
    while (Is(*s, kNameChar))
        ++s;
    return s;
}

// The character of an attribute value at `r` (not a '&'), `r` moved past
// it: a line end (CR LF taken as one), a tab or a newline reads as a space.
template <typename Char>
char TakeAttributeChar(Char*& r)
{
    const char c = *r++;
    if (c == '\r' && *r == '\n')
        ++r;
    return Is(c, kBlank) ? ' ' : c;
}

// The code point in UTF-8 at `w`; returns the end of what was written.
char* AppendUtf8(char* w, uint32_t code);

// The most bytes a reference decodes to: one character in UTF-8.
constexpr size_t kLongestDecoded = 4;

// The reference at `r` (on its '&') decoded to `out`; returns how many
// bytes it wrote and moves `r` past the reference. Anything that is not
// one of the five entities or a numeric reference is no reference: 0, `r`
// unchanged, and the '&' is plain text. A reference to the character 0 is
// no character (it would cut the value short) and stays text too, as does
// a number past Unicode (U+10FFFF), which has no UTF-8 form. The whole
// reference is read before a byte is written, and it is longer than what
// it decodes to, so `out` may be the place the reference was read from:
// decoding can run in place.
size_t DecodeReference(const char*& r, char* out);

// The byte after the first `terminator` from `s` on, or null.
const char* After(const char* s, const char* terminator);

inline char* After(char* s, const char* terminator)
{
    return const_cast<char*>(After(static_cast<const char*>(s), terminator));
}

// `s` after "<?": an instruction, skipped whole; the byte after its "?>",
// or null when it is damaged or not closed. Its name must end in a blank
// or at the "?>" itself: "<?pi\"?>" is malformed, not an instruction
// named "pi".
const char* SkipInstruction(const char* s);

inline char* SkipInstruction(char* s)
{
    return const_cast<char*>(SkipInstruction(static_cast<const char*>(s)));
}

// `s` after "<!DOCTYPE": the document type, its internal subset with its
// strings, instructions, comments and ignored sections skipped whole. The
// byte after its closing '>', or null when the text ends first (or holds
// a tag no subset may hold).
const char* SkipDoctype(const char* s);

inline char* SkipDoctype(char* s)
{
    return const_cast<char*>(SkipDoctype(static_cast<const char*>(s)));
}

}  // namespace markuplexis
