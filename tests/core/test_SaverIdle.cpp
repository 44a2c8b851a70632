// The screensaver of a cabinet left alone for months: the 1 ms counter
// wraps every 2^32 ms (49.7 days), and the idle time must not wrap with
// it. The clock is set by hand, a few frames a day apart.
#include "core/olvantife.h"
#include "core/screensaver.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(SaverIdle, AScreensaverStartedStaysOnForMonthsWithoutInput)
{
    OlvantiFE* fe = OlvantiFE::Instance();
    fe->SaverActive = false;
    fe->USEWINDOWSSSAVER = false;
    fe->Paused = false;
    fe->Screensaverdelay = 20;
    LastInputTime = 0;

    // Idle times a quarter of a day apart, and the seconds right after each
    // time the counter comes back to where the idle period began.
    constexpr int64_t kDay = 24LL * 3600 * 1000;
    constexpr int64_t kSpan = 1LL << 32;
    std::vector<int64_t> idleTimes;
    for (int64_t ms = 20001; ms <= 150 * kDay; ms += kDay / 4)
        idleTimes.push_back(ms);
    for (int64_t wrap = kSpan; wrap <= 150 * kDay; wrap += kSpan)
        for (int64_t after : {0, 1, 5000, 19999})
            idleTimes.push_back(wrap + after);
    std::sort(idleTimes.begin(), idleTimes.end());

    for (int64_t ms : idleTimes) {
        curtimems.store(static_cast<int32_t>(static_cast<uint32_t>(ms)));
        fe->StartScreenSaver();
        fe->MoveScreenSaver();
        ASSERT_TRUE(fe->SaverActive) << "ended by itself after " << ms << " ms";
    }

    // Input still ends it.
    LastInputTime = curtimems.load();
    curtimems.fetch_add(5);
    fe->MoveScreenSaver();
    EXPECT_FALSE(fe->SaverActive);
}

}  // namespace
