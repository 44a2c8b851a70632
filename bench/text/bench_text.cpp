// What a line of skin text costs per frame once its glyphs are cached: the
// game list draws a dozen such lines every frame.
#include "bench/support/allegrobench.h"
#include "platform/alfont/alfont.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

namespace {

// Without this file the benchmarks are skipped with an error rather than timed.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLine = "Street Fighter II: The World Warrior (91";  // 40 characters

// Owns the canvas and the font for one benchmark. The font stays null when it could not be loaded,
// so a benchmark checks it before drawing or measuring.
struct TextScene {
    BITMAP* canvas = nullptr;
    ALFONT_FONT* font = nullptr;

    explicit TextScene(int depth)
    {
        alfont_init();
        alfont_text_mode(-1);
        canvas = create_bitmap_ex(depth, 640, 480);
        // The colour is made for the bitmap's own depth, since plain makecol goes by the current
        // colour depth.
        clear_to_color(canvas, makecol_depth(depth, 20, 30, 60));
        font = alfont_load_font(kDejaVu);
        if (font)
            alfont_set_font_size(font, 16);
    }

    ~TextScene()
    {
        // Font and canvas are released before alfont_exit, the reverse of the order they were set
        // up in.
        alfont_destroy_font(font);
        destroy_bitmap(canvas);
        alfont_exit();
    }
};

void BM_TextoutCachedLine(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    TextScene scene(depth);
    if (!scene.font) {
        state.SkipWithError("font not found");
        return;
    }
    const int color = makecol_depth(depth, 255, 255, 255);
    alfont_textout(scene.canvas, scene.font, kLine, 12, 200, color);  // fills the cache
    for (auto _ : state) {
        alfont_textout(scene.canvas, scene.font, kLine, 12, 200, color);
        // Makes the compiler treat the drawn pixels as used, so the drawing cannot be dropped.
        benchmark::ClobberMemory();
    }
}
// Each argument is a colour depth and becomes part of the name, as in BM_TextoutCachedLine/16, by
// which main looks up the time.
BENCHMARK(BM_TextoutCachedLine)->Arg(32)->Arg(16)->Arg(8);

// The font manager measures a line once per character it cuts to fit.
void BM_TextLengthCachedLine(benchmark::State& state)
{
    TextScene scene(32);
    if (!scene.font) {
        state.SkipWithError("font not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(alfont_text_length(scene.font, kLine));
}
BENCHMARK(BM_TextLengthCachedLine);

}  // namespace

int main(int argc, char** argv)
{
    return allegrobench::RunHeadless(argc, argv, [] {
        const benchsupport::TimesReporter& times = allegrobench::Times();
        for (int depth : {32, 16, 8}) {
            const std::string measure = benchsupport::Format("text line at %d bits, glyphs cached", depth);
            const double line = times.Seconds(benchsupport::Format("BM_TextoutCachedLine/%d", depth));
            // Without a positive time there is nothing to judge, and the line is reported as
            // skipped. A time of 0.0000125 s prints as 12.50 us and meets the target.
            if (line > 0)
                benchsupport::Result(measure, benchsupport::Format("%.2f us", line * 1e6), "under 20 us",
                                     line < 20e-6);
            else
                benchsupport::Skipped(measure, "under 20 us", "font not found");
        }
    });
}
