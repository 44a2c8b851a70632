#pragma once

// The library's devices as a test sets them by hand, applied as one refresh
// of the input state: what RefreshInput reads from key[], the mouse and
// joy[] at the start of a frame.

#include "input/input.h"

#include <allegro.h>

#include <cstdint>

struct RawDevices {
    char keys[KEY_MAX] = {};
    int mickeyX = 0;
    int mickeyY = 0;
    int mouseButtons = 0;
    JOYSTICK_INFO joys[MAX_JOYSTICKS] = {};
    int joyCount = 0;

    // A joystick with the given number of buttons, none of them down.
    void AddJoystick(int buttons)
    {
        joys[joyCount] = JOYSTICK_INFO{};
        joys[joyCount].num_sticks = 1;
        joys[joyCount].stick[0].num_axis = 2;
        joys[joyCount].num_buttons = buttons;
        ++joyCount;
    }

    void Refresh(int32_t now) const
    {
        InputSnapshot raw;
        raw.keys = keys;
        raw.keyCount = KEY_MAX;
        raw.mickeyX = mickeyX;
        raw.mickeyY = mickeyY;
        raw.mouseButtons = mouseButtons;
        raw.joys = joys;
        raw.joyCount = joyCount;
        ApplyInput(raw, now);
    }
};
