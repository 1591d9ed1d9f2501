// The client card's gathering over 100,000 cash operations and 100,000 waybills (a tenth of
// them the client's): the time the locks of CLI, KAS and HN are held (from all taken to given
// back), the sorting and balances after them, and the whole pass, in milliseconds: at once; in
// the steps the card window takes with a scheduler turn between two; and in a window on the
// Qt face (offscreen), one step a timer event, its progress bar moving. The goal: the locks
// held well under a second.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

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
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/thread/scheduler.h"
#include "platform/window/events.h"
#include "platform/window/window.h"
#include "printing/cards/client_card_gathering.h"

namespace {

using core::CLI;
using core::HN;
using core::KAS;
using core::OOP;
using rt::Long;
using namespace rt::literals;
using Clock = std::chrono::steady_clock;

// This is the count for each of the two files, so one pass covers 200,000 records in all.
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
        // The day offsets run from 0 to 699, that is from 1 January 2025 to 1 December 2026. The
        // cards below start on 1 June 2025, offset 151, so some records lie before the period and
        // none after its end.
        const Long firstDay = rt::dateOf(1, 1, 2025);
        // The inner loop advances i as well, so the records go in as ten transactions of 10,000
        // and not one by one.
        for (Long i = 1; i <= kRecords;) {
            rt::store::Transaction tx({&KAS, &HN}, {.timeout = std::chrono::seconds(5)});
            for (int j = 0; j < 10000 && i <= kRecords; ++j, ++i) {
                // Every tenth record belongs to the client: i = 10 gives 200, i = 11 gives 311.
                // The others get 301 to 1299, which never meets the client's ID, so the client has
                // 10,000 records in each file.
                const Long party = i % 10 == 0 ? kClient : 300 + i % 1000;
                KAS.clear();
                KAS->ID = i;
                KAS->Date_Kas = firstDay + i % 700;
                KAS->No_Kas = std::to_string(i);
                KAS->Many = 100;
                KAS->ID_OUT = party;
                KAS->ID_IN = 1;
                // One bit out of eight, from 1 to 128, all within the card's mask of 255. The
                // client's records have an even i, so they carry only 1, 4, 16 or 64; i = 10 gives
                // 4.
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

// One folder for every benchmark: the main thread keeps its files open.
void makeFiles() { static Files files; }

// Runs whole passes without a window, adding up the times of all iterations and dividing by their
// number at the end. The files are made before the timed loop, on the first call only.
void gather(benchmark::State& st, bool inSteps) {
    makeFiles();
    double held = 0, sorted = 0, whole = 0;
    long steps = 0;
    for (auto _ : st) {
        printing::cards::ClientCard card(
            {.client = kClient, .startDate = rt::dateOf(6, 1, 2025), .endDate = rt::dateOf(12, 31, 2026), .mask = 255});
        Clock::time_point taken{}, given{}, finished{};
        printing::cards::GatherProgress p;
        // The moments are recognised by the exact phase text the gathering reports. If a wording
        // changes there, it must change here too, or the time point keeps its initial value and
        // the differences mean nothing.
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
            // The last step leaves before the yield, so a scheduler turn falls only between two
            // steps. The turns themselves count in the time of the whole pass.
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
    // A rate counter is divided by the measured time, so it is given the total over all
    // iterations: 600,000 records for three passes.
    st.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(2 * kRecords) * n, benchmark::Counter::kIsRate);
}

void ClientCard_Gathering(benchmark::State& st) { gather(st, false); }
void ClientCard_GatheringInSteps(benchmark::State& st) { gather(st, true); }
void ClientCard_GatheringInAWindow(benchmark::State& st) {
    makeFiles();
    // Qt chooses its platform when the application object is built, so this must come first. A
    // value already set in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // like the application itself.
    static int argc = 1;
    static char arg0[] = "client_card_bench";
    static char* argv[] = {arg0, nullptr};
    static QApplication application(argc, argv);
    static rt::QtFace face;
    rt::setWindowFace(&face);
    rt::QtEventPump pump;
    rt::setEventPump(&pump);
    double held = 0, whole = 0;
    long steps = 0;
    bool done = true;
    for (auto _ : st) {
        // The lambda works on the benchmark's own totals by reference; they are read only after
        // the scheduler has run.
        rt::start([&] {
            core::FileUse use{KAS, CLI, HN, OOP};
            printing::cards::ClientCard card({.client = kClient, .startDate = rt::dateOf(6, 1, 2025),
                                              .endDate = rt::dateOf(12, 31, 2026), .mask = 255});
            rt::Window w(rt::WindowKind::Child, "Карточка клиента"_cp);
            // The upper end of 50 is provisional: the phase callback replaces it whenever a phase
            // reports a range above zero.
            w.progress(1, 0, 50);
            w.open();
            Clock::time_point taken{}, given{};
            printing::cards::GatherProgress p;
            p.phase = [&](std::string_view text, long range) {
                if (text == "Обработка кассовых операций...."_cp) taken = Clock::now();
                if (text == "Сортировка итогов...."_cp) given = Clock::now();
                if (range > 0) w.at(1).high = rt::Decimal(range);
            };
            p.step = [&](long read) { w.setProgress(1, static_cast<int>(read)); };
            printing::cards::ClientCardGathering g(card, p);
            // The clock starts after the window is open and the gathering object is built, while
            // gather() starts it before building that object. The waits between timer events are
            // included.
            const auto start = Clock::now();
            w.setTimer(1);
            while (auto ev = w.accept()) {
                // Only timer events advance the gathering, so other window events are handled
                // between steps without adding to the step count.
                if (ev->event != rt::Ev::Timer) continue;
                ++steps;
                const printing::cards::Gathered got = g.step(printing::cards::kWindowStep);
                if (got == printing::cards::Gathered::Running) continue;
                // One failed pass keeps this false through the later iterations, and the error is
                // reported once after the loop.
                done = done && got == printing::cards::Gathered::Done;
                // Reached only when the gathering is no longer running: the timer is stopped so
                // that no further step is asked for, then the window is closed to end the accept
                // loop.
                w.setTimer(0);
                w.close();
            }
            whole += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            held += std::chrono::duration<double, std::milli>(given - taken).count();
        });
        rt::runScheduler();
    }
    if (!done) st.SkipWithError("not gathered");
    // The pump is a local object, so the global pointer to it is cleared before the function
    // returns.
    rt::setEventPump(nullptr);
    rt::setWindowFace(nullptr);
    const auto n = static_cast<double>(st.iterations());
    st.counters["locks_held_ms"] = held / n;
    st.counters["pass_ms"] = whole / n;
    st.counters["steps"] = static_cast<double>(steps) / n;
}

// Each figure is the mean of three passes, with the count fixed so that the library does not
// choose its own.
BENCHMARK(ClientCard_Gathering)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClientCard_GatheringInSteps)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ClientCard_GatheringInAWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
