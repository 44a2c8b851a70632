// Presses noted by the library's callbacks reach the frame once each, even
// when the key or button is up again before the frame reads the devices.
#include "input/devicepresses.h"
#include "input/input.h"
#include "tests/input/rawdevices.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kRelease = 0x80;

class DevicePresses : public ::testing::Test {
protected:
    void SetUp() override
    {
        char scratch[KEY_MAX] = {};
        TakeKeyPresses(scratch, KEY_MAX);
        TakeButtonPresses();
        ClearInputState();
        LastInputTime = 0;
    }
};

TEST_F(DevicePresses, ATapBetweenTwoFramesIsTakenOnce)
{
    NoteKeyEvent(KEY_DOWN);
    NoteKeyEvent(KEY_DOWN | kRelease);
    EXPECT_TRUE(KeyPressWaiting());

    RawDevices dev;  // key[] as the frame finds it: up again
    TakeKeyPresses(dev.keys, KEY_MAX);
    EXPECT_FALSE(KeyPressWaiting());
    dev.Refresh(10);
    EXPECT_EQ(KeyState[KEY_DOWN], 1);
    EXPECT_EQ(LastInputTime, 10);

    RawDevices later;
    TakeKeyPresses(later.keys, KEY_MAX);
    EXPECT_EQ(later.keys[KEY_DOWN], 0) << "one tap is taken once";
}

TEST_F(DevicePresses, ReleasesAndCodesOutsideTheArrayNoteNothing)
{
    NoteKeyEvent(KEY_UP | kRelease);
    EXPECT_FALSE(KeyPressWaiting());
    char keys[KEY_MAX] = {};
    NoteKeyEvent(KEY_ESC);
    TakeKeyPresses(keys, KEY_ESC);  // a reader with fewer entries
    for (int code = 0; code < KEY_MAX; ++code)
        EXPECT_EQ(keys[code], 0) << code;
}

TEST_F(DevicePresses, ButtonPressesAreTakenAsMouseBits)
{
    struct Case {
        int flags;
        int bits;
    };
    const Case cases[] = {
        {MOUSE_FLAG_LEFT_DOWN, 1},
        {MOUSE_FLAG_RIGHT_DOWN, 2},
        {MOUSE_FLAG_MIDDLE_DOWN, 4},
        {MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_RIGHT_UP | MOUSE_FLAG_MIDDLE_UP | MOUSE_FLAG_MOVE, 0},
        {MOUSE_FLAG_LEFT_DOWN | MOUSE_FLAG_MIDDLE_DOWN, 5},
    };
    for (const Case& c : cases) {
        NoteMouseEvent(c.flags);
        EXPECT_EQ(TakeButtonPresses(), c.bits) << "flags " << c.flags;
        EXPECT_EQ(TakeButtonPresses(), 0);
    }

    // A click that is over by the frame still sets the left button's byte.
    NoteMouseEvent(MOUSE_FLAG_LEFT_DOWN);
    NoteMouseEvent(MOUSE_FLAG_LEFT_UP);
    RawDevices dev;
    dev.mouseButtons = TakeButtonPresses();
    dev.Refresh(10);
    EXPECT_EQ(MouseState[4], 1);
}

// The callbacks run on the library's input thread while frames take.
TEST_F(DevicePresses, NoPressIsLostToAFrameTakingAtTheSameTime)
{
    constexpr int kTaps = 20000;
    std::atomic<int> taken{0};
    std::atomic<bool> stop{false};
    std::thread device([&] {
        for (int i = 0; i < kTaps && !stop; ++i) {
            NoteKeyEvent(KEY_DOWN);
            NoteKeyEvent(KEY_DOWN | kRelease);
            // The next tap once a frame has counted this one: a person's
            // taps are far apart next to a frame.
            while (taken.load() <= i && !stop)
                std::this_thread::yield();
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (taken.load() < kTaps && std::chrono::steady_clock::now() < deadline) {
        char keys[KEY_MAX] = {};
        TakeKeyPresses(keys, KEY_MAX);
        taken += keys[KEY_DOWN];
    }
    stop = true;
    device.join();
    EXPECT_EQ(taken.load(), kTaps);
}

}  // namespace
