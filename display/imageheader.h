#pragma once

// The pixel size an image file declares, read from its header without
// decoding it, so that a file declaring a picture far larger than any
// screen can be refused before its decoder allocates for it. The format
// is the one the graphics library's loader will pick: by the extension.

#include <cstdint>
#include <string>

struct ImageSize {
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t Pixels() const { return width * height; }
};

// Whether the image loaders read a file of that name: they go by its
// extension, in any letter case.
bool IsImageFileName(const std::string& name);

// The declared size of the image file at a host path. False when the
// extension names no format read here, or the header is missing or
// damaged: the decoder then decides, as it did before.
bool ReadImageSize(const std::string& hostPath, ImageSize* size);

// The same, from the first bytes of a file of the given extension (the
// JPEG reader walks its segments through the whole buffer).
bool ReadImageSizeFromBytes(const std::string& extension, const unsigned char* data, size_t length,
                            ImageSize* size);
