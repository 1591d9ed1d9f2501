// Formatting speed of the pictures report bands use most: money, dates and patterns.

#include "platform/datetime/date.h"
#include "platform/numeric/decimal.h"
#include "platform/picture/picture.h"
#include "platform/text/cp1251.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times formatting, compiling and parsing with pictures. The three format cases each build a
// thousand decimals and hand them to formatAll, which compiles the picture once and times only the
// passes over the values. The compile and parse cases time a single call per iteration.
std::vector<rt::Decimal> moneyValues() {
    std::vector<rt::Decimal> v;
    // Mantissas climb by 8,021,947 from -3,000,000, giving -30,000.00, 50,219.47 and so on up to
    // 80,109,250.53; the products outgrow a 32-bit int, hence the wide cast.
    for (int i = 0; i < 1000; ++i)
        v.push_back(rt::Decimal::fromMantissa(static_cast<__int128>(i) * 7919 * 1013 - 3000000, 2));
    return v;
}

void formatAll(benchmark::State& state, const char* picture, const std::vector<rt::Decimal>& values) {
    const rt::Picture p = *rt::Picture::compile(picture);
    for (auto _ : state) {
        for (const auto& v : values) benchmark::DoNotOptimize(p.format(v));
    }
    // One iteration formats the whole vector, so the item rate is per value while the time shown
    // is for a thousand.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_FormatMoney(benchmark::State& state) { formatAll(state, "@n-14.2", moneyValues()); }

void BM_FormatDate(benchmark::State& state) {
    std::vector<rt::Decimal> dates;
    for (int i = 0; i < 1000; ++i) dates.emplace_back(rt::calendarDate(2026, 1, 1) + i * 3);
    formatAll(state, "@d6", dates);
}

void BM_FormatPattern(benchmark::State& state) {
    std::vector<rt::Decimal> values;
    for (int i = 0; i < 1000; ++i) values.emplace_back(i * 12347 + 5);
    using namespace rt::literals;
    const std::string picture("@p<<<<<<<<# руб. ## коп.p"_cp);
    formatAll(state, picture.c_str(), values);
}

void BM_CompileMoney(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::Picture::compile("@n-14.2"));
}

void BM_ParseMoney(benchmark::State& state) {
    const rt::Picture p = *rt::Picture::compile("@n-14.2");
    for (auto _ : state) benchmark::DoNotOptimize(p.parse("-1,234,567.89"));
}

}  // namespace

BENCHMARK(BM_FormatMoney);
BENCHMARK(BM_FormatDate);
BENCHMARK(BM_FormatPattern);
BENCHMARK(BM_CompileMoney);
BENCHMARK(BM_ParseMoney);
