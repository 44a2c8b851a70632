#pragma once

// The lexical rules of the front end's XML, for readers that take a
// document in pieces (markupstream.cpp): which bytes are blanks and name
// characters, what a reference decodes to, where a document type ends.
// They are the rules of CMarkupSTL's own reader.

#include <cstdint>
#include <string>

namespace markuplexis {

enum : uint8_t { kBlank = 1, kNameStart = 2, kNameChar = 4 };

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
inline const char* SkipBlanks(const char* s)
{
    while (Is(*s, kBlank))
        ++s;
    return s;
}

inline const char* SkipName(const char* s)
{
    while (Is(*s, kNameChar))
        ++s;
    return s;
}

// The reference at `r` (on its '&') appended to `out`, `r` moved past it.
// Anything that is not one of the five entities or a numeric reference
// (or refers to the character 0) is no reference: false, both unchanged,
// and the '&' is plain text. A number past Unicode keeps the low bits of
// each byte of its UTF-8 form.
bool DecodeReference(const char*& r, std::string* out);

// `s` after "<!DOCTYPE": the document type, its internal subset with its
// strings, instructions, comments and ignored sections skipped whole. The
// byte after its closing '>', or null when the text ends first (or holds
// a tag no subset may hold).
const char* SkipDoctype(const char* s);

}  // namespace markuplexis
