#include "input/devicepresses.h"

#include <allegro.h>

#include <atomic>

namespace {

constexpr int kReleaseBit = 0x80;
constexpr int kKeyCodeMask = 0x7F;

// Written by the library's input thread, read and cleared by the main one.
// Static storage starts them all at 0.
std::atomic<unsigned char> s_keyPressed[KEY_MAX];
std::atomic<int> s_buttonsPressed;
std::atomic<bool> s_keyWaiting;

static_assert(std::atomic<unsigned char>::is_always_lock_free, "the input thread must never block");
static_assert(std::atomic<int>::is_always_lock_free, "the input thread must never block");

void OnKeyEvent(int scancode)
{
    NoteKeyEvent(scancode);
}

void OnMouseEvent(int flags)
{
    NoteMouseEvent(flags);
}

}  // namespace

void InstallPressCallbacks()
{
    keyboard_lowlevel_callback = OnKeyEvent;
    mouse_callback = OnMouseEvent;
}

void NoteKeyEvent(int scancode)
{
    const int code = scancode & kKeyCodeMask;
    if ((scancode & kReleaseBit) != 0 || code >= KEY_MAX)
        return;
    s_keyPressed[code].store(1, std::memory_order_relaxed);
    s_keyWaiting.store(true, std::memory_order_release);
}

void NoteMouseEvent(int flags)
{
    int buttons = 0;
    if (flags & MOUSE_FLAG_LEFT_DOWN)
        buttons |= 1;
    if (flags & MOUSE_FLAG_RIGHT_DOWN)
        buttons |= 2;
    if (flags & MOUSE_FLAG_MIDDLE_DOWN)
        buttons |= 4;
    if (buttons)
        s_buttonsPressed.fetch_or(buttons, std::memory_order_relaxed);
}

void TakeKeyPresses(char* keys, int count)
{
    // Cleared before the keys are read: a press noted meanwhile sets it
    // again and is taken by the next frame at the latest.
    if (!s_keyWaiting.exchange(false, std::memory_order_acquire))
        return;
    for (int code = 0; code < KEY_MAX; ++code)
        if (s_keyPressed[code].exchange(0, std::memory_order_relaxed) && code < count)
            keys[code] = 1;
}

int TakeButtonPresses()
{
    return s_buttonsPressed.exchange(0, std::memory_order_relaxed);
}

bool KeyPressWaiting()
{
    return s_keyWaiting.load(std::memory_order_acquire);
}
