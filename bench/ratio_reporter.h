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
        // With repetitions, the median stands for the run.
        for (const Run& r : runs)
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median") {
                times_[r.run_name.str()] = r.GetAdjustedRealTime();
                for (const auto& [name, c] : r.counters) counters_[r.run_name.str()][name] = c.value;
            }
    }

protected:
    // The time of a run by name ("Page_View/10000"); 0 when it did not run.
    double time(const std::string& name) const {
        const auto t = times_.find(name);
        return t == times_.end() ? 0 : t->second;
    }
    double counter(const std::string& name, const std::string& counter) const {
        const auto r = counters_.find(name);
        if (r == counters_.end()) return 0;
        const auto c = r->second.find(counter);
        return c == r->second.end() ? 0 : c->second;
    }

    std::map<std::string, double> times_;
    std::map<std::string, std::map<std::string, double>> counters_;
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
