// A list's page through a view: 30 rows read forward and 30 backward from a random key value,
// as a list fills its page after a locate, at 10 000, 100 000 and 1 000 000 goods records,
// each warmed by an untimed pass of pages first. The second case reads within a key range
// (one goods type of fifty) with a filter over a bound field. After the table: each page's
// cost, its growth from 10 000 records, and the memory after the run: the heap in use, the
// process's anonymous resident memory (heap, also what the filling of the files left to the
// allocator, and stacks) and the mapped pages of the files resident in it (the system's file
// cache, shared and reclaimable), beside the file's size. Run with --benchmark_repetitions=11
// --benchmark_min_time=0.2 (and --benchmark_enable_random_interleaving=true on a busy machine):
// the medians are printed.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "bench/ratio_reporter.h"
#include "platform/eval/bind_scope.h"
#include "platform/store/file_ref.h"
#include "platform/store/transaction.h"
#include "platform/view/view.h"

namespace {

using namespace rt;

struct Goods {
    Long ID;
    String<20> ID_TTV;
    String<40> Name;
    String<40> Pro;
    DecimalField<9, 2> Price_R;
    Array1<DecimalField<9, 3>, 9> Ost;
    Byte Archive;
};
const RecordDecl<Goods> goodsDecl{
    "STV",
    {field("ID", &Goods::ID), field("ID_TTV", &Goods::ID_TTV), field("Name", &Goods::Name),
     field("Pro", &Goods::Pro), field("Price_R", &Goods::Price_R), field("Ost", &Goods::Ost),
     field("Archive", &Goods::Archive)},
    {key("BY_ID", {asc(&Goods::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     // list orders, covering as the goods file's
     key("BY_TTV", {asc(&Goods::ID_TTV), asc(&Goods::Name)}, {.optional = true, .noCase = true, .covering = true}),
     key("BY_NAME", {asc(&Goods::Name)}, {.optional = true, .covering = true})}};

std::string path;
const FileDecl<Goods> goodsFile{.record = goodsDecl, .path = &path};
FileRef<Goods> STV{goodsFile, "STV"};

// One file per size, filled once per run; opened on this thread.
void useFile(Long n) {
    static std::map<Long, std::string> files;
    auto it = files.find(n);
    if (STV.isOpen()) STV.close();
    if (it != files.end()) {
        path = it->second;
        STV.open();
        return;
    }
    static bench::TempFolder folder("list_bench_XXXXXX");  // this run's own
    path = (folder.path / ("list_bench_" + std::to_string(n) + ".tps")).string();
    std::filesystem::remove(path);
    STV.open(FileBase::kReadWriteDenyNone, true);
    bench::addGoods(STV, n);
    STV.close();
    ::sync();  // the file's pages written out before anything is measured
    STV.open();
    files.emplace(n, path);
}

// The process's resident memory in MB: anonymous, and of mapped files.
std::pair<double, double> resident() {
    std::ifstream in("/proc/self/status");
    double anon = 0, file = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("RssAnon:", 0) == 0) anon = std::stod(line.substr(8)) / 1024;
        if (line.rfind("RssFile:", 0) == 0) file = std::stod(line.substr(8)) / 1024;
    }
    return {anon, file};
}

void countMemory(benchmark::State& state) {
    const auto [anon, file] = resident();
    const struct mallinfo2 m = ::mallinfo2();
    state.counters["heap_MB"] = static_cast<double>(m.uordblks + m.hblkhd) / (1 << 20);
    state.counters["anon_MB"] = anon;
    state.counters["file_MB"] = file;
    state.counters["data_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
}

constexpr int kWarmPages = 2000;

// Forward from the key value, then backward from the same place: one page each way.
void page(View& v) {
    std::string at;
    for (int i = 0; i < 30 && v.next() == 0; ++i) {
        if (i == 0) at = v.position();
        benchmark::DoNotOptimize(STV->Name);
    }
    if (!at.empty()) v.reset(at);
    for (int i = 0; i < 30 && v.previous() == 0; ++i) benchmark::DoNotOptimize(STV->Name);
}

void Page_View(benchmark::State& state) {
    const Long n = state.range(0);
    useFile(n);
    View v(STV);
    v.setOrder("BY_NAME");
    auto atRandom = [&](std::mt19937& rng) {
        STV.clear();
        STV->Name = bench::goodsName(static_cast<Long>(rng() % static_cast<unsigned>(n)) + 1);
        v.open(View::From::AtKey);
        page(v);
    };
    std::mt19937 warm(5), rng(7);
    for (int i = 0; i < kWarmPages; ++i) atRandom(warm);
    for (auto _ : state) atRandom(rng);
    countMemory(state);
}

void Page_RangeAndFilter(benchmark::State& state) {
    const Long n = state.range(0);
    useFile(n);
    BindScope scope;
    bindVariable("STV:Archive", VarRef(&STV->Archive));
    View v(STV);
    v.setOrder("BY_TTV");
    v.setFilter("STV:Archive = 0");
    auto atRandom = [&](std::mt19937& rng) {
        STV.clear();
        STV->ID_TTV = std::to_string(rng() % 50);
        v.setRange(1);
        STV->Name = bench::goodsName(static_cast<Long>(rng() % static_cast<unsigned>(n)) + 1);
        v.open(View::From::AtKey);
        page(v);
    };
    std::mt19937 warm(5), rng(7);
    for (int i = 0; i < kWarmPages; ++i) atRandom(warm);
    for (auto _ : state) atRandom(rng);
    countMemory(state);
    state.SetLabel("one type of 50, archived hidden");
}

BENCHMARK(Page_View)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Page_RangeAndFilter)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each page's cost with its growth and the memory after it.
class GrowthReporter : public bench::TimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-20s %8s %10s %8s %9s %9s %9s %9s\n", "page", "records", "us", "growth", "heap MB",
                    "anon MB", "file MB", "data MB");
        for (const char* op : {"Page_View", "Page_RangeAndFilter"})
            for (const char* n : {"10000", "100000", "1000000"}) {
                const std::string name = std::string(op) + "/" + n;
                const double t = time(name), base = time(std::string(op) + "/10000");
                if (!t) continue;
                std::printf("%-20s %8s %10.1f %8.2f %9.1f %9.1f %9.1f %9.1f\n", op, n, t, base ? t / base : 0,
                            counter(name, "heap_MB"), counter(name, "anon_MB"), counter(name, "file_MB"),
                            counter(name, "data_MB"));
            }
        std::printf("(growth: against 10 000 records; goal at most 1.2 at 1 000 000)\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    GrowthReporter reporter;
    return bench::runBenchmarks(argc, argv, reporter);
}
