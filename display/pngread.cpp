#include "display/pngread.h"

#include "display/imageheader.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>

namespace {

// The screen gamma the library's loader corrects to: SCREEN_GAMMA, or the
// 2.2 of a PC monitor.
double ScreenGamma()
{
    const char* given = std::getenv("SCREEN_GAMMA");
    return given ? std::atof(given) : 2.2;
}

// libpng reports a fault by this, and the decode goes back to its setjmp.
struct Failure {
    std::string message;
};

void OnError(png_structp png, png_const_charp message)
{
    static_cast<Failure*>(png_get_error_ptr(png))->message = message ? message : "damaged data";
    png_longjmp(png, 1);
}

// A damaged file's warnings say nothing the failure does not.
void OnWarning(png_structp, png_const_charp) {}

// Takes the header's transforms, the palette and the bitmap to decode into;
// null when the bitmap cannot be had. Apart from the decode itself so that
// nothing here lives across the longjmp.
BITMAP* Prepare(png_structp png, png_infop info, RGB* pal, int* loadDepth, int* passes)
{
    png_read_info(png, info);
    png_uint_32 width, height;
    int bitDepth, colourType, interlace;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    // The bitmap's size is reckoned in int.
    if (static_cast<uint64_t>(width) * height > kMostPicturePixels)
        png_error(png, "more pixels than any picture shown here");

    // Pixels of 1, 2 and 4 bits to a byte each; grey of fewer than 8 bits
    // stretched to 8.
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand(png);
    // A tRNS chunk becomes an alpha channel, in a paletted picture too.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);

    const double screenGamma = ScreenGamma();
    int intent;
    double imageGamma;
    if (png_get_sRGB(png, info, &intent))
        png_set_gamma(png, screenGamma, 0.45455);
    else if (png_get_gAMA(png, info, &imageGamma))
        png_set_gamma(png, screenGamma, imageGamma);
    else
        png_set_gamma(png, screenGamma, 0.45455);

    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (colourType & PNG_COLOR_MASK_PALETTE) {
        png_colorp palette;
        int count;
        if (png_get_PLTE(png, info, &palette, &count)) {
            int i = 0;
            for (; i < count && i < PAL_SIZE; ++i)
                pal[i] = RGB{static_cast<unsigned char>(palette[i].red >> 2),
                             static_cast<unsigned char>(palette[i].green >> 2),
                             static_cast<unsigned char>(palette[i].blue >> 2), 0};
            for (; i < PAL_SIZE; ++i)
                pal[i] = RGB{0, 0, 0, 0};
        }
    } else {
        generate_332_palette(pal);
    }

    int bpp = static_cast<int>(png_get_rowbytes(png, info) * 8 / width);
    if (bpp < 8)
        bpp = 8;
    *loadDepth = _color_load_depth(bpp, bpp == 32);
    BITMAP* bitmap = create_bitmap_ex(bpp, static_cast<int>(width), static_cast<int>(height));
    if (bitmap && (bpp == 24 || bpp == 32)) {
        const int blue = makecol_depth(bpp, 0, 0, 255);
        if (reinterpret_cast<const unsigned char*>(&blue)[0] == 255)
            png_set_bgr(png);
    }
    return bitmap;
}

}  // namespace

BITMAP* ReadPng(FILE* file, RGB* pal, std::string* reason)
{
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature
        || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        *reason = "not a PNG file";
        return nullptr;
    }
    Failure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *reason = "out of memory";
        return nullptr;
    }
    PALETTE own;
    RGB* palette = pal ? pal : own;
    // Written between setjmp and a longjmp back to it, so kept in memory.
    BITMAP* volatile bitmap = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        if (bitmap)
            destroy_bitmap(bitmap);
        png_destroy_read_struct(&png, &info, nullptr);
        *reason = failure.message;
        return nullptr;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, sizeof signature);
    int loadDepth = 0;
    int passes = 1;
    bitmap = Prepare(png, info, palette, &loadDepth, &passes);
    if (!bitmap) {
        png_destroy_read_struct(&png, &info, nullptr);
        *reason = "out of memory for its pixels";
        return nullptr;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < bitmap->h; ++y)
            png_read_row(png, bitmap->line[y], nullptr);
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);

    BITMAP* result = bitmap;
    if (bitmap_color_depth(result) != loadDepth) {
        result = _fixup_loaded_bitmap(result, palette, loadDepth);
        if (!result)
            *reason = "out of memory for its pixels";
    }
    return result;
}
