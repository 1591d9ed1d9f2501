// The preview: from calling it on a finished report of 200 pages to its first page drawn at
// the size of its page cell (the headless face opens the window, one renderPageFile draws the
// page into a QImage). The goal is under half a second.
#include "bench/gui_app.h"
#include "platform/report/report_run.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/headless_face.h"
#include "platform/window/window.h"
#include "printing/preview.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace rt::literals;
// Measures how soon a preview shows its first page. The report is built once, before timing; each
// iteration then starts the preview on a program thread, yields until its window has the page
// cell, draws that cell and stops the clock. The preview is closed and its thread gone before the
// next iteration starts.
constexpr int kPages = 200;
constexpr int kRowsPerPage = 40;

struct Report {
    int no = 0;
    std::string name;
    rt::PageList pages;
    rt::ReportRun run;

    Report() {
        rt::ReportLayout lay;
        // The body is 40 * 6.5 = 260 high, exactly forty detail rows, so the 8,000 rows printed
        // below make 200 pages.
        lay.body = {10, 20, 190, kRowsPerPage * 6.5};
        lay.setPageHeader(10, 10, 190, 8).addText(0, 0, "Остатки товаров на складе"_cp).font =
            rt::ReportFont{"Arial", 12, true};
        rt::ReportBand& band = lay.addDetail(1, 6.5);
        // The field lambdas capture this and read no and name, so a Report must stay where it was
        // constructed while it prints.
        band.addField(0, 0, 12, [this] { return rt::Decimal(no); }, "n_6", rt::Align::Right);
        band.addField(15, 0, 120, [this] { return name; }, "s40");
        band.addField(140, 0, 40, [this] { return rt::Decimal::fromMantissa(no * 137, 2); }, "n12.2",
                      rt::Align::Right);
        band.addLine(0, 6, 190, 6, 0.1);
        run.open(std::move(lay), pages);
        for (no = 1; no <= kPages * kRowsPerPage; ++no) {
            name = std::string("Товар номер "_cp) + std::to_string(no);
            run.printBand(1);
        }
        // No further row follows to start a new page, so the last one is ended explicitly.
        run.endPage();
    }
};

rt::Window* previewWindow() {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == "Просмотр документа перед печатью"_cp) return w;
    return nullptr;
}

void FirstPreviewPage(benchmark::State& state) {
    bench::ensureGuiApp();
    Report report;
    rt::HeadlessFace face;
    rt::setWindowFace(&face);
    double worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rt::start([&report] { printing::View_Report(report.pages); });
        // Stays null until the window is listed; the window can appear before its cell, so the
        // wait tests both.
        rt::Window* w = nullptr;
        while (!(w = previewWindow()) || !w->find(printing::preview::kCell)) rt::yield();
        const rt::Control& cell = w->at(printing::preview::kCell);
        const QImage image = bench::drawnCell(cell);
        benchmark::DoNotOptimize(image.bits());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
        // Closing is untimed, and waiting for the thread to end keeps previewWindow from finding
        // this window in the next iteration.
        rt::face::report(w->id(), rt::Ev::CloseRequest);
        while (rt::threadCount() > 1) rt::yield();
    }
    // The face is a local, so it is detached before it goes out of scope.
    rt::setWindowFace(nullptr);
    std::printf("first preview page of %d: worst %.1f ms (goal under 500 ms)\n", kPages, worst * 1000);
}
BENCHMARK(FirstPreviewPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
