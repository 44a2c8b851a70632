// Feeds arbitrary bytes to the picture decoders of our own (PNG, and JPEG
// of four channels) at 8 bits and above, after the header check the
// program makes first: a decode must never crash, hang or touch memory
// outside the data and the bitmap, and a failure must free what it made
// (the leak checker sees any bitmap left behind).
#include "display/imageheader.h"
#include "display/jpegread.h"
#include "display/pngread.h"

#include <allegro.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The program refuses what declares more; here far less keeps each run
// quick while every path stays reachable.
constexpr uint64_t kMostPixels = 1u << 20;

// As the program does: the header check first, and the JPEG decoder only
// for a frame of four channels.
void Decode(const char* extension, const uint8_t* data, size_t size)
{
    ImageSize header;
    const bool declared = ReadImageSizeFromBytes(extension, data, size, &header);
    if (declared && (header.fault || header.Pixels() > kMostPixels))
        return;
    if (extension[0] == 'j' && (!declared || header.channels != 4))
        return;
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file)
        return;
    std::string reason;
    PALETTE pal;
    BITMAP* bitmap = extension[0] == 'p' ? ReadPng(file, pal, &reason) : ReadFourChannelJpeg(file, &reason);
    std::fclose(file);
    if (bitmap)
        destroy_bitmap(bitmap);
    else if (reason.empty())
        abort();  // every failure says why
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return install_allegro(SYSTEM_NONE, &errno, atexit);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The last byte picks the load depth, so the same picture is tried at
    // each as the fuzzer mutates.
    static const int kDepths[] = {8, 15, 16, 24, 32};
    set_color_depth(kDepths[data[size - 1] % 5]);
    Decode("png", data, size);
    Decode("jpg", data, size);
    return 0;
}
