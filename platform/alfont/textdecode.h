#pragma once

// Characters of a byte string: a well-formed UTF-8 sequence is one
// character; any other byte stands for itself as a Latin-1 character.

#include <cstdint>

namespace alfont {

// The character at *text, moving *text past it. *text must not be at the
// terminating NUL.
uint32_t NextCharacter(const unsigned char** text);

}  // namespace alfont
