#pragma once

// What the benchmarks that draw share: the library started with no system
// driver around the benchmark run, and a memory bitmap standing in for the
// library's screen, so the figures leave the X server out.

#include "bench/support/results.h"

#include <functional>

namespace allegrobench {

// The whole main of such a benchmark: starts the library, runs the
// benchmarks the command line names, then `after` (a summary, the
// measures' results, a clean-up), and lets go of the stand-in screen
// before the library shuts down.
int RunHeadless(int argc, char** argv, const std::function<void()>& after = {});

// The times of the benchmarks RunHeadless ran, for `after`.
const benchsupport::TimesReporter& Times();

// Makes the Screen draw at 32 bits into a back buffer of the given
// size, and flip it onto a stand-in screen of the display size.
void UseStandInDisplay(int bufferWidth, int bufferHeight, int displayWidth, int displayHeight);

}  // namespace allegrobench
