// The client card's gathering over 100,000 cash operations and 100,000 waybills (a tenth of
// them the client's): the time the locks of CLI, KAS and HN are held (from all taken to given
// back), the sorting and balances after them, and the whole pass, in milliseconds; at once,
// and in the steps the card window takes (one a timer event; here a scheduler turn between
// two). The goal: the locks held well under a second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/bench_support.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "platform/datetime/date.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "printing/cards/client_card_gathering.h"

namespace {

using core::CLI;
using core::HN;
using core::KAS;
using core::OOP;
using rt::Long;
using namespace rt::literals;
using Clock = std::chrono::steady_clock;

constexpr Long kRecords = 100000;
constexpr Long kClient = 200;

struct Files {
    bench::TempFolder folder{"client_card_bench_XXXXXX"};
    std::unique_ptr<core::FileUse> use;
    Files() {
        std::filesystem::current_path(folder.path);
        core::Kas_File = (folder.path / "Kas.tps").string();
        core::Cli_file = (folder.path / "Cli.tps").string();
        core::HN_file = (folder.path / "Hn.tps").string();
        core::OOP_file = (folder.path / "Oop.tps").string();
        core::setUpgradeHandler([](rt::FileBase&, bool, std::string_view) {});
        for (rt::FileBase* f : {static_cast<rt::FileBase*>(&KAS), static_cast<rt::FileBase*>(&CLI),
                                static_cast<rt::FileBase*>(&HN), static_cast<rt::FileBase*>(&OOP)}) {
            f->open(rt::FileBase::kReadWriteDenyNone, true);
            f->close();
        }
        use = std::make_unique<core::FileUse>(
            std::initializer_list<std::reference_wrapper<rt::FileBase>>{KAS, CLI, HN, OOP});
        CLI.clear();
        CLI->ID = kClient;
        CLI->Name = "Client";
        CLI.add();
        const Long firstDay = rt::dateOf(1, 1, 2025);
        for (Long i = 1; i <= kRecords;) {
            rt::store::Transaction tx({&KAS, &HN}, {.timeout = std::chrono::seconds(5)});
            for (int j = 0; j < 10000 && i <= kRecords; ++j, ++i) {
                const Long party = i % 10 == 0 ? kClient : 300 + i % 1000;
                KAS.clear();
                KAS->ID = i;
                KAS->Date_Kas = firstDay + i % 700;
                KAS->No_Kas = std::to_string(i);
                KAS->Many = 100;
                KAS->ID_OUT = party;
                KAS->ID_IN = 1;
                KAS->CHECK = 1 << (i % 8);
                KAS->Prov = 1;
                KAS.add();
                HN.clear();
                HN->ID = i;
                HN->No = i;
                HN->Date_N = firstDay + i % 700;
                HN->From = 1;
                HN->To_ = party;
                HN->Total = 50;
                HN->Is_Pay = 1;
                HN->Pay_Type = static_cast<rt::Byte>(1 << (i % 8));
                HN.add();
            }
            tx.commit();
        }
    }
};

void gather(benchmark::State& st, bool inSteps) {
    static Files files;
    double held = 0, sorted = 0, whole = 0;
    long steps = 0;
    for (auto _ : st) {
        printing::cards::ClientCard card(
            {.client = kClient, .startDate = rt::dateOf(6, 1, 2025), .endDate = rt::dateOf(12, 31, 2026), .mask = 255});
        Clock::time_point taken{}, given{}, finished{};
        printing::cards::GatherProgress p;
        p.phase = [&](std::string_view text, long) {
            if (text == "Обработка кассовых операций...."_cp) taken = Clock::now();
            if (text == "Сортировка итогов...."_cp) given = Clock::now();
            if (text == "Установка периода...."_cp) finished = Clock::now();
        };
        const auto start = Clock::now();
        printing::cards::ClientCardGathering g(card, p);
        printing::cards::Gathered got;
        for (;;) {
            got = g.step(inSteps ? printing::cards::kWindowStep : printing::cards::StepBudget{});
            ++steps;
            if (got != printing::cards::Gathered::Running) break;
            rt::yield();
        }
        if (got != printing::cards::Gathered::Done) st.SkipWithError("not gathered");
        whole += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        held += std::chrono::duration<double, std::milli>(given - taken).count();
        sorted += std::chrono::duration<double, std::milli>(finished - given).count();
        benchmark::DoNotOptimize(card.rows().size());
    }
    const auto n = static_cast<double>(st.iterations());
    st.counters["locks_held_ms"] = held / n;
    st.counters["sort_ms"] = sorted / n;
    st.counters["pass_ms"] = whole / n;
    st.counters["steps"] = static_cast<double>(steps) / n;
    st.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(2 * kRecords) * n, benchmark::Counter::kIsRate);
}

void ClientCard_Gathering(benchmark::State& st) { gather(st, false); }
void ClientCard_GatheringInSteps(benchmark::State& st) { gather(st, true); }
BENCHMARK(ClientCard_Gathering)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClientCard_GatheringInSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
