#pragma once

// The pixel size an image file declares, read from its header without
// decoding it, so that a file declaring a picture far larger than any
// screen can be refused before its decoder allocates for it. The format
// is the one the graphics library's loader will pick: by the extension.

#include <cstdint>
#include <string>

// Far beyond any screen or artwork a cabinet shows (an 8K picture is 33
// million): a file declaring more is a damaged or hostile one, and its
// decoder would take gigabytes and seconds before failing or finishing.
constexpr uint64_t kMostPicturePixels = 64ULL * 1024 * 1024;

struct ImageSize {
    uint64_t width = 0;
    uint64_t height = 0;
    // Why the header cannot stand for any picture, when it cannot (its
    // decoder would allocate for it regardless); null when it can.
    const char* fault = nullptr;
    // The colour channels of a JPEG's frame (4 for CMYK and YCCK); 0 for
    // the other formats.
    uint32_t channels = 0;
    uint64_t Pixels() const { return width * height; }
};

// Whether the image loaders read a file of that name: they go by its
// extension, in any letter case.
bool IsImageFileName(const std::string& name);

// The declared size of the image file open at the descriptor, read from
// its start whatever the descriptor's position (which is left as it was).
// The extension is the file's, as configured. False when the extension
// names no format read here, or the header is missing or damaged: the
// decoder then decides, as it did before.
bool ReadImageSize(int descriptor, const std::string& extension, ImageSize* size);

// The same, from the first bytes of a file of the given extension (the
// JPEG reader walks its segments through the whole buffer).
bool ReadImageSizeFromBytes(const std::string& extension, const unsigned char* data, size_t length,
                            ImageSize* size);
