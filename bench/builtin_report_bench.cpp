// The stock balance report over 100,000 goods and the sales report over 100,000 waybill lines
// under the headless face: "Начать" pressed, the pages made into page files (to the page
// choice), then "Все" and the pages written to PDF. Prints the pages, the records per second
// to the page files and the pages per second to PDF. Beside the sales report, a custom report
// of the goods-movements source over the same lines (the period's sales, a line a record),
// from its start to its last page file (the building of its temporary file included, the PDF
// not), with its lines per second and its ratio to the built-in report's (goal: at least 1). With the preview on: from "Начать" of the
// stock report to its first preview page drawn at the size of its page cell (the goal is under
// two seconds), the median of several runs.
#include "bench/bench_support.h"
#include "bench/gui_app.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/procedure.h"
#include "core/params/parameter_globals.h"
#include "core/preview_reports.h"
#include "core/service_globals.h"
#include "platform/datetime/date.h"
#include "platform/report/print_sink.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "platform/window/headless_face.h"
#include "platform/window/window_internal.h"
#include "printing/page_choice.h"
#include "printing/preview.h"
#include "printing/reports/goods_turnover_report.h"
#include "printing/reports/stock_report.h"
#include "reportengine/file/report_file.h"
#include "reportengine/model/builder_texts.h"
#include "reportsources/engine_entry.h"
#include "reportsources/sources/goods_movements_source.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace rt::literals;
using Clock = std::chrono::steady_clock;
using core::STV;

constexpr rt::Long kGoods = 100'000;
constexpr rt::Long kLines = 100'000, kWaybills = 1'000, kSoldGoods = 20'000;

// The goods with stock at every warehouse, fifty types, in a fresh folder.
void fillFiles() {
    static const bench::TempFolder folder("builtin_report_bench_XXXXXX");
    const std::filesystem::path& dir = folder.path;
    std::filesystem::current_path(dir);
    const auto in = [&](const char* name) { return (dir / name).string(); };
    core::Stv_file = in("Stv.tps");
    core::HN_file = in("HN.tps");
    core::NData_file = in("NData.tps");
    core::DBPassword = "";
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&STV, &core::HN, &core::NData, &core::SEL, &core::TTV}) {
        f->open(rt::FileBase::kReadWriteDenyNone, true);
        f->close();
    }
    core::FileUse use{STV};
    for (rt::Long i = 1; i <= kGoods;) {
        rt::store::Transaction tx({&STV}, {.timeout = std::chrono::milliseconds(5000)});
        for (int j = 0; j < 10000 && i <= kGoods; ++j, ++i) {
            STV.clear();
            STV->ID = i;
            STV->ID_TTV = std::to_string(i % 50);
            STV->Name = bench::goodsName(i);
            STV->Ed_R = "pcs";
            STV->Ost[9] = (i % 97) + 1;
            STV->Price_U = i % 1000;
            if (STV.add() != 0) throw std::runtime_error("goods not added");
        }
        tx.commit();
    }
    // Sales to clients 100..199 from warehouse 1, dated today, each line of a sold goods item.
    core::FileUse lines{core::HN, core::NData};
    {
        rt::store::Transaction tx({&core::HN}, {.timeout = std::chrono::milliseconds(5000)});
        for (rt::Long i = 1; i <= kWaybills; ++i) {
            core::HN.clear();
            core::HN->ID = i;
            core::HN->No = i;
            core::HN->From = 1;
            core::HN->To_ = 100 + i % 100;
            core::HN->Pay_Type = 2;
            core::HN->Date_N = rt::today();
            if (core::HN.add() != 0) throw std::runtime_error("waybill not added");
        }
        tx.commit();
    }
    for (rt::Long i = 1; i <= kLines;) {
        rt::store::Transaction tx({&core::NData}, {.timeout = std::chrono::milliseconds(5000)});
        for (int j = 0; j < 10000 && i <= kLines; ++j, ++i) {
            core::NData.clear();
            core::NData->ID = i;
            core::NData->ID_HN = 1 + i % kWaybills;
            core::NData->ID_Tov = 1 + (i * 7) % kSoldGoods;
            core::NData->Kol = 1 + i % 5;
            core::NData->Price = 10 + i % 90;
            if (core::NData.add() != 0) throw std::runtime_error("line not added");
        }
        tx.commit();
    }
}

void ensureFiles() {
    static const bool filled = (fillFiles(), true);
    (void)filled;
}

// Writes the pages to PDF and keeps the time it took.
class PdfSink : public rt::PrintSink {
public:
    bool print(const std::vector<std::string>& pages, const rt::PrinterOptions&, const std::string&) override {
        const auto t0 = Clock::now();
        const bool ok = rt::printPagesToPdf(pages, pdf);
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        count = static_cast<int>(pages.size());
        return ok;
    }
    std::string pdf;
    double seconds = 0;
    int count = 0;
};

// A run over the filled files under the headless face, with the preview on or off and the
// printed pages going to `pdf` in the files' folder.
struct ReportBench {
    ReportBench(rt::Long preview, const char* pdf) {
        bench::ensureGuiApp();
        ensureFiles();
        core::PreviewReports = preview;
        rt::setWindowFace(&face);
        sink.pdf = (std::filesystem::current_path() / pdf).string();
    }
    ~ReportBench() { rt::setWindowFace(nullptr); }
    rt::HeadlessFace face;
    PdfSink sink;
};

// Starts a report procedure through the face and gives its parameter window.
template <class Call>
rt::Window* openReport(Call call, std::string_view caption) {
    rt::start(call);
    bench::settle();
    rt::Window* w = bench::openWindow(caption);
    if (!w) throw std::runtime_error("the report did not open");
    return w;
}

// Chooses every page in the page choice that ends a run without the preview.
void printEveryPage() {
    rt::Window* choice = bench::openWindow("Печатать страницы"_cp);
    if (!choice) throw std::runtime_error("no page choice");
    rt::face::report(choice->id(), rt::Ev::Accepted, printing::page_choice::kAll);
    bench::settle(std::chrono::seconds(600));
}

void StockReportOf100000Goods(benchmark::State& state) {
    ReportBench run(0, "stock.pdf");
    PdfSink& sink = run.sink;
    double pagesSeconds = 0;
    for (auto _ : state) {
        rt::Window* w = openReport([&sink] { core::callProcedure<printing::reports::StockReport>(0, &sink); },
                                   "Отчет по остаткам"_cp);
        const auto t0 = Clock::now();
        rt::face::report(w->id(), rt::Ev::Accepted, printing::reports::StockReport::kStart);
        bench::settle(std::chrono::seconds(600));
        pagesSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        printEveryPage();
        rt::face::report(w->id(), rt::Ev::Accepted, printing::reports::StockReport::kCancel);
        bench::settle();
    }
    state.counters["pages"] = sink.count;
    state.counters["to pages s"] = pagesSeconds;
    state.counters["goods/s"] = kGoods / pagesSeconds;
    state.counters["pdf pages/s"] = sink.count / sink.seconds;
}

// "Начать" with the preview on, to the first page drawn into a QImage of its cell's size as the
// face would draw it; then "Вы&ход", which prints nothing.
void StockReportToFirstPreviewPage(benchmark::State& state) {
    ReportBench run(1, "unused.pdf");
    PdfSink& sink = run.sink;
    std::vector<double> times;
    double pages = 0;
    for (auto _ : state) {
        rt::Window* w = openReport([&sink] { core::callProcedure<printing::reports::StockReport>(0, &sink); },
                                   "Отчет по остаткам"_cp);
        const auto t0 = Clock::now();
        rt::face::report(w->id(), rt::Ev::Accepted, printing::reports::StockReport::kStart);
        rt::Window* preview = nullptr;
        while (!(preview = bench::openWindow("Просмотр документа перед печатью"_cp)) ||
               !preview->find(printing::preview::kCell) || preview->at(printing::preview::kCell).icon.empty()) {
            if (Clock::now() - t0 > std::chrono::seconds(600)) throw std::runtime_error("no preview");
            rt::yield();
        }
        const rt::Control& cell = preview->at(printing::preview::kCell);
        const QImage image = bench::drawnCell(cell);
        benchmark::DoNotOptimize(image.bits());
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
        pages = preview->at(printing::preview::kPage).high.toDouble();
        rt::face::report(preview->id(), rt::Ev::Accepted, printing::preview::kExit);
        bench::settle(std::chrono::seconds(600));
        rt::face::report(w->id(), rt::Ev::Accepted, printing::reports::StockReport::kCancel);
        bench::settle();
    }
    core::PreviewReports = 0;
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["pages"] = pages;
    state.counters["median s"] = median;
    double load[1] = {0};
    ::getloadavg(load, 1);
    std::printf("stock report to its first preview page: median %.3f s of %zu runs, load %.1f (goal under 2 s)\n",
                median, times.size(), load[0]);
}

double builtInLinesPerSecond = 0;

void SalesReportOf100000Lines(benchmark::State& state) {
    using printing::reports::Flow;
    using printing::reports::GoodsTurnoverReport;
    ReportBench run(0, "sales.pdf");
    PdfSink& sink = run.sink;
    const auto& c = GoodsTurnoverReport::controlsOf(Flow::Sales);
    double pagesSeconds = 0;
    for (auto _ : state) {
        rt::Window* w = openReport([&sink] { core::callProcedure<GoodsTurnoverReport>(0, Flow::Sales, &sink); },
                                   "Отчет по продажам"_cp);
        rt::face::report(w->id(), rt::Ev::Accepted, c.kind, c.all);
        bench::settle();
        const auto t0 = Clock::now();
        rt::face::report(w->id(), rt::Ev::Accepted, c.run);
        bench::settle(std::chrono::seconds(600));
        pagesSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        printEveryPage();
        rt::face::report(w->id(), rt::Ev::Accepted, c.exit);
        bench::settle();
    }
    state.counters["pages"] = sink.count;
    state.counters["to pages s"] = pagesSeconds;
    state.counters["lines/s"] = kLines / pagesSeconds;
    state.counters["pdf pages/s"] = sink.count / sink.seconds;
    builtInLinesPerSecond = kLines / pagesSeconds;
}

// The goods-movements source with the parameter window's choices given: every sale up to today.
class SalesMovements : public reportsources::GoodsMovementsSource {
public:
    using GoodsMovementsSource::GoodsMovementsSource;

private:
    bool askChoices() override {
        choices = {};
        choices.endDate = rt::today(), choices.kind = 2, choices.payState = 1, choices.payMask = 255;
        return true;
    }
};

// The custom report: a title, a line a record with its goods, quantity and price, the count.
void writeMovementsReport() {
    using namespace reportengine;
    Report r = newReport(1);
    r.REPORTTYPE = "TVK:CheckND";
    r.REPORTNAME = "Продажи за период"_cp;
    const auto band = [](BandType type, std::string contents) {
        ReportBand b;
        b.BANDTYPE = type;
        b.WIDTH = 420;
        b.HEIGHT = 10;
        ReportFrame f;
        f.WIDTH = 300;
        f.HEIGHT = 10;
        f.TOPBORDER = f.BOTTOMBORDER = f.LEFTBORDER = f.RIGHTBORDER = 0;
        f.ALIGNMENTH = 1;
        f.CONTENTS = std::move(contents);
        b.frames.push_back(f);
        return b;
    };
    r.bands = {band(BandType::PageHeader, "='Продажи за период'"_cp.data()),
               band(BandType::Detail, "=ND:ID & ' ' & CLIP(STV:Name) & ' ' & ND:Kol & ' x ' & ND:Price"),
               band(BandType::ReportFooter, "='Строк: ' & Record_Counter"_cp.data())};
    std::filesystem::create_directories("Reports");
    if (!writeReportFile("Reports\\movements.rpt", r, {}, true)) throw std::runtime_error("report not written");
}

void GoodsMovementsReportOf100000Lines(benchmark::State& state) {
    ReportBench run(0, "movements.pdf");
    PdfSink& sink = run.sink;
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&core::CLI, &core::STP}) {
        f->open(rt::FileBase::kReadWriteDenyNone, true);
        f->close();
    }
    writeMovementsReport();
    std::filesystem::create_directories("tmp");
    core::TempDir = "tmp\\";
    reportsources::SourceFace face = reportsources::boxedFace();
    face.run = [&sink](reportengine::ReportDataSource& src, const reportengine::ReportDocument& doc) {
        reportsources::engine::RunSetup setup;
        setup.options.window = false;
        setup.options.sink = &sink;
        setup.printDialog = [](reportengine::PrintChoices& c, std::string_view) {
            c.PAGESOPTION = reportengine::NlsText(reportengine::Nls::PrintAllPages);
            c.PAGERANGES = {{1, 0}};
            return rt::Long(1);
        };
        return reportsources::engine::runReportWith(src, doc, setup);
    };
    double pagesSeconds = 0;
    long response = 0;
    for (auto _ : state) {
        core::ReportFolder = "Reports";
        core::ReportFileName = "movements.rpt";
        core::ReportDesignMode = 0;
        sink.seconds = 0;
        const auto t0 = Clock::now();
        rt::start([&] { response = SalesMovements(face).start(); });
        bench::settle(std::chrono::seconds(600));
        pagesSeconds = std::chrono::duration<double>(Clock::now() - t0).count() - sink.seconds;
    }
    if (response != 1) state.SkipWithError("the report did not print");
    state.counters["pages"] = sink.count;
    state.counters["to pages s"] = pagesSeconds;
    state.counters["lines/s"] = kLines / pagesSeconds;
    state.counters["pdf pages/s"] = sink.count / sink.seconds;
    double load[1] = {0};
    ::getloadavg(load, 1);
    std::printf("goods movements: %d pages, %.0f lines/s; built-in sales report %.0f lines/s; ratio %.2f (load %.1f)\n",
                sink.count, kLines / pagesSeconds, builtInLinesPerSecond,
                builtInLinesPerSecond > 0 ? kLines / pagesSeconds / builtInLinesPerSecond : 0.0, load[0]);
}

}  // namespace

BENCHMARK(SalesReportOf100000Lines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GoodsMovementsReportOf100000Lines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StockReportOf100000Goods)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StockReportToFirstPreviewPage)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
