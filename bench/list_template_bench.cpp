// A list built on the list template over one million goods records, under the headless face:
// thirty pages down and thirty back up, each page read through the template's view and shown
// before the next key. The goods file is filled once per run in a temporary folder.
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records/goods.h"
#include "core/framework/list_template.h"
#include "bench/bench_support.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/headless_face.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace rt::literals;
using Clock = std::chrono::steady_clock;

using core::STV;

constexpr int kList = 1, kSheet = 2, kNameTab = 3, kIdTab = 4, kClose = 5;
constexpr rt::Long kRecords = 1'000'000;

// The goods file with kRecords records in a fresh temporary folder (also the working folder).
void fillGoods() {
    static const bench::TempFolder folder("list_template_bench_XXXXXX");
    const std::filesystem::path& dir = folder.path;
    std::filesystem::current_path(dir);
    core::Stv_file = (dir / "Stv.tps").string();
    core::DBPassword = "bench";
    core::FileUse use{STV};
    bench::addGoods(STV, kRecords);
}

class GoodsList : public core::ListTemplate {
public:
    GoodsList() : ListTemplate("Browse:STV", STV, {&STV}) {}

private:
    void layout(rt::Window& w) override {
        w.setCaption("Товары"_cp);
        listBox(kList, "160L(2)~Наименование~@s40@40R~Код~@n8@60R~Цена~@n10.2@"_cp, 20);
        column(STV->Name);
        column(STV->ID);
        column(STV->Price_R);
        sheet(kSheet);
        sortTab(kNameTab, "По наименованию"_cp, {.key = "BY_NAME", .locator = core::Locator::Step, .stops = core::Stops::String});
        sortTab(kIdTab, "По коду"_cp, {.key = "BY_ID", .stops = core::Stops::Numeric});
        w.into(0);
        closeButton(kClose, "Закрыть"_cp);
    }
};

void key(rt::Window& w, int k) {
    rt::face::listKey(w.id(), kList, k);
    bench::settle();
}

void PageThroughAMillion(benchmark::State& state) {
    static const bool filled = (fillGoods(), true);
    (void)filled;
    rt::HeadlessFace face;
    rt::setWindowFace(&face);
    rt::start([] { core::callProcedure<GoodsList>(0); });
    bench::settle();
    rt::Window* list = bench::openWindow("Товары"_cp);
    if (!list) throw std::runtime_error("the list did not open");
    if (state.range(0) == 2) {
        rt::face::report(list->id(), rt::Ev::TabChanging, kSheet, 2);
        bench::settle();
        key(*list, rt::Key::Home);  // the new order's page stands around the highlighted record
    }
    std::string last;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) key(*list, rt::Key::PgDn);
        const rt::Control* c = list->find(kList);
        last = std::string(rt::shownCell(*c, c->rowCount(), 1));
        for (int i = 0; i < 30; ++i) key(*list, rt::Key::PgUp);
    }
    const int rows = static_cast<int>(list->find(kList)->rowCount());
    rt::face::report(list->id(), rt::Ev::Accepted, kClose);
    bench::settle();
    rt::setWindowFace(nullptr);
    state.SetLabel(std::string(state.range(0) == 2 ? "by code" : "by name") + ", " + std::to_string(rows) +
                   " rows a page, last row down: code " + last);
    state.counters["pages"] = benchmark::Counter(60, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(PageThroughAMillion)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
