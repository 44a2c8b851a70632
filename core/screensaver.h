#pragma once

// The screensaver's rules: when it starts, when the built-in one shows a
// new random game, and when input ends it. The controller's frame carries
// out what these decide (OlvantiFE::StartScreenSaver, MoveScreenSaver).

#include <cstdint>

// curtimems at the built-in screensaver's last random move; 0 at start.
extern int32_t marktime;

// The built-in screensaver shows another game once this much time has
// passed since its last move.
constexpr uint32_t kSaverMovePeriodMs = 5000;

// What the rules look at in one frame.
struct SaverState {
    bool active = false;       // the screensaver runs
    bool external = false;     // an external program, not the skin's screen
    bool paused = false;       // the front end is between pause and resume
    uint64_t idleMs = 0;       // since the last input; does not wrap
    int64_t thresholdMs = 0;   // the configured delay, in milliseconds
    uint32_t sinceMoveMs = 0;  // since marktime
};

enum class SaverStart {
    None,
    RunExternal,   // run the external program once, from "."
    ShowBuiltIn,   // remember the current game, go to "ScreenSaver"
};

// Before the frame is drawn.
SaverStart DecideSaverStart(const SaverState& state);

// After the frame is drawn, in this order.
struct SaverMoves {
    bool randomGame = false;  // a random game, set up on the current screen
    bool end = false;         // the screensaver stops
};

SaverMoves DecideSaverMoves(const SaverState& state);
