// A list built on the list template over one million goods records, under the headless face:
// thirty pages down and thirty back up, each page read through the template's view and shown
// before the next key. The goods file is filled once per run in a temporary folder.
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records/goods.h"
#include "core/framework/list_template.h"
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

// A temporary folder, removed when the run ends.
struct TempFolder {
    explicit TempFolder(const char* pattern) {
        std::string tmpl = (std::filesystem::temp_directory_path() / pattern).string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
        path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};
using core::STV;

constexpr int kList = 1, kSheet = 2, kNameTab = 3, kIdTab = 4, kClose = 5;
constexpr rt::Long kRecords = 1'000'000;

// Names in a scattered order, so the name key is not the insertion order.
std::string nameOf(rt::Long i) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Goods %08ld item", static_cast<long>((i * 7919L) % 1000003L));
    return buf;
}

// The goods file with kRecords records in a fresh temporary folder (also the working folder).
void fillGoods() {
    static const TempFolder folder("list_template_bench_XXXXXX");
    const std::filesystem::path& dir = folder.path;
    std::filesystem::current_path(dir);
    core::Stv_file = (dir / "Stv.tps").string();
    core::DBPassword = "bench";
    core::FileUse use{STV};
    for (rt::Long i = 1; i <= kRecords;) {
        rt::store::begin({&STV}, std::chrono::milliseconds(5000));
        for (int j = 0; j < 10000 && i <= kRecords; ++j, ++i) {
            STV.clear();
            STV->ID = i;
            STV->ID_TTV = std::to_string(i % 50);
            STV->Name = nameOf(i);
            STV->Pro = "Maker";
            STV->Price_R = i % 1000;
            STV->Archive = (i / 50) % 10 == 0;
            if (STV.add() != 0) throw std::runtime_error("goods not added");
        }
        rt::store::commit();
    }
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

// Scheduler turns until every program thread waits in a window again.
void settle() {
    const auto limit = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < limit) {
        const unsigned long before = rt::detail::windowActivity();
        rt::yield();
        if (rt::detail::windowActivity() == before && rt::detail::threadsParkedInWindows() == rt::threadCount() - 1)
            return;
    }
    throw std::runtime_error("the program threads did not come to rest");
}

rt::Window* window(std::string_view caption) {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == caption) return w;
    return nullptr;
}

void key(rt::Window& w, int k) {
    rt::face::listKey(w.id(), kList, k);
    settle();
}

void PageThroughAMillion(benchmark::State& state) {
    static const bool filled = (fillGoods(), true);
    (void)filled;
    rt::HeadlessFace face;
    rt::setWindowFace(&face);
    rt::start([] { core::callProcedure<GoodsList>(0); });
    settle();
    rt::Window* list = window("Товары"_cp);
    if (!list) throw std::runtime_error("the list did not open");
    if (state.range(0) == 2) {
        rt::face::report(list->id(), rt::Ev::TabChanging, kSheet, 2);
        settle();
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
    settle();
    rt::setWindowFace(nullptr);
    state.SetLabel(std::string(state.range(0) == 2 ? "by code" : "by name") + ", " + std::to_string(rows) +
                   " rows a page, last row down: code " + last);
    state.counters["pages"] = benchmark::Counter(60, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(PageThroughAMillion)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
