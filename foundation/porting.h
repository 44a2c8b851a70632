#pragma once

// Time arithmetic for the 1 ms counter. The counter is a signed 32-bit value
// advanced by the timer thread; it wraps after about 24.8 days of uptime, so
// timed rules compare differences, never absolute values.

#include <cstdint>

// Milliseconds from since to now, correct across the wrap of the counter
// (as long as less than 2^32 ms lie between the two readings). Unsigned
// subtraction is defined modulo 2^32, where signed overflow is not.
inline uint32_t ElapsedMs(int32_t now, int32_t since)
{
    return static_cast<uint32_t>(now) - static_cast<uint32_t>(since);
}

// Time since the last input that keeps counting past the 2^32 ms (49.7
// days) a difference of two counter readings can span: a cabinet left
// alone for months keeps its screensaver. Fed every frame with the
// counter and the counter's value at the last input; frames come far more
// often than every 2^31 ms, so each step between readings is measured
// exactly. A step longer than that can only be the counter set back (a
// restarted clock, a test): the time is then measured afresh.
class IdleTime {
public:
    uint64_t Update(int32_t now, int32_t lastInput)
    {
        const uint32_t step = ElapsedMs(now, m_lastNow);
        if (!m_started || lastInput != m_lastInput || step > kLongestStep)
            m_idle = ElapsedMs(now, lastInput);
        else
            m_idle += step;
        m_started = true;
        m_lastInput = lastInput;
        m_lastNow = now;
        return m_idle;
    }

private:
    static constexpr uint32_t kLongestStep = 0x7FFFFFFFu;
    bool m_started = false;
    int32_t m_lastInput = 0;
    int32_t m_lastNow = 0;
    uint64_t m_idle = 0;
};
