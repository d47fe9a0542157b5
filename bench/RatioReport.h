// Runs the registered benchmarks and prints target figures as ratios between two of them
// measured in the same run: `ID: VALUE (target OP LIMIT)`.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string id;        // e.g. "T1 fill/vector"
    std::string measured;  // benchmark name
    std::string baseline;  // benchmark name
    double limit;          // the target: measured / baseline <= limit
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // No colour codes: the figure lines must read the same in a log file.
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, double> cpuTimes;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Returns the process exit status: 0 when every figure could be computed.
inline int runAndReport(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int status = 0;
    for (const Ratio& r : ratios) {
        auto m = reporter.cpuTimes.find(r.measured), b = reporter.cpuTimes.find(r.baseline);
        if (m == reporter.cpuTimes.end() || b == reporter.cpuTimes.end() || b->second <= 0) {
            std::printf("%s: not measured\n", r.id.c_str());
            status = 1;
            continue;
        }
        std::printf("%s: %.2f (target <= %g)\n", r.id.c_str(), m->second / b->second, r.limit);
    }
    return status;
}

}  // namespace bench
