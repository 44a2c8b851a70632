/*
 * Converts bitmaps between 8 bits and the display's depth, selecting the given palette around each
 * drawing call because the library takes the colours of 8-bit pixels from the selected one.
 */
#include "display/gif/gifconvert.h"

#include <memory>

namespace gif {

int LoadDepth()
{
    int depth = get_color_depth();
    int flag = 0;
    switch (depth) {
    case 15:
        flag = COLORCONV_8_TO_15;
        break;
    case 16:
        flag = COLORCONV_8_TO_16;
        break;
    case 24:
        flag = COLORCONV_8_TO_24;
        break;
    case 32:
        flag = COLORCONV_8_TO_32;
        break;
    default:
        return 8;
    }
    // At depth 16 without COLORCONV_8_TO_16 set, the answer is 8.
    return (get_color_conversion() & flag) ? depth : 8;
}

BITMAP* ToLoadDepth(BITMAP* image8, const RGB* palette, bool masked)
{
    int depth = LoadDepth();
    if (depth == 8)
        return image8;
    BITMAP* converted = create_bitmap_ex(depth, image8->w, image8->h);
    if (converted) {
        select_palette(palette);
        if (masked) {
            // draw_sprite leaves index 0 pixels undrawn, so this fill is what gives them the mask
            // colour.
            clear_to_color(converted, bitmap_mask_color(converted));
            draw_sprite(converted, image8, 0, 0);
        } else {
            blit(image8, converted, 0, 0, 0, 0, image8->w, image8->h);
        }
        unselect_palette();
    }
    // Freed even when the conversion failed; only at depth 8 does the caller get the same bitmap
    // back.
    destroy_bitmap(image8);
    return converted;
}

BITMAP* To8Bit(BITMAP* bmp, const RGB* palette)
{
    BITMAP* copy = create_bitmap_ex(8, bmp->w, bmp->h);
    if (!copy)
        return nullptr;
    // The colour matching goes through the library's RGB map, built for
    // this palette and put back afterwards; the display's palette is left
    // alone.
    auto table = std::make_unique<RGB_MAP>();
    create_rgb_table(table.get(), palette, nullptr);
    // rgb_map is global and table dies on return, so the old pointer must be restored first.
    RGB_MAP* savedMap = rgb_map;
    rgb_map = table.get();
    select_palette(palette);
    blit(bmp, copy, 0, 0, 0, 0, bmp->w, bmp->h);
    unselect_palette();
    rgb_map = savedMap;
    return copy;
}

}  // namespace gif
