// Opening the parameter list: from starting Browse:STP on a thread of its own to its first
// page shown, under the headless face, on the parameters Get:Constants creates in a
// temporary data folder. The list is closed again outside the timing.
#include "bench/bench_support.h"
#include "core/data/file_names.h"
#include "core/framework/procedure_table.h"
#include "core/mainwindow/program_start.h"
#include "core/names/procedure_names.h"
#include "core/params/browse_stp.h"
#include "core/params/get_constants.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/headless_face.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace rt::literals;
using Clock = std::chrono::steady_clock;


// A fresh data folder, also the working folder, holding every parameter with its default.
void prepareDataFolder() {
    static const bench::TempFolder folder("param_list_bench_XXXXXX");
    const std::filesystem::path& dir = folder.path;
    std::size_t n = 0;
    const core::DatabaseKey* keys = core::databaseKeys(n);
    for (std::size_t i = 0; i < n; ++i)
        if (keys[i].variable != &core::DBPassword)
            *keys[i].variable = (dir / std::string(keys[i].defaultValue.substr(2))).string();
    core::TempT_File = (dir / "TempT.tps").string();
    core::DBPassword = "bench";
    std::filesystem::current_path(dir);
    core::setRussianLocale();
    core::Get_Constants();
    core::registerParameterList();
}

rt::Window* shownList() {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == "Настройка параметров"_cp) {
            const rt::Control* list = w->find(core::ParameterList::kList);
            if (list && list->rowCount() > 0) return w;
        }
    return nullptr;
}

void OpenParameterList(benchmark::State& state) {
    static const bool prepared = (prepareDataFolder(), true);
    (void)prepared;
    rt::HeadlessFace face;
    rt::setWindowFace(&face);
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        rt::start([] { core::callNamed(core::Proc::Browse_STP); });
        rt::Window* list = nullptr;
        while (!(list = shownList()) || rt::detail::threadsParkedInWindows() != rt::threadCount() - 1) rt::yield();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        rows = list->find(core::ParameterList::kList)->rowCount();
        rt::face::report(list->id(), rt::Ev::Accepted, core::ParameterList::kClose);
        bench::settle();
        if (rt::threadCount() != 1) throw std::runtime_error("the list did not close");
    }
    rt::setWindowFace(nullptr);
    state.SetLabel(std::to_string(rows) + " rows on the first page");
}

}  // namespace

BENCHMARK(OpenParameterList)->UseManualTime()->Unit(benchmark::kMicrosecond);
