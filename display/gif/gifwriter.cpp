// Writing bitmaps and animations as GIF89a files.
#include "display/gif/sgif.h"

#include "display/gif/gifbytes.h"
#include "display/gif/gifconvert.h"
#include "display/gif/gifencoder.h"

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& out, int value)
{
    // Low byte first, as GIF stores its words: 300 is written as 0x2C, 0x01.
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The palette's 6-bit components scaled to 8 bits (63 becomes 252).
void PutColourTable(Bytes& out, const RGB* pal)
{
    // The full 256 entries are written whatever the image uses, which is the size the flag bytes
    // of the header and the descriptor declare.
    for (int i = 0; i < PAL_SIZE; ++i) {
        out.push_back(static_cast<uint8_t>((pal[i].r & 63) * 4));
        out.push_back(static_cast<uint8_t>((pal[i].g & 63) * 4));
        out.push_back(static_cast<uint8_t>((pal[i].b & 63) * 4));
    }
}

bool LocalTables()
{
    return (gif_a_settings & GIF_A_LOCAL_TABLES) != 0;
}

// GIF stores sizes in 16 bits.
bool Fits(int width, int height)
{
    return width >= 0 && height >= 0 && width <= 0xFFFF && height <= 0xFFFF;
}

void PutHeader(Bytes& out, int width, int height, const RGB* pal)
{
    static const char kSignature[] = "GIF89a";
    // Six characters only; the string's closing zero must not reach the file.
    out.insert(out.end(), kSignature, kSignature + 6);
    PutWord(out, width);
    PutWord(out, height);
    // Bit 7 announces a global table and the low bits, 7, give it 256 entries. 0x77 is the same
    // without bit 7, and must go with leaving the table out below.
    out.push_back(LocalTables() ? 0x77 : 0xF7);
    out.push_back(static_cast<uint8_t>(gif_a_settings >> GIF_A_BACKGROUND_SHIFT));
    out.push_back(0);  // aspect ratio
    if (!LocalTables())
        PutColourTable(out, pal);
}

// The graphic control extension, the image descriptor with its local
// table if any, and the image data. A bitmap of another depth is written
// through an 8-bit copy matched to the palette; false when that cannot be
// made.
bool PutImage(Bytes& out, BITMAP* bmp, const RGB* pal, int delay)
{
    BITMAP* image = bmp;
    if (bitmap_color_depth(bmp) != 8) {
        image = gif::To8Bit(bmp, pal);
        if (!image)
            return false;
    }
    bool transparency = !(gif_a_settings & GIF_A_NO_TRANSPARENCY);
    // A block of four bytes: flags, the delay low byte first, and the transparent index, fixed at
    // 0. The last zero ends the block.
    const uint8_t control[] = {0x21, 0xF9, 4, static_cast<uint8_t>(transparency ? 1 : 0),
                               static_cast<uint8_t>(delay & 0xFF), static_cast<uint8_t>((delay >> 8) & 0xFF),
                               0, 0};
    out.insert(out.end(), control, control + sizeof control);

    out.push_back(0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, image->w);
    PutWord(out, image->h);
    bool interlaced = (gif_a_settings & GIF_A_INTERLACE) != 0;
    // 0x07 is the table size of 256 entries, 0x40 marks interlacing and 0x80 a local table, so an
    // interlaced image with its own table gets 0xC7.
    out.push_back(static_cast<uint8_t>(0x07 | (interlaced ? 0x40 : 0) | (LocalTables() ? 0x80 : 0)));
    if (LocalTables())
        PutColourTable(out, pal);
    gif::EncodeImageData(image, interlaced, &out);
    // Only the 8-bit copy made above is freed; the caller's bitmap stays the caller's.
    if (image != bmp)
        destroy_bitmap(image);
    return true;
}

}  // namespace

int save_gif(const char* filename, BITMAP* bmp, const RGB* pal)
{
    if (!filename || !bmp || !Fits(bmp->w, bmp->h))
        return -1;
    if (!pal)
        pal = default_palette;
    // The file is built in memory and written last, so a failed conversion never touches the disk.
    Bytes out;
    PutHeader(out, bmp->w, bmp->h, pal);
    if (!PutImage(out, bmp, pal, 0))
        return -1;
    out.push_back(0x3B);
    return gif::WriteHostFile(filename, out) ? 0 : -1;
}

int save_gif_anim(const char* filename, animation* anim)
{
    if (!filename || !anim || !Fits(anim->width, anim->height))
        return -1;
    Bytes out;
    // The global table takes the first frame's colours. Palettes of later frames are written only
    // with GIF_A_LOCAL_TABLES.
    PutHeader(out, anim->width, anim->height, anim->frames ? anim->frames->palette : default_palette);
    for (gif_frame* frame = anim->frames; frame; frame = frame->next) {
        // One frame without a bitmap, too large or not convertible fails the whole save.
        if (!frame->bitmap || !Fits(frame->bitmap->w, frame->bitmap->h)
            || !PutImage(out, frame->bitmap, frame->palette, frame->delay))
            return -1;
    }
    out.push_back(0x3B);
    return gif::WriteHostFile(filename, out) ? 0 : -1;
}
