// The console table, and after it each measured benchmark's time as a multiple of its floor: the
// median of the runs (one per repetition) in real and in CPU time, beside the goal.
//
// Run with repetitions interleaved so that the floor and the measured work share the machine's
// moods, e.g. --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true.

#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace splash::bench {

struct Ratio {
    std::string measured;  // benchmark names with their arguments, as in the table
    std::string floor;
    double goal = 0;  // the largest ratio the goal allows
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                auto& times = times_[Name(run)];
                times.real.push_back(run.GetAdjustedRealTime() * Scale(run.time_unit));
                times.cpu.push_back(run.GetAdjustedCPUTime() * Scale(run.time_unit));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            const auto measured = times_.find(ratio.measured);
            const auto floor = times_.find(ratio.floor);
            if (measured == times_.end() || floor == times_.end()) {
                continue;
            }
            const double real = Median(measured->second.real) / Median(floor->second.real);
            const double cpu = Median(measured->second.cpu) / Median(floor->second.cpu);
            std::printf("ratio %s / %s: %.2fx real, %.2fx CPU (goal <= %.2fx, %zu runs): %s\n",
                        ratio.measured.c_str(), ratio.floor.c_str(), real, cpu, ratio.goal,
                        measured->second.real.size(), real <= ratio.goal ? "met" : "NOT met");
        }
        std::fflush(stdout);
    }

private:
    struct Times {
        std::vector<double> real;  // milliseconds per iteration, one per run
        std::vector<double> cpu;
    };

    static std::string Name(const Run& run) {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-6;
            case benchmark::kMicrosecond:
                return 1e-3;
            case benchmark::kSecond:
                return 1e3;
            default:
                return 1;
        }
    }

    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::vector<Ratio> ratios_;
    std::map<std::string, Times> times_;
};

// Runs the benchmarks the command line selects with a RatioReporter; for a main().
inline int RunWithRatios(int& argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace splash::bench
