// Runs the registered benchmarks and prints target figures as ratios between two of them
// measured in the same run: `ID: VALUE (target OP LIMIT)`.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's times per iteration, by function name: the median of its repetitions
// when it has them (the machine may be busy with other work), else its single run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double cpu = 0, real = 0;  // in the benchmark's unit
        std::map<std::string, double> counters;
    };
    // No colour codes: the figure lines must read the same in a log file.
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median) medians_.insert(name);
            if (median || (r.run_type == Run::RT_Iteration && !medians_.count(name))) {
                Times& t = times_[name];
                t.cpu = r.GetAdjustedCPUTime();
                t.real = r.GetAdjustedRealTime();
                for (const auto& [key, counter] : r.counters) t.counters[key] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Times* find(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Times> times_;
    std::set<std::string> medians_;
};

struct Ratio {
    std::string id;        // e.g. "T1 fill/vector"
    std::string measured;  // benchmark function name
    std::string baseline;  // benchmark function name
    double limit;          // the target: measured / baseline <= limit
};

enum class Clock { Cpu, Real };

// Prints each figure; false when one could not be computed.
inline bool reportRatios(const MedianReporter& reporter, const std::vector<Ratio>& ratios, Clock clock = Clock::Cpu) {
    bool all = true;
    for (const Ratio& r : ratios) {
        const MedianReporter::Times *m = reporter.find(r.measured), *b = reporter.find(r.baseline);
        const double base = b ? (clock == Clock::Cpu ? b->cpu : b->real) : 0;
        if (!m || base <= 0) {
            std::printf("%s: not measured\n", r.id.c_str());
            all = false;
            continue;
        }
        std::printf("%s: %.3f (target <= %g)\n", r.id.c_str(), (clock == Clock::Cpu ? m->cpu : m->real) / base,
                    r.limit);
    }
    return all;
}

// Runs everything and prints the figures; returns the process exit status: 0 when every
// figure could be computed.
inline int runAndReport(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reportRatios(reporter, ratios) ? 0 : 1;
}

}  // namespace bench
