#pragma once

// TrueType text for Allegro bitmaps, rasterised by FreeType.
//
// Text is a byte string: each well-formed UTF-8 sequence is one character,
// and any other byte is taken as a Latin-1 character, so both the UTF-8 that
// XML readers give and older single-byte files show their letters.
//
// Colours (text colour and background) are pixel values of the destination
// bitmap's depth, as makecol gives them. Sizes and lengths are in pixels.

#include "platform/alfont/textfit.h"

struct BITMAP;
struct ALFONT_FONT;
namespace hostfs {
class ReadableFile;
}

// Starts the rasteriser: 0 on success, non-zero when FreeType failed.
// Calling it again while started does nothing and returns 0.
int alfont_init();

// Stops the rasteriser: no font loads after it. Fonts still loaded keep
// working until alfont_destroy_font; the rasteriser's memory goes with the
// last of them.
void alfont_exit();

// Background of drawn text: -1 draws only the letters; any other value fills
// the text's box (its length by its height) with that colour first.
void alfont_text_mode(int mode);

// Loads a font file named in the system's own path form, at a default size
// of 16 pixels. Null when the file cannot be read or is no font FreeType
// knows, or before alfont_init.
ALFONT_FONT* alfont_load_font(const char* filepath);
// The same for a font file already open through the read gate, which it
// reads to its end and closes.
ALFONT_FONT* alfont_load_font_file(hostfs::ReadableFile* file);

// Frees the font and its glyph cache; null is ignored.
void alfont_destroy_font(ALFONT_FONT* font);

// Sets the size, in pixels per em, that later calls measure and draw at:
// 0 on success, -1 for a size below 1 or one the font cannot take (a font of
// fixed sizes gets its nearest one and succeeds).
int alfont_set_font_size(ALFONT_FONT* font, int size);

// The width of the text drawn at the current size: the sum of its
// characters' advances. 0 for a null font or text.
int alfont_text_length(ALFONT_FONT* font, const char* text);

// The longest start of the text no wider than `available` at the current
// size (see textfit.h); only that start and the character after it are
// measured. Nothing fits for a null font or text.
alfont::TextFit alfont_text_fit(ALFONT_FONT* font, const char* text, int available);

// The height of a line of text at the current size: ascent plus descent.
int alfont_text_height(ALFONT_FONT* font);

// Draws the text with the top-left corner of its box at (x, y), antialiased
// at 15 to 32 bits and solid at 8 bits. Every pixel drawn lies inside the box
// (x, y, length, height) and inside bmp's clip rectangle.
void alfont_textout(BITMAP* bmp, ALFONT_FONT* font, const char* text, int x, int y, int color);
