// FontManager's drawing: text fitted to a rectangle of the back buffer,
// aligned, or turned by quarter turns.
#include "display/fontmanager.h"

#include "display/screen.h"

#include <allegro.h>

#include <string>

namespace {

// Turned text: drawn upright into a bitmap cleared to the mask colour, then
// pivoted about that bitmap's top-left corner onto the back buffer.
void DrawTurned(BITMAP* backBuffer, ALFONT_FONT* font, const std::string& text, int length,
                const OVRect& rect, int colour, int orientation)
{
    int angle;
    int x;
    int y;
    const int height = alfont_text_height(font);
    switch (orientation) {
    case 90:  // runs down from the top edge, letter tops to the right
        angle = 64;
        x = ClampToInt32(int64_t{rect.left} + height);
        y = rect.top;
        break;
    case 180:  // upside down, up and left of the top-left corner
        angle = 128;
        x = rect.left;
        y = rect.top;
        break;
    case 270:  // runs up from the bottom edge, letter tops to the left
        angle = 192;
        x = rect.left;
        y = rect.bottom;
        break;
    default:
        return;
    }
    if (length <= 0 || height <= 0 || !InFixedPointRange(x) || !InFixedPointRange(y))
        return;

    BITMAP* upright = create_bitmap_ex(bitmap_color_depth(backBuffer), length, height);
    if (!upright)
        return;
    clear_to_color(upright, bitmap_mask_color(upright));
    alfont_textout(upright, font, text.c_str(), 0, 0, colour);
    pivot_scaled_sprite(backBuffer, upright, x, y, 0, 0, itofix(angle), itofix(1));
    destroy_bitmap(upright);
}

}  // namespace

int FontManager::TextRoom(const OVRect& rect, int orientation)
{
    const bool across = orientation == 0 || orientation == 180;
    return across ? RectWidth(rect) : RectHeight(rect);
}

int FontManager::DrawText(FontEntry* entry, OVRect& rect, const char* text,
                          unsigned long alignment, int colour, int orientation)
{
    if (!entry || !entry->Font || !text)
        return 1;
    const alfont::TextFit fit = alfont_text_fit(entry->Font, text, TextRoom(rect, orientation));
    return DrawFitted(entry, rect, text, fit, alignment, colour, orientation);
}

int FontManager::DrawFitted(FontEntry* entry, OVRect& rect, const char* text, const alfont::TextFit& fit,
                            unsigned long alignment, int colour, int orientation)
{
    BITMAP* backBuffer = Screen::Instance()->BackBuffer;
    if (!entry || !entry->Font || !text || !backBuffer || fit.bytes == 0)
        return 1;
    ALFONT_FONT* font = entry->Font;

    const int pixel = Screen::PixelOf(colour, bitmap_color_depth(backBuffer));

    const int available = TextRoom(rect, orientation);
    const std::string fitted(text, fit.bytes);
    const int length = fit.length;

    if (orientation != 0) {
        DrawTurned(backBuffer, font, fitted, length, rect, pixel, orientation);
        return 1;
    }

    int x = rect.left;
    int y = rect.top;
    switch (alignment) {
    case 0:
        break;
    case 1:
        if (length < available)
            x = rect.left + ((available - length) >> 1);
        break;
    case 2:
        if (length < available)
            x = rect.right - length;
        break;
    default:
        // An unknown alignment has always drawn at the buffer's corner, and
        // existing skins were laid out against that.
        x = 0;
        y = 0;
        break;
    }
    alfont_textout(backBuffer, font, fitted.c_str(), x, y, pixel);
    return 1;
}
