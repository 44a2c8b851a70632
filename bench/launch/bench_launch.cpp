// The cost of a launch on the real display: from SELECT (the controller's
// LaunchGame) to the start of the child program, and from the child's end
// to the first frame drawn again, with a child that exits at once. The
// child notes the wall-clock time at which it ran, so each figure is one
// side of the pause around it. Runs under X (bench_launch.sh starts Xvfb).
//   target: to the child < 100 ms; back to the first frame < 200 ms.
#include "bench/support/results.h"
#include "core/log.h"
#include "core/mainloop.h"
#include "core/olvantife.h"
#include "input/input.h"
#include "platform/alfont/alfont.h"

#include <allegro.h>
#include <benchmark/benchmark.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

double Now()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

std::string g_childTimes;  // the file the child writes its time to

// The time the child last wrote, in seconds.
double ChildTime()
{
    std::ifstream in(g_childTimes);
    std::string last, line;
    while (std::getline(in, line))
        last = line;
    return last.empty() ? 0.0 : std::stod(last) * 1e-9;
}

// One SELECT and the frame after it; which side is timed is the argument.
template <bool toChild>
void BM_Launch(benchmark::State& state)
{
    OlvantiFE* fe = OlvantiFE::Instance();
    for (auto _ : state) {
        double select = Now();
        fe->LaunchGame();
        double child = ChildTime();
        Iteration();
        double frame = Now();
        state.SetIterationTime(toChild ? child - select : frame - child);
    }
}

void BM_SelectToChildStart(benchmark::State& state) { BM_Launch<true>(state); }
void BM_ChildEndToFirstFrame(benchmark::State& state) { BM_Launch<false>(state); }
BENCHMARK(BM_SelectToChildStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ChildEndToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// A start directory made from the launch tests' fixture, whose emulator is
// replaced by a script that only notes the time.
std::string MakeStartDir()
{
    std::string pattern = (fs::temp_directory_path() / "olvanti-bench.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return "";
    fs::copy(OLVANTI_LAUNCH_FIXTURE, pattern, fs::copy_options::recursive);
    fs::create_directories(pattern + "/fonts");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", pattern + "/fonts/slicker.ttf");
    g_childTimes = pattern + "/times.txt";
    std::ofstream(pattern + "/emus/rec/record.sh") << "#!/bin/sh\ndate +%s%N >>'" << g_childTimes << "'\n";
    return pattern;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string start = MakeStartDir();
    if (start.empty() || install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        std::fprintf(stderr, "needs a writable temporary directory and an X display\n");
        return 1;
    }
    install_keyboard();
    install_timer();
    install_mouse();
    // As at start-up: the pause has a sound driver to give up.
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    register_png_file_type();
    fs::current_path(start);
    setenv("OLVANTI_DRIVE_ROOT", start.c_str(), 1);
    OlvantiFE::Instance()->StartUp(true);
    alfont_init();
    InitInput();
    StartClock();
    Iteration();

    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    const auto result = [&times](const char* measure, const char* name, double limit, const char* target) {
        const double seconds = times.Seconds(name);
        if (seconds < 0)
            benchsupport::Skipped(measure, target, "did not run");
        else
            benchsupport::Result(measure, benchsupport::Format("%.1f ms", seconds * 1e3), target, seconds < limit);
    };
    result("SELECT to child start", "BM_SelectToChildStart", 0.100, "under 100 ms");
    result("child end to first frame", "BM_ChildEndToFirstFrame", 0.200, "under 200 ms");

    StopClock();
    OlvantiFE::Instance()->ShutDown();
    alfont_exit();
    fs::remove_all(start);
    return 0;
}
