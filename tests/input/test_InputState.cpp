#include "input/input.h"
#include "tests/input/rawdevices.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class InputState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearInputState();
        LastInputTime = 0;
    }

    RawDevices dev;
};

// What a key's byte and LastInputTime are after each frame of a sequence;
// `consume` stands for an event clearing the byte after that frame's refresh.
struct KeyFrame {
    int time;
    bool down;
    bool consume;
    int byte;
    int lastInputTime;
};

void RunKeyFrames(RawDevices& dev, const std::vector<KeyFrame>& frames)
{
    for (const KeyFrame& f : frames) {
        dev.keys[KEY_1] = f.down ? 1 : 0;
        dev.Refresh(f.time);
        EXPECT_EQ(KeyState[KEY_1], f.byte) << "at " << f.time;
        EXPECT_EQ(LastInputTime, f.lastInputTime) << "at " << f.time;
        if (f.consume)
            KeyState[KEY_1] = 0;
    }
}

TEST_F(InputState, PressSetsTheByteAndHoldingOrReleasingChangesNothing)
{
    RunKeyFrames(dev, {
        {10, true, false, 1, 10},
        {20, true, false, 1, 10},
        {30, false, false, 1, 10},  // the release is latched away: no change
        {40, true, false, 1, 10},   // a later press of an unused key is no input
    });
}

TEST_F(InputState, KeyConsumedWhileHeldIsNoChangeNextFrame)
{
    RunKeyFrames(dev, {
        {10, true, true, 1, 10},
        {20, true, false, 1, 10},   // set again, equal to the old copy
    });
}

TEST_F(InputState, KeyConsumedAndReleasedCountsAsInput)
{
    RunKeyFrames(dev, {
        {10, true, true, 1, 10},
        {20, false, false, 0, 20},  // 0 against the old non-zero copy
        {30, false, false, 0, 20},
        {40, true, false, 1, 40},
    });
}

TEST_F(InputState, MouseMovesCountBeyondThreeMickeysAndButtonsLatch)
{
    struct Case {
        int dx, dy, buttons;
        std::vector<int> set;  // the MouseState bytes that end up non-zero
    };
    const Case cases[] = {
        {3, 3, 0, {}},
        {-3, -3, 0, {}},
        {4, 0, 0, {0}},
        {-4, 0, 0, {1}},
        {0, 4, 0, {2}},
        {0, -4, 0, {3}},
        {0, 0, 1, {4}},
        {0, 0, 2, {5}},
        {0, 0, 4, {6}},
        {0, 0, 8, {}},
        {-9, 9, 7, {1, 2, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        ClearInputState();
        LastInputTime = 0;
        dev.mickeyX = c.dx;
        dev.mickeyY = c.dy;
        dev.mouseButtons = c.buttons;
        dev.Refresh(5);
        // Still, with the buttons up: what was seen stays latched.
        dev.mickeyX = dev.mickeyY = dev.mouseButtons = 0;
        dev.Refresh(6);
        std::vector<int> set;
        for (int i = 0; i < MOUSESTATE_SIZE; ++i) {
            if (MouseState[i])
                set.push_back(i);
        }
        EXPECT_EQ(set, c.set) << "dx " << c.dx << " dy " << c.dy << " buttons " << c.buttons;
        EXPECT_EQ(LastInputTime, c.set.empty() ? 0 : 5);
    }
}

// The library's own recentring of the pointer when the display comes back
// after a child program is no input; a button is, and so is a move once
// the pointer has settled. Each frame below moves the mouse 220 mickeys
// right, as that recentring does, and the move is consumed after it.
TEST_F(InputState, MovesJustAfterAChildProgramAreThePointerSettling)
{
    struct Frame {
        uint32_t sinceReturn;
        int buttons;
        bool moveSeen;
        bool buttonSeen;
    };
    const Frame frames[] = {
        {0, 0, false, false},
        {60, 0, false, false},
        {kPointerSettleMs, 1, false, true},
        {kPointerSettleMs + 1, 0, true, false},
        {1u << 31, 0, true, false},
        // 10 ms past a full turn of the counter: the window does not come back.
        {10, 0, true, false},
    };
    for (int32_t returned : {1000, INT32_MAX - 100}) {
        ClearInputState();
        PointerReturning(returned);
        for (const Frame& f : frames) {
            dev.mickeyX = 220;
            dev.mouseButtons = f.buttons;
            dev.Refresh(static_cast<int32_t>(static_cast<uint32_t>(returned) + f.sinceReturn));
            EXPECT_EQ(MouseState[0] != 0, f.moveSeen) << returned << " + " << f.sinceReturn;
            EXPECT_EQ(MouseState[4] != 0, f.buttonSeen) << returned << " + " << f.sinceReturn;
            MouseState[0] = MouseState[4] = 0;
        }
    }
}

TEST_F(InputState, JoystickBytesFollowTheFourteenByteLayout)
{
    dev.AddJoystick(10);
    dev.AddJoystick(10);
    JOYSTICK_INFO& second = dev.joys[1];
    second.stick[0].axis[1].d1 = 1;  // up
    second.stick[0].axis[0].d2 = 1;  // right
    second.button[0].b = 1;          // button 1
    second.button[9].b = 0x100;      // only the low byte counts: released
    dev.joys[0].stick[0].axis[1].d2 = 1;  // first joystick down
    dev.joys[0].button[2].b = 1;          // first joystick button 3
    dev.Refresh(7);

    std::vector<int> set;
    for (int i = 0; i < JOYSTATE_SIZE; ++i) {
        if (JoyState[i])
            set.push_back(i);
    }
    EXPECT_EQ(set, (std::vector<int>{1, 6, 14, 17, 18}));
    EXPECT_EQ(LastInputTime, 7);
}

TEST_F(InputState, JoystickBytesAreRewrittenEveryFrame)
{
    dev.AddJoystick(4);
    dev.joys[0].button[0].b = 1;
    dev.Refresh(10);
    EXPECT_EQ(JoyState[4], 1);
    EXPECT_EQ(LastInputTime, 10);

    dev.joys[0].button[0].b = 0;
    dev.Refresh(20);
    EXPECT_EQ(JoyState[4], 0);       // not latched
    EXPECT_EQ(LastInputTime, 20);    // and the release is a change
}

TEST_F(InputState, JoystickWithoutButtonsGetsNoDirections)
{
    dev.AddJoystick(0);
    dev.joys[0].stick[0].axis[0].d1 = 1;
    dev.Refresh(10);
    for (int i = 0; i < JOYSTATE_SIZE; ++i)
        EXPECT_EQ(JoyState[i], 0) << i;
    EXPECT_EQ(LastInputTime, 0);
}

TEST_F(InputState, ButtonsBeyondTenAreLeftOut)
{
    dev.AddJoystick(MAX_JOYSTICK_BUTTONS);
    for (int b = 0; b < MAX_JOYSTICK_BUTTONS; ++b)
        dev.joys[0].button[b].b = 1;
    dev.Refresh(10);
    for (int i = 0; i < JOYSTATE_SIZE; ++i)
        EXPECT_EQ(JoyState[i], i >= 4 && i <= 13 ? 1 : 0) << i;
}

TEST_F(InputState, JoysticksBeyondTheFourthAreLeftOut)
{
    // Everything down on eight joysticks of 32 buttons: the first four fill
    // their 14 bytes each, and nothing reaches past byte 55.
    for (int j = 0; j < MAX_JOYSTICKS; ++j) {
        dev.AddJoystick(MAX_JOYSTICK_BUTTONS);
        for (int b = 0; b < MAX_JOYSTICK_BUTTONS; ++b)
            dev.joys[j].button[b].b = 1;
        for (int a = 0; a < 2; ++a)
            dev.joys[j].stick[0].axis[a].d1 = dev.joys[j].stick[0].axis[a].d2 = 1;
    }
    dev.Refresh(10);
    for (int i = 0; i < JOYSTATE_SIZE; ++i)
        EXPECT_EQ(JoyState[i], i < JOY_MAX_STATES * JOY_BYTES ? 1 : 0) << i;
}

TEST_F(InputState, WithoutJoysticksJoyStateStaysZero)
{
    dev.keys[KEY_UP] = 1;
    dev.Refresh(10);
    dev.Refresh(20);
    for (int i = 0; i < JOYSTATE_SIZE; ++i)
        EXPECT_EQ(JoyState[i], 0) << i;
}

}  // namespace
