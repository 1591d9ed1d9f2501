// A list's page through a view: 30 rows read forward and 30 backward from a random key value,
// as a list fills its page after a locate, at 10 000 and 1 000 000 goods records. The second
// case reads within a key range (one goods type of fifty) with a filter over a bound field.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "bench/bench_support.h"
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
     key("BY_TTV", {asc(&Goods::ID_TTV), asc(&Goods::Name)}, {.optional = true, .noCase = true}),
     key("BY_NAME", {asc(&Goods::Name)}, {.optional = true})}};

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
    STV.open();
    files.emplace(n, path);
}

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
    std::mt19937 rng(7);
    for (auto _ : state) {
        STV.clear();
        STV->Name = bench::goodsName(static_cast<Long>(rng() % static_cast<unsigned>(n)) + 1);
        v.open(View::From::AtKey);
        page(v);
    }
    state.SetLabel(std::to_string(n) + " records");
}

void Page_RangeAndFilter(benchmark::State& state) {
    const Long n = state.range(0);
    useFile(n);
    BindScope scope;
    bindVariable("STV:Archive", VarRef(&STV->Archive));
    View v(STV);
    v.setOrder("BY_TTV");
    v.setFilter("STV:Archive = 0");
    std::mt19937 rng(7);
    for (auto _ : state) {
        STV.clear();
        STV->ID_TTV = std::to_string(rng() % 50);
        v.setRange(1);
        STV->Name = bench::goodsName(static_cast<Long>(rng() % static_cast<unsigned>(n)) + 1);
        v.open(View::From::AtKey);
        page(v);
    }
    state.SetLabel(std::to_string(n) + " records, one type of 50, archived hidden");
}

}  // namespace

BENCHMARK(Page_View)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Page_RangeAndFilter)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
