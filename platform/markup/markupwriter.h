#pragma once

// Elements in the written form of CMarkupSTL (see markupstl.h), for the
// whole document and for the elements an edit writes into a kept text.

#include "platform/markup/markuptree.h"

#include <cstdint>
#include <string>
#include <string_view>

// How the characters of values reach the bytes written. The system's own
// files take them as they stand; text written into another tool's file
// takes that file's encoding, so that a reader that checks it still
// accepts the file. Text is read as the front end shows it: a well-formed
// UTF-8 sequence is one character, any other byte a Latin-1 character.
enum class MarkupEncoding {
    Bytes,
    Utf8,
    Latin1,
    // Any other encoding: US-ASCII as it stands, every other character a
    // character reference, which every encoding can carry.
    Ascii,
};

// The encoding of a document's text: its byte-order mark or the encoding
// its declaration names; without either UTF-8 (XML's own default) when the
// text is UTF-8 throughout, else Latin-1, as the cabinet's single-byte
// files are.
MarkupEncoding EncodingOf(std::string_view text);

// The text escaped as XML requires ("<", "&" and ">"; in an attribute
// value also the quote and the blanks a parser would turn into spaces).
// With an encoding other than Bytes, characters XML cannot hold at all (the
// control characters but tab, line feed and carriage return) are left out.
void AppendEscaped(std::string& out, std::string_view text, bool attribute, MarkupEncoding encoding);

// The element and all it holds, each element on a line of its own.
void AppendElement(std::string& out, const MarkupTree& tree, uint32_t top, MarkupEncoding encoding);
