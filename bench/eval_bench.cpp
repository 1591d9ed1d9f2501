// Expression evaluation: a view filter over a million records, and EVALUATE of short text.

#include "platform/eval/bind_scope.h"
#include "platform/eval/expression.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"

#include <benchmark/benchmark.h>

namespace {

struct Goods {
    rt::Long No_Qlt = 0;
    rt::String<40> Name;
    rt::Array1<rt::DecimalField<9, 3>, 9> Ost;
};

// The sales picker's filter, compiled once; each iteration changes the record buffer and
// evaluates, as a view does per record read.
void BM_FilterOverMillionRecords(benchmark::State& state) {
    rt::BindScope scope;
    Goods stv;
    rt::Long qltMask = 32;
    rt::Byte nul = 0;
    rt::bindVariable("STV:No_QLT", &stv.No_Qlt);
    rt::bindVariable("STV:Name", &stv.Name);
    rt::bindVariable("STV:Ost", &stv.Ost);
    rt::bindVariable("QLT_msk", &qltMask);
    rt::bindVariable("Nul_", &nul);
    const rt::Expression filter = rt::Expression::compile(
        "((Band(STV:No_QLT,  QLT_msk) <>  0) and ((STV:Ost[9] <> 0) or (Nul_ = 1)))");
    constexpr int kRecords = 1'000'000;
    for (auto _ : state) {
        int passed = 0;
        for (int i = 0; i < kRecords; ++i) {
            stv.No_Qlt = i & 0xFF;
            stv.Ost[9] = i % 3;
            passed += filter.test();
        }
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FilterOverMillionRecords)->Unit(benchmark::kMillisecond);

void BM_EvaluateShortText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::evaluate("ROUND(19.99 * 3 / 7, .01) & ' rub'"));
}
BENCHMARK(BM_EvaluateShortText);

}  // namespace
