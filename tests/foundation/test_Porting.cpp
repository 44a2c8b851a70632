#include "foundation/porting.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(PortingTest, ElapsedMsSurvivesTheWrapOfTheCounter)
{
    struct Case { int32_t now; int32_t since; uint32_t elapsed; };
    const Case cases[] = {
        {1000, 1000, 0},
        {1500, 1000, 500},
        {kMax, kMax - 250, 250},
        {kMin, kMax, 1},               // the tick across the wrap
        {kMin + 99, kMax - 100, 200},  // 101 ms before, 99 ms after
        {5, -5, 10},                   // through zero
        {kMax, kMin, 0xFFFFFFFFu},     // the widest span the counter holds
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElapsedMs(c.now, c.since), c.elapsed) << c.since << " -> " << c.now;
}

TEST(PortingTest, DelayRuleHoldsAcrossTheWrap)
{
    // An action fires only once more than the delay has passed since the
    // last input, also when the counter wrapped in between.
    const uint32_t delay = 150;
    int32_t lastInput = kMax - 100;
    EXPECT_FALSE(ElapsedMs(kMin + 10, lastInput) > delay);   // 111 ms
    EXPECT_TRUE(ElapsedMs(kMin + 100, lastInput) > delay);   // 201 ms
}

TEST(PortingTest, IdleTimeKeepsCountingPastWhatTheCounterSpans)
{
    // Frames a quarter of the counter's span apart (far sparser than any
    // real frame rate): after four of them the counter is back where the
    // idle period began, and a plain difference would read 0.
    constexpr int64_t kQuarter = 1LL << 30;
    IdleTime idle;
    const int32_t since = 1000;
    EXPECT_EQ(idle.Update(since, since), 0u);
    for (int frame = 1; frame <= 12; ++frame) {
        const int32_t now = static_cast<int32_t>(static_cast<uint32_t>(since + frame * kQuarter));
        EXPECT_EQ(idle.Update(now, since), static_cast<uint64_t>(frame * kQuarter)) << frame;
    }
}

TEST(PortingTest, IdleTimeStartsAgainAtEachInputAndAfterTheCounterIsSetBack)
{
    struct Step { int32_t now; int32_t lastInput; uint64_t idle; const char* what; };
    const Step steps[] = {
        {500, 0, 500, "first reading"},
        {kMax, 0, static_cast<uint64_t>(kMax), "long idle"},
        {kMin + 99, 0, static_cast<uint64_t>(kMax) + 100, "across the wrap"},
        {kMin + 120, kMin + 110, 10, "an input"},
        {kMin + 120, kMin + 110, 10, "the same frame read again"},
        {50, kMin + 110, 50 - (kMin + 110) + 0ULL, "long idle after the input"},
        {10, 0, 10, "counter set back, input at 0"},
        {5, 0, 5, "counter set back, same input"},
    };
    IdleTime idle;
    for (const Step& s : steps)
        EXPECT_EQ(idle.Update(s.now, s.lastInput), s.idle) << s.what;
}

}  // namespace
