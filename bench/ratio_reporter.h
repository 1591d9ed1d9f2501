#pragma once
// The console table of a benchmark run with each run's time kept by name, for the ratios
// printed after it, and the main() that runs every benchmark through such a reporter.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }

protected:
    std::map<std::string, double> times_;
};

// After the table: "<what> <store> us, plain <plain> us, ratio <store / plain> (goal at most 1.3)".
class RatioReporter : public TimesReporter {
public:
    RatioReporter(std::string what, std::string store, std::string plain)
        : what_(std::move(what)), store_(std::move(store)), plain_(std::move(plain)) {}
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto s = times_.find(store_), p = times_.find(plain_);
        if (s != times_.end() && p != times_.end())
            std::printf("\n%s %.1f us, plain %.1f us, ratio %.2f (goal at most 1.3)\n", what_.c_str(), s->second,
                        p->second, s->second / p->second);
    }

private:
    std::string what_, store_, plain_;
};

inline int runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
