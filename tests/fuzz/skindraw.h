#pragma once

// Both skin targets draw what they read: a small catalogue made current,
// a 32-bit back buffer, and every screen of the skin set up and drawn.

class Skin;

namespace fuzz {

// Once per process, after Start: the catalogue and the back buffer.
void StartSkinDrawing();

// Sets the skin's screens up for the current game and draws each in turn.
void DrawEveryScreen(Skin* skin);

}  // namespace fuzz
