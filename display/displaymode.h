#pragma once

// Sets the library's autodetected graphics mode at the current colour
// depth. A full-screen request that cannot be had falls back to a window of
// the same size, so the front end shows something wherever a display exists.
// Every attempt is logged, failures with the library's own error text.
// False when no mode at all could be set.
bool SetDisplayMode(int width, int height, bool windowed);

// The colour depths the library draws to.
bool IsDrawableDepth(int depth);
