#pragma once

// GIF's variable-length LZW encoding of an 8-bit bitmap.

#include <allegro.h>

#include <cstdint>
#include <vector>

namespace gif {

// Appends the image data: the LZW minimum code size 8, the codes in data
// sub-blocks and the block terminator.
void EncodeImageData(BITMAP* image, bool interlaced, std::vector<uint8_t>* out);

}  // namespace gif
