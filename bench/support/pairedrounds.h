#pragma once

// A ratio of two timings that holds on a shared machine. Timed in separate
// runs, one side may meet a host that slows down for seconds at a time and
// the other not; timed in rounds, back to back and in turns as to which
// goes first, both meet the same state, and the median of the rounds'
// ratios stays put.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace benchsupport {

// The seconds that `work` takes.
inline double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct PairedRatio {
    double median, lowest, highest;
    // The median seconds of each side.
    double baseline, measured;
};

// Each side returns the seconds of its own timed part, so that it can set
// up and clean up untimed.
inline PairedRatio PairedRounds(int rounds, const std::function<double()>& baseline,
                                const std::function<double()>& measured)
{
    std::vector<double> ratios, baselines, measureds;
    for (int i = 0; i < rounds; ++i) {
        const double first = i % 2 ? measured() : baseline();
        const double second = i % 2 ? baseline() : measured();
        baselines.push_back(i % 2 ? second : first);
        measureds.push_back(i % 2 ? first : second);
        ratios.push_back(measureds.back() / baselines.back());
    }
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double middle = median(ratios);
    return {middle, ratios.front(), ratios.back(), median(baselines), median(measureds)};
}

}  // namespace benchsupport
