#pragma once

// Presses as the devices report them. The library's key[] and mouse_b say
// only how keys and buttons stand at the moment a frame reads them, so a
// tap that goes down and up between two frames would never be seen there.
// The library calls back for every press and release as it arrives, on its
// own input thread; these notes keep each press until a frame takes it.

// Hooks both callbacks into the library. They stay hooked while the mouse
// driver is removed and installed again around a child program.
void InstallPressCallbacks();

// The callbacks themselves, on the library's input thread.
void NoteKeyEvent(int scancode);  // a key code, bit 7 set for a release
void NoteMouseEvent(int flags);   // the library's MOUSE_FLAG_* bits

// Sets keys[code] for every key that went down since the last call, for
// codes below `count`, and forgets those presses.
void TakeKeyPresses(char* keys, int count);
// The buttons that went down since the last call, as mouse_b bits (1 left,
// 2 right, 4 middle), and forgets them.
int TakeButtonPresses();
// True when a key went down that no frame has taken yet.
bool KeyPressWaiting();
