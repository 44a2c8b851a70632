#pragma once

// The page by which PAGEUP and PAGEDOWN move: 50 games until a game-list
// element has drawn, then the number of rows that the last one drawn
// shows. Main thread only.

#include <cstdint>

inline int32_t g_PageAmount = 50;
