#include "display/pictureload.h"

#include "core/log.h"
#include "display/gif/gifconvert.h"
#include "display/gif/sgif.h"
#include "display/imageheader.h"
#include "display/jpegread.h"
#include "display/pngread.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/readgate.h"

#include <allegro.h>
#include <jpgalleg.h>

#include <cstdio>
#include <string>

namespace {

bool Is(const std::string& extension, const char* name)
{
    return ustricmp(extension.c_str(), name) == 0;
}

// JPEG files go by both names; the library registers only the short one.
bool IsJpeg(const std::string& extension)
{
    return Is(extension, "jpg") || Is(extension, "jpeg");
}

// The decoder for the file's extension, as the graphics library would
// choose it, given the file open at the gate. The library's own loaders
// take a name: they get one that opens this very file. The reason stays
// empty when the decoder has said why itself.
BITMAP* Decode(const char* path, hostfs::ReadableFile* file, const std::string& extension,
               const ImageSize& header, std::string* reason)
{
    using NamedLoader = BITMAP* (*)(const char*, RGB*);
    NamedLoader named = nullptr;
    if (Is(extension, "png") || (IsJpeg(extension) && header.channels == 4)) {
        FILE* stream = file->TakeStream();
        if (!stream) {
            *reason = "it could not be read";
            return nullptr;
        }
        BITMAP* bitmap = Is(extension, "png") ? ReadPng(stream, nullptr, reason)
                                              : ReadFourChannelJpeg(stream, reason);
        std::fclose(stream);
        return bitmap;
    }
    // The GIF reader opens the file through the gate itself, and says why
    // it fails in the file's own name.
    if (Is(extension, "gif"))
        return load_gif(path, nullptr);
    if (IsJpeg(extension))
        named = load_jpg;
    else if (Is(extension, "bmp"))
        named = load_bmp;
    else if (Is(extension, "pcx"))
        named = load_pcx;
    else if (Is(extension, "tga"))
        named = load_tga;
    else if (Is(extension, "lbm"))
        named = load_lbm;
    if (!named) {
        *reason = "no reader takes pictures of this extension";
        return nullptr;
    }
    BITMAP* bitmap = named(file->LibraryName().c_str(), nullptr);
    if (!bitmap)
        *reason = "its reader could not decode it";
    return bitmap;
}

// At 8 bits the readers cannot be left to reach the display's depth: the
// PNG reader matches a true-colour picture to a palette it makes for that
// picture alone, and a paletted file keeps the indices of its own palette.
// With no palette asked back both palettes are dropped, and the indices
// show in the display palette's colours (red comes out blue). Read in true
// colour, every file keeps its own colours, and those are then matched to
// the palette on the display.
BITMAP* DecodeAtDisplayDepth(const char* path, hostfs::ReadableFile* file,
                             const std::string& extension, const ImageSize& header,
                             std::string* reason)
{
    const int depth = get_color_depth();
    if (depth != 8)
        return Decode(path, file, extension, header, reason);
    set_color_depth(32);
    BITMAP* trueColour = Decode(path, file, extension, header, reason);
    set_color_depth(depth);
    if (!trueColour)
        return nullptr;
    PALETTE display;
    get_palette(display);
    BITMAP* matched = gif::To8Bit(trueColour, display);
    destroy_bitmap(trueColour);
    if (!matched)
        *reason = "out of memory for its pixels";
    return matched;
}

std::string Refusal(const ImageSize& size)
{
    if (size.fault)
        return std::string("its header is damaged: ") + size.fault;
    if (size.Pixels() > kMostPicturePixels)
        return "it declares " + std::to_string(size.width) + " x " + std::to_string(size.height)
            + " pixels, more than " + std::to_string(kMostPicturePixels);
    return std::string();
}

}  // namespace

BITMAP* LoadPicture(const char* path)
{
    hostfs::ReadableFile file(path, hostfs::FileKind::Picture);
    const auto refuse = [&](const std::string& reason) -> BITMAP* {
        if (!reason.empty())
            Log("image %s (%s) not loaded: %s", path, file.HostPath().c_str(), reason.c_str());
        file.MarkFailed();
        return nullptr;
    };
    if (!file.IsOpen()) {
        if (file.Missing() || file.FailedBefore())
            return nullptr;
        Log("image %s (%s) not loaded: %s", path, file.HostPath().c_str(), file.Reason().c_str());
        return nullptr;
    }
    const std::string extension = GetLongExtension(path);
    ImageSize header;
    if (ReadImageSize(file.Descriptor(), extension, &header)) {
        const std::string refusal = Refusal(header);
        if (!refusal.empty())
            return refuse(refusal);
    }
    std::string reason;
    BITMAP* bitmap = DecodeAtDisplayDepth(path, &file, extension, header, &reason);
    if (!bitmap)
        return refuse(reason);
    return bitmap;
}
