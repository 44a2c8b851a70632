/*
 * Checks when a chain of inputs counts as pressed and when its event fires. Most timing tests go
 * through Run, which sets raw device state, refreshes the global input arrays from it and then
 * calls MatchEvents, reading the outcome from LastEvent. An event needs a matching chain and more
 * than the delay since LastInputTime; firing clears the chain's inputs and sets LastInputTime to
 * the current time. The arrays and both times are global, so they are reset before a test, and
 * tests that skip Run write to them directly.
 */
#include "input/eventmanager.h"
#include "input/input.h"
#include "tests/input/rawdevices.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string EmptyMapPath()
{
    return std::string(std::getenv("OLVANTI_TEST_DATA")) + "/empty/inputs.evt";
}

InputBlock Key(int code)
{
    return {IO_KEYBOARD, code};
}

// The code is an index into JoyState, not a button number: button[0] of the first joystick is
// Joy(4), and button[8] is Joy(12).
InputBlock Joy(int code)
{
    return {IO_JOYSTICK, code};
}

InputBlock Mouse(int code)
{
    return {IO_MOUSE, code};
}

// The manager and the devices are new for each test, but the input arrays, LastInputTime and
// curtimems outlive it, so SetUp has to clear them.
class EventMatching : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearInputState();
        LastInputTime = 0;
        curtimems.store(0);
        // Stops the test if the map on disk is not empty, since events from it would fire
        // alongside those added here.
        ASSERT_TRUE(manager.Events.empty());
    }

    // Events are tried in the order they are added. A complete chain has one op code fewer than
    // inputs; some tests leave codes out on purpose. The reference should not be kept past the
    // next Add, which may move the events.
    Event& Add(EventCodes action, std::vector<InputBlock> inputs, std::vector<int> ops = {})
    {
        Event& event = manager.Events.emplace_back();
        event.Action = action;
        event.Inputs.InputCodes = std::move(inputs);
        event.Inputs.InputOpCodes = std::move(ops);
        return event;
    }

    // Frames at every millisecond from `from` to `to`: the devices as
    // `input` sets them, the refresh, then the matching pass. Gives each
    // firing as (time, action).
    std::vector<std::pair<int, int>> Run(int from, int to,
                                         const std::function<void(int, RawDevices&)>& input,
                                         int32_t delay = 125)
    {
        std::vector<std::pair<int, int>> fired;
        for (int t = from; t <= to; ++t) {
            input(t, dev);
            // The refresh gets the same t as the clock below, so an input that changes in this
            // frame has waited 0 ms when the matching pass looks at it.
            dev.Refresh(t);
            curtimems.store(t);
            // Cleared before the pass, so a code found afterwards belongs to this millisecond. An
            // event with action -1 would go unnoticed here.
            manager.LastEvent = -1;
            manager.MatchEvents(delay);
            if (manager.LastEvent != -1)
                fired.emplace_back(t, manager.LastEvent);
        }
        return fired;
    }

    EventManager manager{EmptyMapPath()};
    RawDevices dev;
};

using Fired = std::vector<std::pair<int, int>>;

TEST_F(EventMatching, LastEventStartsWithoutAnEventCode)
{
    // 0 would not do as the starting value, because it is the code of NEXT_GAME. SetUp leaves
    // LastEvent alone, so this is the constructor's value.
    EXPECT_EQ(manager.LastEvent, -1);
}

TEST(InputChain, AndBindsTighterThanOr)
{
    // Inputs are the keys A, B, C, D in that order, as many as the pattern
    // has letters; "x" is down, "." is up.
    struct Case {
        const char* chain;
        std::vector<int> ops;
        std::string pressed;
        bool match;
    };
    // "A OR B AND C" with only A down tells the two readings apart: A OR (B AND C) is true, while
    // going strictly left to right, (A OR B) AND C, would be false. A missing op code works as OR,
    // an unknown one keeps the chain from matching even with both keys down, and an empty chain
    // never matches.
    const Case cases[] = {
        {"empty", {}, "", false},
        {"A", {}, ".", false},
        {"A", {}, "x", true},
        {"A OR B", {0}, ".x", true},
        {"A OR B", {0}, "..", false},
        {"A AND B", {1}, "x.", false},
        {"A AND B", {1}, ".x", false},
        {"A AND B", {1}, "xx", true},
        {"A AND B AND C", {1, 1}, "x.x", false},
        {"A AND B AND C", {1, 1}, ".xx", false},
        {"A AND B AND C", {1, 1}, "xxx", true},
        {"A AND B OR C", {1, 0}, "..x", true},
        {"A AND B OR C", {1, 0}, "xx.", true},
        {"A AND B OR C", {1, 0}, "x..", false},
        {"A AND B OR C", {1, 0}, ".x.", false},
        {"A OR B AND C", {0, 1}, "x..", true},
        {"A OR B AND C", {0, 1}, ".xx", true},
        {"A OR B AND C", {0, 1}, "..x", false},
        {"A OR B AND C", {0, 1}, ".x.", false},
        {"A AND B OR C AND D", {1, 0, 1}, "x..x", false},
        {"A AND B OR C AND D", {1, 0, 1}, "..xx", true},
        {"A AND B OR C AND D", {1, 0, 1}, "x.x.", false},
        {"A ? B (unknown op)", {2}, "xx", false},
        {"A ? B (unknown op)", {2}, "x.", false},
        {"A B (op missing)", {}, ".x", true},
        {"A AND B, C (op missing)", {1}, "..x", true},
    };
    const int keys[] = {KEY_A, KEY_B, KEY_C, KEY_D};
    for (const Case& c : cases) {
        ClearInputState();
        LastInputTime = 0;
        InputEventDef chain;
        chain.InputOpCodes = c.ops;
        // The length of the pattern sets the number of inputs, so "" leaves the chain empty.
        for (size_t i = 0; i < c.pressed.size(); ++i) {
            chain.InputCodes.push_back(Key(keys[i]));
            KeyState[keys[i]] = c.pressed[i] == 'x' ? 1 : 0;
        }
        EXPECT_EQ(chain.Check(500), c.match) << c.chain << " with " << c.pressed;
        // Check records the time it is given, but only on a match; a failed check must not restart
        // the delay.
        EXPECT_EQ(LastInputTime, c.match ? 500 : 0) << c.chain << " with " << c.pressed;
    }
}

TEST_F(EventMatching, RepeatDelayGateSurvivesWrapAndLargeDelays)
{
    struct Case {
        int32_t last;
        int32_t now;
        int32_t delay;
        bool fires;
    };
    // The wait is measured across the counter's wrap: from INT32_MAX - 50 it is 50 ms to the
    // maximum, 1 to INT32_MIN and 74 more, 125 in all and not yet enough. A wait of 2^31 ms still
    // counts as longer than INT32_MAX, and a delay of -1 lets an event fire with no wait, so the
    // delay keeps its sign in the comparison.
    const Case cases[] = {
        {100, 225, 125, false},  // strictly more than the delay
        {100, 226, 125, true},
        {100, 100, 0, false},
        {100, 101, 0, true},
        {INT32_MAX - 50, INT32_MIN + 74, 125, false},  // 125 ms across the wrap
        {INT32_MAX - 50, INT32_MIN + 75, 125, true},
        {0, 1000000, INT32_MAX, false},
        {0, INT32_MIN, INT32_MAX, true},                // 2^31 ms later
        {-5, 200, 125, true},
        {100, 100, -1, true},
    };
    Add(NEXT_GAME, {Key(KEY_DOWN)});
    for (const Case& c : cases) {
        KeyState[KEY_DOWN] = 1;
        LastInputTime = c.last;
        curtimems.store(c.now);
        manager.LastEvent = -1;
        manager.MatchEvents(c.delay);
        EXPECT_EQ(manager.LastEvent, c.fires ? NEXT_GAME : -1)
            << c.last << " " << c.now << " " << c.delay;
        // A closed gate must leave both the key and the time untouched, or the press would be lost
        // before its turn came.
        EXPECT_EQ(KeyState[KEY_DOWN], c.fires ? 0 : 1);
        EXPECT_EQ(LastInputTime, c.fires ? c.now : c.last);
    }
}

TEST_F(EventMatching, TappedKeyFiresOnceJustOverTheDelayAfterThePress)
{
    Add(NEXT_GAME, {Key(KEY_DOWN)});
    Fired fired = Run(0, 500, [](int t, RawDevices& d) { d.keys[KEY_DOWN] = t < 10; });
    // The press at 0 stays latched after the release at 10, and the release is no new input. At
    // 125 the wait equals the delay, so the event fires at 126.
    EXPECT_EQ(fired, (Fired{{126, NEXT_GAME}}));
}

TEST_F(EventMatching, HeldKeyRepeatsEveryTimeTheDelayHasPassed)
{
    Add(NEXT_GAME, {Key(KEY_DOWN)});
    Fired fired = Run(0, 400, [](int, RawDevices& d) { d.keys[KEY_DOWN] = 1; });
    // The firing at 126 clears the byte and restarts the wait. The next refresh sets the byte
    // again but sees no change, so the following one comes at 126 + 126 = 252.
    EXPECT_EQ(fired, (Fired{{126, NEXT_GAME}, {252, NEXT_GAME}, {378, NEXT_GAME}}));
}

TEST_F(EventMatching, ConsumedKeyFiresAgainOnlyAfterReleaseAndPress)
{
    Add(NEXT_GAME, {Key(KEY_DOWN)});
    // Down 0-199, up 200-299, down again from 300. The first firing comes
    // at 126; holding on set the byte again, which fires once more at 252
    // though the key is up by then; the next refresh finds it consumed and
    // up, a change, so the press at 300 fires at 426.
    Fired fired = Run(0, 430, [](int t, RawDevices& d) {
        d.keys[KEY_DOWN] = t < 200 || t >= 300;
    });
    EXPECT_EQ(fired, (Fired{{126, NEXT_GAME}, {252, NEXT_GAME}, {426, NEXT_GAME}}));
}

TEST_F(EventMatching, AnotherInputChangePostponesTheEvent)
{
    Add(NEXT_GAME, {Key(KEY_DOWN)});
    Fired fired = Run(0, 300, [](int t, RawDevices& d) {
        d.keys[KEY_DOWN] = t < 10;
        d.keys[KEY_Q] = t >= 100 && t < 110;  // bound to nothing
    });
    // Even an unbound key counts as input: the press of KEY_Q at 100 restarts the wait, and 100 +
    // 126 = 226. Its release is latched away and adds nothing.
    EXPECT_EQ(fired, (Fired{{226, NEXT_GAME}}));
}

TEST_F(EventMatching, ZeroDelayFiresOnceTheCounterHasMoved)
{
    Add(NEXT_GAME, {Key(KEY_DOWN)});
    Fired fired = Run(0, 20, [](int t, RawDevices& d) { d.keys[KEY_DOWN] = t >= 10 && t < 12; }, 0);
    // At 10 the press has just been recorded and 0 ms have passed, which is not more than 0, so
    // the event waits until 11.
    EXPECT_EQ(fired, (Fired{{11, NEXT_GAME}}));
}

TEST_F(EventMatching, JoystickTapShorterThanTheDelayFiresNothing)
{
    dev.AddJoystick(10);
    Add(SELECT, {Joy(4)});
    Fired fired = Run(0, 400, [](int t, RawDevices& d) { d.joys[0].button[0].b = t < 50; });
    // Joystick bytes are rewritten at every refresh and not latched like keys. The release at 50
    // clears the byte and restarts the wait, so nothing is pressed when the wait is over.
    EXPECT_TRUE(fired.empty());
}

TEST_F(EventMatching, HeldJoystickButtonFiresAndRepeats)
{
    dev.AddJoystick(10);
    Add(SELECT, {Joy(4)});
    Fired fired = Run(0, 300, [](int, RawDevices& d) { d.joys[0].button[0].b = 1; });
    EXPECT_EQ(fired, (Fired{{126, SELECT}, {252, SELECT}}));
}

TEST_F(EventMatching, KeyboardAndChainCompletesFromLatchedKeys)
{
    Add(EXIT, {Key(KEY_A), Key(KEY_B)}, {OP_AND});
    // A 0-59, B 50-69: both released long before the delay has passed.
    Fired fired = Run(0, 300, [](int t, RawDevices& d) {
        d.keys[KEY_A] = t < 60;
        d.keys[KEY_B] = t >= 50 && t < 70;
    });
    // B's press at 50 is the last change, so the wait ends at 176. By then both keys are up, but
    // their latched bytes still complete the chain.
    EXPECT_EQ(fired, (Fired{{176, EXIT}}));
}

TEST_F(EventMatching, JoystickAndChainNeedsBothHeld)
{
    dev.AddJoystick(10);
    Add(PAGEUP, {Joy(12), Joy(13)}, {OP_AND});
    Fired released = Run(0, 300, [](int t, RawDevices& d) {
        d.joys[0].button[8].b = t < 60;
        d.joys[0].button[9].b = t >= 50 && t < 70;
    });
    EXPECT_TRUE(released.empty());

    // Starts where the first run ended, because the input state and times carry over. Button 9
    // goes down at 350, so the firings come at 350 + 126 = 476 and 126 ms later at 602.
    Fired held = Run(301, 700, [](int t, RawDevices& d) {
        d.joys[0].button[8].b = 1;
        d.joys[0].button[9].b = t >= 350;
    });
    EXPECT_EQ(held, (Fired{{476, PAGEUP}, {602, PAGEUP}}));
}

TEST_F(EventMatching, OnlyTheEarlierOfTwoEventsOnOneKeyFires)
{
    Add(PAGEDOWN, {Key(KEY_SPACE)});
    Add(SELECT, {Key(KEY_SPACE)});
    Fired fired = Run(0, 300, [](int, RawDevices& d) { d.keys[KEY_SPACE] = 1; });
    // The first event clears the shared key and restarts the wait, so the second never gets a
    // turn, not even on a repeat.
    EXPECT_EQ(fired, (Fired{{126, PAGEDOWN}, {252, PAGEDOWN}}));
}

TEST_F(EventMatching, ExitIsReportedAndEndsThePass)
{
    Add(EXIT, {Key(KEY_ESC)});
    Add(PAGEDOWN, {Key(KEY_PGDN)});
    KeyState[KEY_ESC] = KeyState[KEY_PGDN] = 1;
    curtimems.store(200);
    // EXIT makes MatchEvents return 1 at once, and the events after it are not looked at in that
    // pass.
    EXPECT_EQ(manager.MatchEvents(125), 1);
    EXPECT_EQ(manager.LastEvent, EXIT);
    EXPECT_EQ(KeyState[KEY_PGDN], 1);  // not fired in that pass

    // An event before EXIT that fires keeps EXIT behind the gate.
    manager.Events.clear();
    Add(PAGEDOWN, {Key(KEY_PGDN)});
    Add(EXIT, {Key(KEY_ESC)});
    KeyState[KEY_ESC] = 1;
    // KEY_PGDN is still set from the first part. 200 ms have passed since EXIT fired at 200, so
    // PAGEDOWN fires and sets the last input time to 400; EXIT then finds no time passed and has
    // to wait for a later pass.
    curtimems.store(400);
    EXPECT_EQ(manager.MatchEvents(125), 0);
    EXPECT_EQ(manager.LastEvent, PAGEDOWN);
}

TEST_F(EventMatching, OtherActionsOnlyRecordTheirCode)
{
    // EXIT_AND_SHUTDOWN gives 0 like the others, unlike EXIT, so a caller has to look at LastEvent
    // to notice it. Codes without a name, 99 and -7, are passed on unchanged.
    const int codes[] = {EXIT_AND_SHUTDOWN, NEXT_SONG, 99, -7};
    for (int code : codes) {
        manager.Events.clear();
        Add(static_cast<EventCodes>(code), {Key(KEY_F12)});
        KeyState[KEY_F12] = 1;
        LastInputTime = 0;
        curtimems.store(1000);
        EXPECT_EQ(manager.MatchEvents(125), 0) << code;
        EXPECT_EQ(manager.LastEvent, code);
    }
}

TEST_F(EventMatching, FiringConsumesEveryInputOfTheChain)
{
    Event& event = Add(SELECT, {Key(KEY_ENTER), Key(KEY_1), Joy(4), Mouse(4), Mouse(0)},
                       {OP_OR, OP_AND, OP_OR, OP_OR});
    KeyState[KEY_ENTER] = 1;
    KeyState[KEY_1] = 1;
    MouseState[0] = 1;
    KeyState[KEY_2] = 1;  // not in the chain
    // Called directly, so neither the delay nor the chain is checked. Inputs of the chain are
    // cleared whether or not they had a part in the match.
    EXPECT_EQ(event.Fire(manager), 0);
    EXPECT_EQ(KeyState[KEY_ENTER], 0);
    EXPECT_EQ(KeyState[KEY_1], 0);
    EXPECT_EQ(MouseState[0], 0);
    EXPECT_EQ(KeyState[KEY_2], 1);
    EXPECT_EQ(manager.LastEvent, SELECT);
}

TEST_F(EventMatching, CodesOutsideTheArraysAreNeverPressedNorCleared)
{
    // With no op codes the inputs are joined by OR, so a single one read as pressed would fire the
    // event. The codes lie just past the end, below zero or at INT_MIN, and the types 3 and -1
    // belong to no device.
    Event& event = Add(EXIT, {{IO_KEYBOARD, KEYSTATE_SIZE}, {IO_KEYBOARD, -1},
                              {IO_JOYSTICK, JOYSTATE_SIZE}, {IO_JOYSTICK, INT_MIN},
                              {IO_MOUSE, MOUSESTATE_SIZE}, {3, 0}, {-1, 0}});
    // With all bytes set, a bad code that was bent back into range would show up as pressed, and a
    // stray clear would leave a 0 behind.
    std::memset(KeyState, 1, sizeof KeyState);
    std::memset(JoyState, 1, sizeof JoyState);
    std::memset(MouseState, 1, sizeof MouseState);
    curtimems.store(1000);
    EXPECT_EQ(manager.MatchEvents(125), 0);
    EXPECT_EQ(manager.LastEvent, -1);

    event.Fire(manager);
    for (unsigned char byte : KeyState)
        EXPECT_EQ(byte, 1);
    for (unsigned char byte : JoyState)
        EXPECT_EQ(byte, 1);
    for (unsigned char byte : MouseState)
        EXPECT_EQ(byte, 1);
}

}  // namespace
