// The skin's cost per frame and per game change, on the demo's own skin and
// catalogue, set up as scripts/demo.sh sets it up: drawing its "Main"
// screen frame after frame once the images
// are loaded, beside the bare stretch of the back buffer; and a change of
// game: the set-up plus the first frame, which loads the new game's snap
// and marquee (both 640 by 480 PNG files here). The display is a memory
// bitmap standing in for the library's screen, so the X server is left out.
//   targets: frame <= 3 x stretch, no image reloaded while the game stays;
//            game change <= 16 ms (one frame at 60 Hz).
#include "bench/support/allegrobench.h"
#include "bench/support/runchild.h"
#include "catalogue/emulator.h"
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "display/screen.h"
#include "display/texturemgr.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/alfont/alfont.h"
#include "skin/skin.h"
#include "skin/skinscreen.h"
#include "skin/uiimage.h"

#include <allegro.h>
#include <benchmark/benchmark.h>
#include <loadpng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Demo {
    fs::path start;
    Emulator* emulator = nullptr;
    Skin* skin = nullptr;
    GameList* list = nullptr;
    bool ready = false;

    // A copy of the demo in a temporary start directory, through the demo's
    // own set-up (fonts, imported lists and skins), with every marquee of
    // the arcade, the emulator it starts on, replaced by a 640 by 480 PNG.
    Demo()
    {
        register_png_file_type();
        alfont_init();
        alfont_text_mode(-1);
        allegrobench::UseStandInDisplay(640, 480, 640, 480);

        char pattern[] = "/tmp/olvanti-bench-skin.XXXXXX";
        start = mkdtemp(pattern);
        fs::copy(OLVANTI_DEMO_DIR, start, fs::copy_options::recursive);
        const std::string setup = std::string(OLVANTI_DEMO_DIR) + "/setup.sh";
        const char* const argv[] = {"/bin/bash", setup.c_str(), start.c_str(), OLVANTI_DEMO_EMU, OLVANTI_IMPORT,
                                    nullptr};
        if (benchsupport::RunInto(argv, (start / "setup.out").string()) != 0) {
            std::fprintf(stderr, "the demo's set-up failed in %s\n", start.c_str());
            return;
        }
        const fs::path artwork = start / "artwork/arcade";
        for (const auto& snap : fs::directory_iterator(artwork / "snaps"))
            fs::copy_file(snap.path(), artwork / "marquees" / snap.path().filename(),
                          fs::copy_options::overwrite_existing);
        fs::current_path(start);
        setenv("OLVANTI_DRIVE_ROOT", (start / "drive").c_str(), 1);

        OlvantiFE* fe = OlvantiFE::Instance();
        fe->BasePath = start.string() + pathsep;
        DirManager::Instance()->basepath = fe->BasePath;
        fe->LoadFE(fe->BasePath + "config" + pathsep + "olvanti.ocf");
        emulator = fe->CurrentEmulator();
        if (!emulator || !emulator->EmuSkin || !emulator->CurGameList)
            return;
        skin = emulator->EmuSkin;
        skin->GotoScreen("Main");
        list = static_cast<GameList*>(emulator->CurGameList->item);
        ready = skin->CurrentScreen && list->CurGame;
    }
};

Demo& Shared()
{
    static Demo* demo = new Demo;
    return *demo;
}

// The bitmaps the current screen's images hold right now.
std::vector<BITMAP*> HeldBitmaps(const Demo& d)
{
    std::vector<BITMAP*> held;
    for (ListItem* node = d.skin->CurrentScreen->Elements.head; node; node = node->next) {
        if (auto* image = dynamic_cast<UIImage*>(static_cast<UIObject*>(node->item)))
            held.push_back(image->Bitmap);
    }
    return held;
}

void ChangeGame(Demo& d)
{
    d.list->MoveNext();
    d.skin->SetupGameSpecific();
    d.skin->Display();
}

void BM_BareStretch(benchmark::State& state)
{
    Shared();
    for (auto _ : state)
        Screen::Instance()->PageFlip();
}
BENCHMARK(BM_BareStretch)->Unit(benchmark::kMicrosecond);

void BM_MainScreenFrame(benchmark::State& state)
{
    Demo& d = Shared();
    if (!d.ready) {
        state.SkipWithError("the demo's skin or catalogue did not load");
        return;
    }
    d.skin->Display();  // loads what the set-up chose
    const std::vector<BITMAP*> before = HeldBitmaps(d);
    for (auto _ : state)
        d.skin->Display();
    const std::vector<BITMAP*> after = HeldBitmaps(d);
    int reloads = 0;
    for (size_t i = 0; i < before.size(); ++i)
        reloads += before[i] != after[i] ? 1 : 0;
    state.counters["reloads"] = reloads;
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_GameChange(benchmark::State& state)
{
    Demo& d = Shared();
    if (!d.ready) {
        state.SkipWithError("the demo's skin or catalogue did not load");
        return;
    }
    for (auto _ : state)
        ChangeGame(d);
}
BENCHMARK(BM_GameChange)->Unit(benchmark::kMillisecond);

double Microseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// The targets in plain figures: the ratio of a frame to the bare stretch,
// and the slowest of many game changes.
void Summary()
{
    Demo& d = Shared();
    if (!d.ready) {
        benchsupport::Skipped("skin frame vs bare stretch", "at most 3x", "the demo did not load");
        benchsupport::Skipped("game change, slowest", "under 16 ms", "the demo did not load");
        return;
    }
    using clock = std::chrono::steady_clock;
    const int frames = 500;
    d.skin->Display();
    auto t0 = clock::now();
    for (int i = 0; i < frames; ++i)
        Screen::Instance()->PageFlip();
    auto t1 = clock::now();
    for (int i = 0; i < frames; ++i)
        d.skin->Display();
    auto t2 = clock::now();
    const double stretch = Microseconds(t1 - t0) / frames;
    const double frame = Microseconds(t2 - t1) / frames;

    double slowest = 0, total = 0;
    const int changes = 3 * d.list->Games.Count();
    for (int i = 0; i < changes; ++i) {
        auto start = clock::now();
        ChangeGame(d);
        const double us = Microseconds(clock::now() - start);
        slowest = std::max(slowest, us);
        total += us;
    }
    using benchsupport::Format;
    benchsupport::Result("skin frame vs bare stretch",
                         Format("%.1f us vs %.1f us: %.2fx", frame, stretch, frame / stretch), "at most 3x",
                         frame <= 3 * stretch);
    benchsupport::Result("game change, slowest",
                         Format("%.2f ms (mean %.2f ms of %d)", slowest / 1000.0, total / changes / 1000.0, changes),
                         "under 16 ms", slowest < 16000);
}

}  // namespace

int main(int argc, char** argv)
{
    return allegrobench::RunHeadless(argc, argv, [] {
        Summary();
        std::error_code ignored;
        fs::remove_all(Shared().start, ignored);
    });
}
