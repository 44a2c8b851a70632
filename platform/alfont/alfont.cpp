#include "platform/alfont/alfont.h"

#include "platform/alfont/fontface.h"
#include "platform/alfont/glyphdraw.h"
#include "platform/alfont/textdecode.h"
#include "platform/hostfs/readgate.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

struct ALFONT_FONT {
    std::unique_ptr<alfont::FontFace> face;
    // The glyphs of the text being drawn, kept so that drawing each frame
    // allocates nothing.
    std::vector<const alfont::Glyph*> line;
};

namespace {

// FreeType's memory holds every face, so it lives until alfont_exit has been
// called and the last font is gone, whichever comes later.
FT_Library g_library = nullptr;
bool g_started = false;
int g_fontCount = 0;
int g_textMode = -1;

void ReleaseLibraryWhenUnused()
{
    if (!g_started && g_fontCount == 0 && g_library) {
        FT_Done_FreeType(g_library);
        g_library = nullptr;
    }
}

// The whole font file, opened through the read gate: a pipe, a device or
// a file beyond any font's size is not read at all, and a file that grows
// while it is read is cut at that size.
bool ReadFile(hostfs::ReadableFile* gate, std::vector<uint8_t>* bytes)
{
    FILE* file = gate->TakeStream();
    if (!file)
        return false;
    const size_t most = static_cast<size_t>(hostfs::SizeLimit(hostfs::FileKind::Font));
    bytes->reserve(static_cast<size_t>(gate->Size()));
    uint8_t chunk[65536];
    size_t got;
    while (bytes->size() < most && (got = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + got);
    const bool ok = !ferror(file) && bytes->size() <= most;
    fclose(file);
    return ok;
}

// The text's glyphs at the font's size, and their total advance.
int Layout(ALFONT_FONT* font, const char* text, std::vector<const alfont::Glyph*>* line)
{
    int length = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p;) {
        const alfont::Glyph& glyph = font->face->GlyphOf(alfont::NextCharacter(&p));
        // The pointers stay good while later characters are added: the cache holds low codes by
        // unique_ptr, and an unordered_map does not move its elements when it grows.
        if (line)
            line->push_back(&glyph);
        length += glyph.advance;
    }
    return length;
}

}  // namespace

int alfont_init()
{
    // A library kept alive by fonts that outlived alfont_exit is taken up again, not replaced.
    if (!g_library && FT_Init_FreeType(&g_library) != 0) {
        g_library = nullptr;
        return -1;
    }
    g_started = true;
    return 0;
}

void alfont_exit()
{
    g_started = false;
    ReleaseLibraryWhenUnused();
}

void alfont_text_mode(int mode)
{
    g_textMode = mode;
}

ALFONT_FONT* alfont_load_font(const char* filepath)
{
    if (!filepath)
        return nullptr;
    hostfs::ReadableFile file(filepath, hostfs::FileKind::Font);
    return alfont_load_font_file(&file);
}

ALFONT_FONT* alfont_load_font_file(hostfs::ReadableFile* file)
{
    std::vector<uint8_t> bytes;
    if (!g_started || !ReadFile(file, &bytes))
        return nullptr;
    std::unique_ptr<alfont::FontFace> face = alfont::FontFace::Open(g_library, std::move(bytes));
    if (!face)
        return nullptr;
    ++g_fontCount;
    return new ALFONT_FONT{std::move(face), {}};
}

void alfont_destroy_font(ALFONT_FONT* font)
{
    if (!font)
        return;
    // The font goes first: its destructor calls FT_Done_Face, which needs the library still there.
    delete font;
    --g_fontCount;
    ReleaseLibraryWhenUnused();
}

int alfont_set_font_size(ALFONT_FONT* font, int size)
{
    return font && font->face->SetPixelSize(size) ? 0 : -1;
}

int alfont_text_length(ALFONT_FONT* font, const char* text)
{
    return font && text ? Layout(font, text, nullptr) : 0;
}

alfont::TextFit alfont_text_fit(ALFONT_FONT* font, const char* text, int available)
{
    if (!font || !text)
        return alfont::TextFit();
    return alfont::FitStart(text, available, [font](uint32_t code) { return font->face->GlyphOf(code).advance; });
}

int alfont_text_height(ALFONT_FONT* font)
{
    return font ? font->face->LineHeight() : 0;
}

void alfont_textout(BITMAP* bmp, ALFONT_FONT* font, const char* text, int x, int y, int color)
{
    if (!bmp || !font || !text)
        return;
    font->line.clear();
    const int length = Layout(font, text, &font->line);

    // The text's box, cut to the bitmap's clip rectangle; its far edges are
    // reckoned wide, as a text may start anywhere.
    const long long right = static_cast<long long>(x) + length;
    const long long bottom = static_cast<long long>(y) + font->face->LineHeight();
    alfont::ClipBox box;
    // With clipping off the whole bitmap is the limit. For x = -5 and a length of 40 on an
    // unclipped bitmap 320 wide, left is 0 and right is 35.
    box.left = std::max(x, bmp->clip ? bmp->cl : 0);
    box.top = std::max(y, bmp->clip ? bmp->ct : 0);
    box.right = static_cast<int>(std::min<long long>(right, bmp->clip ? bmp->cr : bmp->w));
    box.bottom = static_cast<int>(std::min<long long>(bottom, bmp->clip ? bmp->cb : bmp->h));
    if (box.left >= box.right || box.top >= box.bottom)
        return;

    // Filled before the glyphs so they land on top; rectfill includes its far edges, hence the -
    // 1.
    if (g_textMode != -1)
        rectfill(bmp, box.left, box.top, box.right - 1, box.bottom - 1, g_textMode);
    const alfont::Ink ink = {bitmap_color_depth(bmp), static_cast<uint32_t>(color),
                             static_cast<uint32_t>(bitmap_mask_color(bmp))};
    acquire_bitmap(bmp);
    // The pen starts at x, not box.left, so characters cut off on the left still take up their
    // width.
    int pen = x;
    for (const alfont::Glyph* glyph : font->line) {
        alfont::DrawGlyph(bmp, *glyph, pen, y, box, ink);
        pen += glyph->advance;
    }
    release_bitmap(bmp);
}
