// The tweens over time. The unit tests run without a timer, so the
// millisecond counter stands still unless a test sets it: that is the
// clock these tests turn by hand.
#include "display/animationmgr.h"

#include "input/eventcodes.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

class AnimationTest : public ::testing::Test {
protected:
    AnimationMgr anims;  // a manager of the test's own, not the program's

    void At(int32_t ms) { curtimems.store(ms); }
    // The counter moved on to ms and one frame's update run.
    void FrameAt(int32_t ms)
    {
        At(ms);
        anims.Update();
    }
};

TEST_F(AnimationTest, NextGameFallsFromOneToZeroAndGoes)
{
    At(1000);
    anims.Add(NEXT_GAME, 125, 1.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 1.0f);
    FrameAt(1000);
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 1.0f);
    FrameAt(1062);
    EXPECT_NEAR(anims.GetVal(NEXT_GAME), 0.5f, 0.01f);
    FrameAt(1063);
    EXPECT_NEAR(anims.GetVal(NEXT_GAME), 0.5f, 0.01f);
    FrameAt(1125);  // exactly the end: still running, at its end value
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.0f);
    EXPECT_EQ(anims.Anims.Count(), 1);
    FrameAt(1126);
    EXPECT_EQ(anims.Anims.Count(), 0);
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.0f);
    FrameAt(5000);
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.0f);
}

TEST_F(AnimationTest, PrevGameRisesAndReadsZeroOnceGone)
{
    At(0);
    anims.Add(PREV_GAME, 100, 0.0f, 1.0f, false);
    FrameAt(25);
    EXPECT_FLOAT_EQ(anims.GetVal(PREV_GAME), 0.25f);
    FrameAt(100);
    EXPECT_FLOAT_EQ(anims.GetVal(PREV_GAME), 1.0f);
    FrameAt(101);
    EXPECT_FLOAT_EQ(anims.GetVal(PREV_GAME), 0.0f);
    EXPECT_EQ(anims.Anims.Count(), 0);
}

// At most one tween ends per frame, and the walk stops there: the tweens
// after it are not advanced in that frame and keep the value they had.
TEST_F(AnimationTest, OneTweenEndsPerFrameTheRestWait)
{
    At(0);
    anims.Add(1, 100, 0.0f, 1.0f, false);
    anims.Add(2, 100, 0.0f, 1.0f, false);
    anims.Add(3, 1000, 0.0f, 1.0f, false);
    FrameAt(50);
    FrameAt(110);
    EXPECT_EQ(anims.Anims.Count(), 2);
    EXPECT_FLOAT_EQ(anims.GetVal(1), 0.0f);
    EXPECT_FLOAT_EQ(anims.GetVal(2), 0.5f);
    EXPECT_FLOAT_EQ(anims.GetVal(3), 0.05f);
    FrameAt(120);
    EXPECT_EQ(anims.Anims.Count(), 1);
    EXPECT_FLOAT_EQ(anims.GetVal(2), 0.0f);
    EXPECT_FLOAT_EQ(anims.GetVal(3), 0.05f);
    FrameAt(130);
    EXPECT_FLOAT_EQ(anims.GetVal(3), 0.13f);
}

TEST_F(AnimationTest, ALoopingTweenStartsAgainAfterEachEnd)
{
    At(0);
    anims.Add(7, 100, 0.0f, 1.0f, true);
    FrameAt(100);
    EXPECT_FLOAT_EQ(anims.GetVal(7), 1.0f);
    FrameAt(101);
    EXPECT_FLOAT_EQ(anims.GetVal(7), 0.0f);  // restarted at 101
    FrameAt(151);
    EXPECT_FLOAT_EQ(anims.GetVal(7), 0.5f);
    FrameAt(202);
    EXPECT_FLOAT_EQ(anims.GetVal(7), 0.0f);
    EXPECT_EQ(anims.Anims.Count(), 1);
}

TEST_F(AnimationTest, EqualEndsNeverFinish)
{
    At(0);
    anims.Add(4, 10, 0.75f, 0.75f, false);
    for (int32_t t : {5, 10, 11, 100000}) {
        FrameAt(t);
        EXPECT_FLOAT_EQ(anims.GetVal(4), 0.75f) << t;
    }
    EXPECT_EQ(anims.Anims.Count(), 1);
}

// A repeated NEXT_GAME restarts the scroll: one record per id, from From.
TEST_F(AnimationTest, AddingARunningIdReplacesIt)
{
    At(0);
    anims.Add(NEXT_GAME, 100, 1.0f, 0.0f, false);
    FrameAt(80);
    anims.Add(NEXT_GAME, 100, 1.0f, 0.0f, false);
    EXPECT_EQ(anims.Anims.Count(), 1);
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 1.0f);
    FrameAt(130);
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.5f);
}

// The counter wraps after about 24.8 days; a tween running across the wrap
// goes on by its elapsed time and still ends.
TEST_F(AnimationTest, TweensRunAcrossTheWrapOfTheCounter)
{
    const int32_t start = std::numeric_limits<int32_t>::max() - 49;
    At(start);
    anims.Add(NEXT_GAME, 100, 1.0f, 0.0f, false);
    FrameAt(std::numeric_limits<int32_t>::max());
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.51f);
    FrameAt(std::numeric_limits<int32_t>::min());  // one ms later
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.5f);
    FrameAt(std::numeric_limits<int32_t>::min() + 50);
    EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.0f);
    FrameAt(std::numeric_limits<int32_t>::min() + 51);
    EXPECT_EQ(anims.Anims.Count(), 0);
}

// A repeat delay of 0 gives a tween without length: it shows its end value
// and is gone as soon as the counter moves on, never dividing by zero.
TEST_F(AnimationTest, ATweenWithoutLengthEndsAtTheNextMillisecond)
{
    for (long duration : {0L, -5L}) {
        SCOPED_TRACE(duration);
        At(300);
        anims.Add(NEXT_GAME, duration, 1.0f, 0.0f, false);
        FrameAt(300);
        EXPECT_FLOAT_EQ(anims.GetVal(NEXT_GAME), 0.0f);
        EXPECT_EQ(anims.Anims.Count(), 1);
        FrameAt(301);
        EXPECT_EQ(anims.Anims.Count(), 0);
    }
}

TEST_F(AnimationTest, UnknownIdsReadZeroAndRemoveNothing)
{
    At(0);
    anims.Add(1, 100, 0.5f, 1.0f, false);
    EXPECT_FLOAT_EQ(anims.GetVal(99), 0.0f);
    EXPECT_FLOAT_EQ(anims.GetVal(-1), 0.0f);  // before the first action
    anims.Remove(99);
    EXPECT_EQ(anims.Anims.Count(), 1);
    anims.Remove(1);
    EXPECT_EQ(anims.Anims.Count(), 0);
    anims.Add(1, 100, 0.5f, 1.0f, false);
    anims.Add(2, 100, 0.5f, 1.0f, true);
    anims.Release();
    EXPECT_EQ(anims.Anims.Count(), 0);
    EXPECT_FLOAT_EQ(anims.GetVal(2), 0.0f);
}

}  // namespace
