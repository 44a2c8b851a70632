#include "input/input.h"

#include "core/log.h"
#include "foundation/porting.h"
#include "input/devicepresses.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

std::atomic<int32_t> curtimems{0};
int32_t LastInputTime = 0;

unsigned char KeyState[KEYSTATE_SIZE];
unsigned char JoyState[JOYSTATE_SIZE];
unsigned char MouseState[MOUSESTATE_SIZE];
unsigned char OldKeyState[KEYSTATE_SIZE];
unsigned char OldJoyState[JOYSTATE_SIZE];
unsigned char OldMouseState[MOUSESTATE_SIZE];

// The limit itself does not count: at 3, a move of 3 is ignored and one of 4 sets its byte.
int mtx = 3;
int mty = 3;

JoyDriver jd;

namespace {

// Set by PointerReturning until a refresh finds the settling time over; a
// flag rather than a time alone, so that the counter's wrap never brings
// the window back.
bool s_pointerSettling = false;
int32_t s_pointerReturnedAt = 0;

bool PointerSettling(int32_t now)
{
    if (s_pointerSettling && ElapsedMs(now, s_pointerReturnedAt) > kPointerSettleMs)
        s_pointerSettling = false;
    return s_pointerSettling;
}

// Byte offsets inside one joystick's 14 bytes.
constexpr int JOY_UP = 0;
constexpr int JOY_DOWN = 1;
constexpr int JOY_LEFT = 2;
constexpr int JOY_RIGHT = 3;
constexpr int JOY_BUTTON1 = 4;

void LatchKeys(const volatile char* keys, int count)
{
    // A null array counts as empty, and the clamp keeps the loop inside KeyState.
    count = keys ? std::clamp(count, 0, KEYSTATE_SIZE) : 0;
    for (int k = 0; k < count; ++k)
        KeyState[k] |= static_cast<unsigned char>(keys[k]);
}

void LatchMouse(int dx, int dy, int buttons)
{
    if (dx > mtx)
        MouseState[0] = 1;
    if (dx < -mtx)
        MouseState[1] = 1;
    if (dy > mty)
        MouseState[2] = 1;
    if (dy < -mty)
        MouseState[3] = 1;
    if (buttons & 1)
        MouseState[4] = 1;
    if (buttons & 2)
        MouseState[5] = 1;
    if (buttons & 4)
        MouseState[6] = 1;
}

void LatchJoysticks(const JOYSTICK_INFO* joys, int count)
{
    count = joys ? std::clamp(count, 0, JOY_MAX_STATES) : 0;
    for (int j = 0; j < count; ++j) {
        const JOYSTICK_INFO& info = joys[j];
        // The joystick at index 2 starts at byte 28, so its second button is byte 28 + 4 + 1 = 33.
        unsigned char* bytes = JoyState + JOY_BYTES * j;
        // An eleventh button would land in the next joystick's up byte.
        const int buttons = std::clamp(info.num_buttons, 0, JOY_MAX_BUTTONS);
        for (int b = 0; b < buttons; ++b)
            bytes[JOY_BUTTON1 + b] = static_cast<unsigned char>(info.button[b].b);
        // A device without buttons is not taken for a joystick at all.
        if (info.num_buttons > 0) {
            const JOYSTICK_STICK_INFO& stick = info.stick[0];
            bytes[JOY_UP] = static_cast<unsigned char>(stick.axis[1].d1);
            bytes[JOY_DOWN] = static_cast<unsigned char>(stick.axis[1].d2);
            bytes[JOY_LEFT] = static_cast<unsigned char>(stick.axis[0].d1);
            bytes[JOY_RIGHT] = static_cast<unsigned char>(stick.axis[0].d2);
        }
    }
}

void CommitInputChanges(int32_t now)
{
    // An event that consumed a byte after last frame's copy makes that byte
    // differ here unless the input is still down: a release counts as input.
    if (std::memcmp(MouseState, OldMouseState, sizeof MouseState) != 0
        || std::memcmp(KeyState, OldKeyState, sizeof KeyState) != 0
        || std::memcmp(JoyState, OldJoyState, sizeof JoyState) != 0)
        LastInputTime = now;
    // Copied after the comparison on every refresh; a stale copy would differ again next frame and
    // keep moving LastInputTime while an input is merely held.
    std::memcpy(OldKeyState, KeyState, sizeof KeyState);
    std::memcpy(OldJoyState, JoyState, sizeof JoyState);
    std::memcpy(OldMouseState, MouseState, sizeof MouseState);
}

}  // namespace

void ClearInputState()
{
    std::memset(KeyState, 0, sizeof KeyState);
    std::memset(JoyState, 0, sizeof JoyState);
    std::memset(MouseState, 0, sizeof MouseState);
    // The old copies go too, or the next refresh would take the difference for input.
    std::memset(OldKeyState, 0, sizeof OldKeyState);
    std::memset(OldJoyState, 0, sizeof OldJoyState);
    std::memset(OldMouseState, 0, sizeof OldMouseState);
}

void InitInput()
{
    ClearInputState();
    InstallPressCallbacks();
    if (jd.enabled)
        InitializeJoystick();
}

void InitializeJoystick()
{
    // Start-up installed a driver already; installing again here is what
    // tells us whether any joystick is actually there.
    jd.installed = (install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0) ? 1 : 0;
    if (!jd.installed)
        return;
    Log("Joystick Driver Installed");
    Log("%d joysticks installed", num_joysticks);
    for (int i = 0; i < num_joysticks; ++i) {
        if (joy[i].flags & JOYFLAG_CALIBRATE)
            Log("Joystick %d needs to be calibrated", i);
        Log("Joystick %d: %d sticks, %d buttons.", i, joy[i].num_sticks, joy[i].num_buttons);
    }
}

void PointerReturning(int32_t now)
{
    s_pointerSettling = true;
    s_pointerReturnedAt = now;
}

void ApplyInput(const InputSnapshot& raw, int32_t now)
{
    LatchKeys(raw.keys, raw.keyCount);
    if (PointerSettling(now))
        LatchMouse(0, 0, raw.mouseButtons);
    else
        LatchMouse(raw.mickeyX, raw.mickeyY, raw.mouseButtons);
    LatchJoysticks(raw.joys, raw.joyCount);
    CommitInputChanges(now);
}

void RefreshInput()
{
    // A key or button counts as down when it is down now or went down since
    // the last frame, however soon it came up again.
    char keys[KEY_MAX];
    for (int code = 0; code < KEY_MAX; ++code)
        keys[code] = key[code];
    TakeKeyPresses(keys, KEY_MAX);
    InputSnapshot raw;
    raw.keys = keys;
    raw.keyCount = KEY_MAX;
    if (mouse_needs_poll())
        poll_mouse();
    get_mouse_mickeys(&raw.mickeyX, &raw.mickeyY);
    raw.mouseButtons = mouse_b | TakeButtonPresses();
    if (jd.enabled && jd.installed) {
        poll_joystick();
        raw.joys = joy;
        raw.joyCount = num_joysticks;
    }
    ApplyInput(raw, curtimems.load());
}

bool NewKeyWaiting()
{
    if (KeyPressWaiting())
        return true;
    const int count = KEY_MAX < KEYSTATE_SIZE ? KEY_MAX : KEYSTATE_SIZE;
    for (int code = 0; code < count; ++code)
        if (key[code] && !KeyState[code])
            return true;
    return false;
}
