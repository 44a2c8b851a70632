#include "display/jpegread.h"

#include "display/imageheader.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <csetjmp>
#include <cstdint>

#include <jpeglib.h>
#include <jerror.h>

namespace {

struct ErrorExit {
    jpeg_error_mgr base;
    jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    ErrorExit* exit = reinterpret_cast<ErrorExit*>(info->err);
    info->err->format_message(info, exit->message);
    longjmp(exit->back, 1);
}

// The decoder goes on past the end of the data (or of its scan, at the
// next marker), making up grey rows: a picture cut short, or one whose
// header lies about its size, would cost the whole declared size in time
// and memory and show as a success. Such a picture is damaged. Other
// warnings (stray bytes between segments) leave a picture worth showing,
// and say nothing.
void OnMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        OnError(info);
}

// Ink to light. Adobe's programs store the channels inverted (and mark the
// file as theirs); the others store ink as it is.
int Light(int ink, int black, bool inverted)
{
    if (!inverted) {
        ink = 255 - ink;
        black = 255 - black;
    }
    return (ink * black + 127) / 255;
}

// The decode, apart from ReadFourChannelJpeg so that nothing here lives
// across the longjmp; the bitmap goes out as soon as it is made so that a
// failure frees it. Nothing here may own memory: a failure jumps past it.
bool Decode(jpeg_decompress_struct* info, BITMAP* volatile* out, std::string* reason)
{
    jpeg_read_header(info, TRUE);
    if (info->num_components != 4) {
        *reason = "not a picture of four colour channels";
        return false;
    }
    // The header check may not have found the frame the decoder takes (it
    // stops at bytes between segments, which the decoder skips), and the
    // bitmap's size is reckoned in int.
    if (static_cast<uint64_t>(info->image_width) * info->image_height > kMostPicturePixels) {
        *reason = "more pixels than any picture shown here";
        return false;
    }
    info->out_color_space = JCS_CMYK;  // YCCK comes out as CMYK too
    jpeg_start_decompress(info);
    BITMAP* bitmap = create_bitmap_ex(24, static_cast<int>(info->output_width),
                                      static_cast<int>(info->output_height));
    *out = bitmap;
    if (!bitmap) {
        *reason = "out of memory for its pixels";
        return false;
    }
    const bool inverted = info->saw_Adobe_marker;
    // From the decoder's own pool, which goes with it, also after a
    // failure has jumped past every destructor here.
    JSAMPARRAY rows = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                 info->output_width * 4, 1);
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        jpeg_read_scanlines(info, rows, 1);
        for (int x = 0; x < bitmap->w; ++x) {
            const JSAMPLE* cmyk = &rows[0][static_cast<size_t>(x) * 4];
            putpixel(bitmap, x, y,
                     makecol24(Light(cmyk[0], cmyk[3], inverted), Light(cmyk[1], cmyk[3], inverted),
                               Light(cmyk[2], cmyk[3], inverted)));
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

BITMAP* ReadFourChannelJpeg(FILE* file, std::string* reason)
{
    jpeg_decompress_struct info;
    ErrorExit error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnError;
    error.base.emit_message = OnMessage;
    BITMAP* volatile bitmap = nullptr;
    if (setjmp(error.back)) {
        if (bitmap)
            destroy_bitmap(bitmap);
        jpeg_destroy_decompress(&info);
        *reason = error.message;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    const bool decoded = Decode(&info, &bitmap, reason);
    jpeg_destroy_decompress(&info);
    if (!decoded)
        return nullptr;
    const int depth = _color_load_depth(24, false);
    if (depth == 24)
        return bitmap;
    PALETTE palette;
    generate_332_palette(palette);
    BITMAP* converted = _fixup_loaded_bitmap(bitmap, palette, depth);
    if (!converted)
        *reason = "out of memory for its pixels";
    return converted;
}
