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

}  // namespace
