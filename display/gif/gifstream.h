#pragma once

// The reading steps that the still and the animated loaders share: the
// header with the global colour table, the blocks up to each image
// descriptor, and each image's colour table and pixels.

#include "display/gif/gifbytes.h"
#include "display/gif/gifdecoder.h"

#include <allegro.h>

#include <cstddef>
#include <cstdint>

namespace gif {

// Faults met while reading, for the log; the first one is kept.
enum class Status {
    Ok,
    NotGif,       // the data does not begin with "GIF"
    NoImage,      // trailer or end of data before any image descriptor
    BadSize,      // an image of no pixels or of an absurd size
    NoMemory,     // a bitmap could not be created
    BadCodeSize,  // an LZW minimum code size outside 1 to 11
    DataEnded,    // the image data ended early: the pixels so far are kept
    BadCode,      // an undefined LZW code: decoding stopped there
};

const char* Describe(Status status);

// The largest image taken for real: a descriptor asking for more is taken
// for damage, not worth gigabytes of bitmap.
const int64_t kMaxImagePixels = int64_t(1) << 25;

struct ScreenInfo {
    int width = 0;
    int height = 0;
    int flags = 0;
    int background = 0;
    bool hasGlobalTable = false;
    int globalColours = 0;
};

// From the graphic control extension before an image; it applies to that
// image only.
struct ControlInfo {
    int delay = 0;
    int disposal = 0;
    int transparent = 0;
    bool transparency = false;
};

struct ImageInfo {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int flags = 0;
    bool interlaced = false;
};

class GifStream {
public:
    // palette: 256 entries that receive the file's colours, each component
    // shifted right by two; entries no colour table sets are left as they are.
    GifStream(const uint8_t* data, size_t size, RGB* palette);

    // Signature, logical screen descriptor, global colour table; false when
    // the data does not begin with "GIF".
    bool ReadHeader();
    const ScreenInfo& Screen() const { return m_screen; }
    const RGB* GlobalTable() const { return m_global; }

    // Reads the blocks up to the next image descriptor; false at the trailer
    // or the end of the data.
    bool NextImage(ControlInfo* control, ImageInfo* image);

    // The image's colours into the palette and its pixels into a new 8-bit
    // bitmap of the image's size, the transparent colour made index 0. None
    // when the bitmap cannot be made or the data cannot be decoded at all;
    // data that ends early or goes wrong leaves the pixels decoded so far.
    BITMAP* ReadImage(const ImageInfo& image, const ControlInfo& control);

    Status status() const { return m_status; }

private:
    void Fault(Status status);
    void ReadColourTable(int count, RGB* table);

    ByteReader m_in;
    RGB* m_palette;
    RGB m_global[PAL_SIZE] = {};
    ScreenInfo m_screen;
    LzwTable m_table;
    Status m_status = Status::Ok;
};

}  // namespace gif
