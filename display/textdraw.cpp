// FontManager's drawing: text fitted to a rectangle of the back buffer,
// aligned, or turned by quarter turns.
#include "display/fontmanager.h"

#include "display/screen.h"
#include "platform/alfont/textdecode.h"

#include <allegro.h>

#include <string>
#include <vector>

namespace {

// Where each character ends, in bytes: the text layer reads UTF-8
// sequences as one character, so cutting must never split one.
std::vector<size_t> CharacterEnds(const std::string& text)
{
    std::vector<size_t> ends;
    const unsigned char* start = reinterpret_cast<const unsigned char*>(text.c_str());
    const unsigned char* p = start;
    while (*p) {
        alfont::NextCharacter(&p);
        ends.push_back(static_cast<size_t>(p - start));
    }
    return ends;
}

// The text cut from its end, a character at a time, until it is no longer
// than available. A prefix is never wider than a longer one (widths are
// sums of advances), so the longest prefix that fits is found by halving
// instead of measuring once per removed character.
std::string FitText(ALFONT_FONT* font, const char* text, int available)
{
    std::string fitted = text;
    if (alfont_text_length(font, fitted.c_str()) <= available)
        return fitted;

    const std::vector<size_t> ends = CharacterEnds(fitted);
    size_t fits = 0;                // characters known to fit
    size_t tooMany = ends.size();   // characters known not to
    while (tooMany - fits > 1) {
        const size_t count = fits + (tooMany - fits) / 2;
        if (alfont_text_length(font, fitted.substr(0, ends[count - 1]).c_str()) <= available)
            fits = count;
        else
            tooMany = count;
    }
    fitted.resize(fits ? ends[fits - 1] : 0);
    return fitted;
}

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

int FontManager::DrawText(FontEntry* entry, OVRect& rect, const char* text,
                          unsigned long alignment, int colour, int orientation)
{
    BITMAP* backBuffer = Screen::Instance()->BackBuffer;
    if (!entry || !entry->Font || !text || !backBuffer)
        return 1;
    ALFONT_FONT* font = entry->Font;

    const int pixel = Screen::PixelOf(colour, bitmap_color_depth(backBuffer));

    const bool across = orientation == 0 || orientation == 180;
    const int available = across ? RectWidth(rect) : RectHeight(rect);
    const std::string fitted = FitText(font, text, available);
    if (fitted.empty())
        return 1;
    const int length = alfont_text_length(font, fitted.c_str());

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
