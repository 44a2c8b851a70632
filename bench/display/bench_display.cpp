// The display's per-frame cost: a representative frame drawn into a 640 by
// 480 back buffer and stretched onto a 1024 by 768 display bitmap at 32
// bits, beside the bare stretch alone; and one line of text through the
// font cache, also of a text of 10 MB (a category name nobody meant to be
// that long). The display bitmap is a memory bitmap standing in for the
// library's screen, so the figures leave the X server out.
//   target: frame <= 3 x stretch; text line <= 20 us once its glyphs are
//   cached, whatever the text's length.
#include "bench/support/allegrobench.h"
#include "display/fontmanager.h"
#include "display/ovbitmap.h"
#include "display/screen.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/alfont/alfont.h"
#include "platform/hostfs/hostfs.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The Display constructor opens this font. When no font comes back, BM_Frame and BM_TextLine skip,
// and main reports their targets as skipped.
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A picture with detail in it, so that nothing is a uniform fill.
BITMAP* Pattern(int w, int h, int seed)
{
    BITMAP* bmp = create_bitmap(w, h);
    // Each channel wraps at 256, so neighbouring pixels differ: with seed 1, red is 253 at x = 84
    // and 0 at x = 85. The seed shifts red and green, which makes each picture different.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(bmp, x, y, makecol((x * 3 + seed) & 0xFF, (y * 5 + seed) & 0xFF, (x ^ y) & 0xFF));
    // The caller owns the bitmap and must destroy it.
    return bmp;
}

// Saves the picture and loads it back through the texture cache.
void LoadPattern(OVBitmap* holder, const std::string& dir, const char* name, int w, int h, int seed)
{
    const std::string file = dir + "/" + name;
    BITMAP* bmp = Pattern(w, h, seed);
    save_bitmap(file.c_str(), bmp, nullptr);
    // Load reads the picture back from the file, so the bitmap in memory is no longer needed.
    destroy_bitmap(bmp);
    holder->Load(file.c_str());
}

struct Display {
    std::string dir;
    OVBitmap background, snap, marquee, boxart, overlay;
    FontEntry* font = nullptr;

    Display()
    {
        // This comes before the pictures, because create_bitmap and makecol follow the colour
        // depth in force when they are called.
        allegrobench::UseStandInDisplay(640, 480, 1024, 768);

        // mkdtemp writes the unique name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/olvanti-bench.XXXXXX";
        dir = mkdtemp(pattern);
        LoadPattern(&background, dir, "background.bmp", 640, 480, 1);
        LoadPattern(&snap, dir, "snap.bmp", 320, 240, 2);
        LoadPattern(&marquee, dir, "marquee.bmp", 512, 128, 3);
        LoadPattern(&boxart, dir, "boxart.bmp", 256, 360, 4);
        LoadPattern(&overlay, dir, "overlay.bmp", 200, 100, 5);

        alfont_init();
        // As with Allegro's own text mode, -1 leaves the background behind the letters unpainted.
        alfont_text_mode(-1);
        DirManager::Instance()->basepath = hostfs::CurrentDir() + pathsep;
        font = FontManager::Instance()->CreateFont(kFont, 16, 0, false, false);
    }
};

Display& Shared()
{
    // Built on the first call and never deleted, so no OVBitmap destructor runs while the program
    // exits.
    static Display* d = new Display;
    return *d;
}

void DrawFrame(Display& d)
{
    static const char* lines[10] = {
        "Arcade Title One (1981)",  "Second Arcade Title",  "Third Title of the List",
        "A Fourth Game Name",       "Fifth Entry Deluxe",   "Sixth Game Returns",
        "The Seventh Game Special", "Eighth Title Jr.",     "Ninth Title Twins",
        "Game 123 of 4567",
    };
    // The values read as top, left, right, bottom: the snap spans x 360 to 620 and y 40 to 260.
    // The rectangles are passed by pointer and set anew on each call, so every frame starts from
    // the same ones.
    OVRect whole{0, 0, 640, 480};
    OVRect snapRect{40, 360, 620, 260};
    OVRect marqueeRect{0, 120, 520, 40};
    OVRect boxRect{280, 20, 200, 470};
    OVRect overlayRect{300, 380, 620, 460};

    // The background fills the whole back buffer, so it has to be drawn before everything else.
    d.background.StretchBestFit(&whole, 255);
    d.snap.StretchBestFit(&snapRect, 255);
    d.marquee.StretchBestFit(&marqueeRect, 255);
    d.boxart.StretchBestFit(&boxRect, 255);
    d.overlay.StretchBestFit(&overlayRect, 160);
    for (int i = 0; i < 10; ++i) {
        // Rows are 20 pixels high: the last, i = 9, spans y 240 to 260 and ends above the box art
        // at 280.
        OVRect row{60 + i * 20, 20, 340, 80 + i * 20};
        FontManager::Instance()->DrawText(d.font, row, lines[i], 0, 0xFFFFFF, 0);
    }
    // The same call that BM_BareStretch times alone, so the ratio of the two shows what the
    // drawing adds: at 3x, the drawing costs twice the stretch.
    Screen::Instance()->PageFlip();
}

void BM_BareStretch(benchmark::State& state)
{
    // Builds the display before timing starts. Each benchmark calls Shared itself, so one picked
    // by a filter can run alone.
    Shared();
    for (auto _ : state)
        Screen::Instance()->PageFlip();
}
BENCHMARK(BM_BareStretch)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state)
{
    Display& d = Shared();
    if (!d.font) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state)
        DrawFrame(d);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The first draw is outside the timed loop; inside it, the first iteration would also pay for
// making the glyphs.
void BM_TextLine(benchmark::State& state)
{
    Display& d = Shared();
    if (!d.font) {
        state.SkipWithError("no font");
        return;
    }
    const char line[] = "The quick brown fox jumps over a lazy do";  // 40 characters
    OVRect rect{100, 10, 630, 130};
    FontManager::Instance()->DrawText(d.font, rect, line, 0, 0xFFFFFF, 0);  // glyphs cached
    for (auto _ : state)
        FontManager::Instance()->DrawText(d.font, rect, line, 0, 0xFFFFFF, 0);
}
BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);

void BM_TextLineOfTenMegabytes(benchmark::State& state)
{
    Display& d = Shared();
    if (!d.font) {
        state.SkipWithError("no font");
        return;
    }
    std::string text;
    while (text.size() < (10u << 20))
        text += "The quick brown fox jumps over a lazy do";
    OVRect rect{100, 10, 630, 130};
    FontManager::Instance()->DrawText(d.font, rect, text.c_str(), 0, 0xFFFFFF, 0);  // glyphs cached
    for (auto _ : state)
        FontManager::Instance()->DrawText(d.font, rect, text.c_str(), 0, 0xFFFFFF, 0);
}
BENCHMARK(BM_TextLineOfTenMegabytes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return allegrobench::RunHeadless(argc, argv, [] {
        const benchsupport::TimesReporter& times = allegrobench::Times();
        using benchsupport::Format;
        const double frame = times.Seconds("BM_Frame");
        const double stretch = times.Seconds("BM_BareStretch");
        if (frame > 0 && stretch > 0)
            benchsupport::Result("display frame vs bare stretch",
                                 Format("%.1f us vs %.1f us: %.2fx", frame * 1e6, stretch * 1e6, frame / stretch),
                                 "at most 3x", frame <= 3 * stretch);
        else
            benchsupport::Skipped("display frame vs bare stretch", "at most 3x", "the frame did not run (no font?)");
        const double line = times.Seconds("BM_TextLine");
        if (line > 0)
            benchsupport::Result("display text line, glyphs cached", Format("%.2f us", line * 1e6), "under 20 us",
                                 line < 20e-6);
        else
            benchsupport::Skipped("display text line, glyphs cached", "under 20 us", "no font");
        const double huge = times.Seconds("BM_TextLineOfTenMegabytes");
        if (huge > 0)
            benchsupport::Result("display text line of 10 MB, glyphs cached", Format("%.2f us", huge * 1e6),
                                 "under 20 us", huge < 20e-6);
        else
            benchsupport::Skipped("display text line of 10 MB, glyphs cached", "under 20 us", "no font");
    });
}
