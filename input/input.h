#pragma once

// The input state of the front end: keyboard, mouse and joystick turned into
// three byte arrays indexed by input code, refreshed once per frame, and the
// two clocks every timed rule reads.
//
// Keys, mouse moves and mouse buttons are latched: once seen they stay set
// until an event consumes them, so a tap shorter than a frame or than the
// repeat delay still fires its event once. A key or button counts as seen
// when it went down since the last frame, even if it is up again by then.
// Joystick bytes are not latched: they are rewritten from the device every
// frame.

#include <atomic>
#include <cstdint>

struct JOYSTICK_INFO;  // the library's joystick record

constexpr int KEYSTATE_SIZE = 256;
constexpr int JOYSTATE_SIZE = 64;
constexpr int MOUSESTATE_SIZE = 16;

// Bytes per joystick in JoyState: up, down, left, right, buttons 1 to 10.
constexpr int JOY_BYTES = 14;
// JoyState has room for four joysticks; the library may report more, and
// those are left out so that the codes of the first four keep their meaning.
constexpr int JOY_MAX_STATES = 4;
constexpr int JOY_MAX_BUTTONS = 10;

// Milliseconds since the clock was installed. Allegro's timer runs on a
// thread of its own and is the only writer; it wraps after about 24.8 days,
// so timed rules compare differences (ElapsedMs), never absolute values.
extern std::atomic<int32_t> curtimems;
// The curtimems value at the last change of the latched input state or at
// the last match of an event; the repeat delay and the screensaver count
// from it. Main thread only.
extern int32_t LastInputTime;

// Non-zero bytes are pressed inputs.
extern unsigned char KeyState[KEYSTATE_SIZE];     // library key codes; latched
extern unsigned char JoyState[JOYSTATE_SIZE];     // 14 bytes per joystick
extern unsigned char MouseState[MOUSESTATE_SIZE]; // 0 right, 1 left, 2 down,
                                                  // 3 up, 4-6 left, right,
                                                  // middle button; latched
// The three arrays as they stood at the end of the previous refresh.
extern unsigned char OldKeyState[KEYSTATE_SIZE];
extern unsigned char OldJoyState[JOYSTATE_SIZE];
extern unsigned char OldMouseState[MOUSESTATE_SIZE];

// A move counts when it exceeds this many mickeys within one frame.
extern int mtx;
extern int mty;

struct JoyDriver {
    int installed = 0;    // 1 when the driver found at least one joystick
    bool enabled = true;
};
extern JoyDriver jd;

// Clears the six arrays and, when joysticks are enabled, installs the
// joystick driver. Called once by main before the clock starts.
void InitInput();
// Installs the joystick driver with autodetection and logs what it found.
void InitializeJoystick();
// The first step of every frame: reads the keyboard, the mouse and, when a
// joystick was found, the joysticks, and applies that at curtimems.
void RefreshInput();
// True when a key went down since the last frame or is down where the
// latched state has not seen it: the main loop ends its wait between
// frames early for it.
bool NewKeyWaiting();

// When the display comes back after a child program the library moves the
// pointer to the middle of the screen and reports that as a mouse move, up
// to a few frames later; a move nobody made must not count as input (it
// would end the idle period the external screensaver ran in). For this
// long after PointerReturning, mouse moves are dropped; buttons and keys
// count as ever.
constexpr uint32_t kPointerSettleMs = 500;
// Called once the display is back after a child program, at `now`.
void PointerReturning(int32_t now);

// The library's input state at one moment, as RefreshInput reads it.
struct InputSnapshot {
    const volatile char* keys = nullptr;  // key[], and the keys tapped since
                                          // the last reading
    int keyCount = 0;                     // entries of it (KEY_MAX)
    int mickeyX = 0;                      // movement since the last reading
    int mickeyY = 0;
    int mouseButtons = 0;                 // mouse_b and the buttons tapped:
                                          // 1 left, 2 right, 4 middle
    const JOYSTICK_INFO* joys = nullptr;  // joy[]
    int joyCount = 0;                     // 0 when joysticks are not read
};

// The refresh rules over a snapshot: keys, mouse moves beyond the
// thresholds (none while the pointer settles after a child program) and
// mouse buttons are ORed into their latched bytes; the bytes of the first
// four joysticks are rewritten; when any byte differs from the previous
// refresh, LastInputTime becomes `now`; then the copies for the next
// refresh are taken.
void ApplyInput(const InputSnapshot& raw, int32_t now);
// Zeroes the six arrays.
void ClearInputState();
