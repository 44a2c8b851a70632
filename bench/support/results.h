#pragma once

// The one line a benchmark prints for each of its measures, which
// scripts/bench.sh gathers into its closing table:
//   RESULT <measure> | <figure with unit> | target <target> | <met|missed|skipped: reason>

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// printf into a string, for the figure and the target.
inline std::string Format(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

inline void Result(const std::string& measure, const std::string& figure, const std::string& target, bool met)
{
    std::printf("RESULT %s | %s | target %s | %s\n", measure.c_str(), figure.c_str(), target.c_str(),
                met ? "met" : "missed");
    std::fflush(stdout);
}

inline void Skipped(const std::string& measure, const std::string& target, const std::string& reason)
{
    std::printf("RESULT %s | - | target %s | skipped: %s\n", measure.c_str(), target.c_str(), reason.c_str());
    std::fflush(stdout);
}

// The console report, keeping besides the mean real time of each
// benchmark, in seconds (the median where the runs were repeated).
class TimesReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median)
                continue;
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            seconds[name] = run.GetAdjustedRealTime() / Multiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The seconds of the benchmark of that name and arguments ("BM_Frame",
    // "BM_Text/32"), or a negative value
    // when it did not run.
    double Seconds(const std::string& name) const
    {
        auto found = seconds.find(name);
        return found == seconds.end() ? -1.0 : found->second;
    }

private:
    static double Multiplier(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e9;
        case benchmark::kMicrosecond: return 1e6;
        case benchmark::kMillisecond: return 1e3;
        default: return 1.0;
        }
    }
};

}  // namespace benchsupport
