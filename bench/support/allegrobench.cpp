#include "bench/support/allegrobench.h"

#include "display/screen.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>

namespace allegrobench {

namespace {

benchsupport::TimesReporter& Reporter()
{
    // Never deleted, so references handed out by Times() hold until the process ends.
    static benchsupport::TimesReporter* reporter = new benchsupport::TimesReporter;
    return *reporter;
}

}  // namespace

const benchsupport::TimesReporter& Times()
{
    return Reporter();
}

int RunHeadless(int argc, char** argv, const std::function<void()>& after)
{
    // Passing atexit defers Allegro's own shutdown to process exit, after the callback has run.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&Reporter());
    benchmark::Shutdown();
    if (after)
        after();
    // The stand-in is a memory bitmap: the library must not take it for
    // its own screen when it shuts down.
    screen = nullptr;
    return 0;
}

void UseStandInDisplay(int bufferWidth, int bufferHeight, int displayWidth, int displayHeight)
{
    // Must come before both create_bitmap calls, which use the colour depth set at that moment.
    set_color_depth(32);
    Screen* display = Screen::Instance();
    display->BackBuffer = create_bitmap(bufferWidth, bufferHeight);
    display->ScreenRect = {0, 0, displayWidth, displayHeight};
    display->BufferRect = {0, 0, bufferWidth, bufferHeight};
    screen = create_bitmap(displayWidth, displayHeight);
}

}  // namespace allegrobench
