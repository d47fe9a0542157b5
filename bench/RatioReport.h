// Ratio benchmarks: the two sides of every figure run in turns inside one benchmark (A, B, A,
// B...), so a machine that slows down or speeds up while they run moves both alike, and each
// figure prints as `ID: VALUE (target OP LIMIT)`.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's times and counters, by function name: the median of its repetitions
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
    // A counter of a benchmark, or null when it was not measured.
    const double* counter(const std::string& name, const std::string& key) const {
        const Times* t = find(name);
        if (!t) return nullptr;
        auto it = t->counters.find(key);
        return it == t->counters.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Times> times_;
    std::set<std::string> medians_;
};

// Which clock times a turn: the thread's CPU time ignores the time other programs take the
// core away, but reading it costs about a microsecond; wall time costs tens of nanoseconds
// and also counts waiting (on a terminal, a disk).
enum class Clock { Cpu, Real };

inline double seconds(Clock clock) {
    if (clock == Clock::Real)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One side of a pair: `run` is the operation timed; `reset`, when given, runs untimed before
// each turn (to empty what the operation fills).
struct Side {
    std::function<void()> run;
    std::function<void()> reset = {};
};

struct TurnOptions {
    int batch = 1;  // operations a turn
    Clock clock = Clock::Real;
};

inline double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs A then B once per benchmark iteration, `batch` operations each, and sets the counters
// "a ns" and "b ns" (median nanoseconds an operation) and "a/b" (the median of the turns'
// ratios: a turn that another program disturbed does not move it).
inline void alternate(benchmark::State& state, const Side& a, const Side& b, TurnOptions options = {}) {
    std::vector<double> ta, tb, ratio;
    auto turn = [&](const Side& side) {
        if (side.reset) side.reset();
        const double t0 = seconds(options.clock);
        for (int i = 0; i < options.batch; ++i) side.run();
        return (seconds(options.clock) - t0) / options.batch;
    };
    for (auto _ : state) {
        const double x = turn(a), y = turn(b);
        ta.push_back(x);
        tb.push_back(y);
        if (y > 0) ratio.push_back(x / y);
    }
    state.counters["a ns"] = medianOf(ta) * 1e9;
    state.counters["b ns"] = medianOf(tb) * 1e9;
    state.counters["a/b"] = medianOf(ratio);
}

// A figure read from an alternating benchmark's "a/b" counter.
struct Ratio {
    std::string id;         // e.g. "T1 fill/vector"
    std::string benchmark;  // the function that runs the pair
    double limit;           // the target: a / b <= limit
};

// Prints each figure, with the two sides' times beneath it; false when one was not measured.
inline bool reportRatios(const MedianReporter& reporter, const std::vector<Ratio>& ratios) {
    bool all = true;
    for (const Ratio& r : ratios) {
        const double* value = reporter.counter(r.benchmark, "a/b");
        if (!value) {
            std::printf("%s: not measured\n", r.id.c_str());
            all = false;
            continue;
        }
        std::printf("%s: %.3f (target <= %g)\n", r.id.c_str(), *value, r.limit);
        const double *a = reporter.counter(r.benchmark, "a ns"), *b = reporter.counter(r.benchmark, "b ns");
        if (a && b) std::printf("   (%.1f us against %.1f us)\n", *a / 1e3, *b / 1e3);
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
