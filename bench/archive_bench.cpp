// The archive run over 10,000 paid waybills of 10 lines each, then the restore of all of them:
// the time of each run, waybills per second, and how long the one transaction holds the files
// (from the first header read to the commit). Goal: under 10 seconds for either run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "admin/engine/archive_run.h"
#include "admin/engine/marks.h"
#include "admin/engine/restore_run.h"
#include "bench/bench_support.h"
#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "platform/store/transaction.h"

namespace {

using core::HN;
using core::NData;
using rt::Long;
using Clock = std::chrono::steady_clock;

constexpr Long kWaybills = 10000, kLines = 10;

// Builds the data set once, in its constructor. The folder member is initialised before the
// constructor body runs, so the path exists when the file names are set, and it is removed when
// the object goes.
struct Files {
    bench::TempFolder folder{"archive_bench_XXXXXX"};
    Files() {
        std::filesystem::current_path(folder.path);
        // The name variables must point into the temporary folder before FileUse opens anything
        // below.
        const std::pair<std::string*, const char*> paths[] = {
            {&core::HN_file, "Hn.tps"},   {&core::NData_file, "NData.tps"},   {&core::BN_File, "BN.tps"},
            {&core::OOP_file, "Oop.tps"}, {&core::IDAUTO_file, "Idauto.tps"}, {&core::STP_File, "STP.tps"}};
        for (const auto& [variable, name] : paths) *variable = (folder.path / name).string();
        core::DBPassword = "";
        core::setUpgradeHandler([](rt::FileBase&, bool, std::string_view) {});
        core::FileUse use{HN, NData, core::BN, core::OOP, core::IDAUTO, core::STP};
        core::STP.clear();
        core::STP->ID = 1;
        core::STP->No = 5;
        core::STP.add();
        // One transaction covers all 110,000 records, headers and lines, so nothing is committed
        // until the loop has finished.
        rt::store::Transaction tx({&HN, &NData}, {.timeout = std::chrono::seconds(5)});
        for (Long id = 1; id <= kWaybills; ++id) {
            HN.clear();
            HN->ID = id;
            HN->No = id;
            HN->From = 1 + id % 8;
            HN->To_ = 100 + 100 * (id % 50);
            // Agrees with the lines below: 10 lines of quantity 2 at price 50 make 1000.
            HN->Total = 1000;
            HN->Pay_Type = 1;
            HN->Is_Pay = 1;
            HN->Archive = 1;
            if (HN.add() != 0) throw std::runtime_error("header not added");
            for (Long k = 0; k < kLines; ++k) {
                NData.clear();
                // Gives unique line numbers without a counter, as k stays below 10: waybill 1 gets
                // 10 to 19, waybill 2 gets 20 to 29.
                NData->ID = id * kLines + k;
                NData->ID_HN = id;
                NData->ID_Tov = 1 + (id * kLines + k) % 500;
                NData->Kol = 2;
                NData->Price = 50;
                if (NData.add() != 0) throw std::runtime_error("line not added");
            }
        }
        if (tx.commit() != 0) throw std::runtime_error("not committed");
    }
};

Files& files() {
    static Files f;
    return f;
}

template <class Run>
void timeRun(benchmark::State& state, Run run) {
    // Forces the fill before the loop, so its time stays out of the measurement.
    files();
    for (auto _ : state) {
        Clock::time_point first{}, saving{};
        const Clock::time_point start = Clock::now();
        // The hooks only take clock readings: the first header read starts the held time, and the
        // saving hook ends it.
        const core::posting::Result r = run(admin::engine::RunHooks{
            .progress = [&](Long read, Long) { if (read == 1) first = Clock::now(); },
            .saving = [&] { saving = Clock::now(); }});
        const Clock::time_point end = Clock::now();
        if (!r.done()) throw std::runtime_error("the run was refused");
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.counters["waybills_per_s"] = static_cast<double>(kWaybills) / seconds;
        state.counters["held_s"] = std::chrono::duration<double>(saving - first).count();
        state.SetIterationTime(seconds);
    }
}

void BM_Archive(benchmark::State& state) {
    timeRun(state, [](const admin::engine::RunHooks& h) { return admin::engine::archiveMarked(h); });
}

// Needs the archive benchmark to have run before it in the same process, since it works on the
// waybills that run archived. Marking them happens outside timeRun and is not timed.
void BM_Restore(benchmark::State& state) {
    if (!admin::engine::markArchived(true).done()) throw std::runtime_error("not marked");
    timeRun(state, [](const admin::engine::RunHooks& h) { return admin::engine::restoreMarked(h); });
}

// A run changes the files it works on, so each benchmark gets a single iteration, and registration
// order puts the archive before the restore. The reported time is the one passed to
// SetIterationTime.
BENCHMARK(BM_Archive)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Restore)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
