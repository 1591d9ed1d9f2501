// Report output: a 1,000-page report run to page files, the page files drawn to PDF, and the
// same content drawn straight with QPainter to PDF (the ratio of the two is printed).
#include "bench/bench_support.h"
#include "bench/gui_app.h"
#include "platform/report/page_file.h"
#include "platform/report/page_render.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_font.h"
#include "platform/report/report_run.h"
#include "platform/report/units.h"
#include "platform/text/cp1251.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace rt::literals;
// Both PDF benchmarks draw kPages * kRowsPerPage = 40,000 rows, and the per-page rates and times
// below divide by or multiply with kPages, so the page count has to come out exact.
constexpr int kPages = 1000;
constexpr int kRowsPerPage = 40;

// The current row of the price list. The layout's field functions read it when a band is printed,
// so it is refilled before each printBand call.
struct Row {
    int no = 0;
    std::string name;
    rt::Decimal price;
};

// A price list: header, 40 rows of five fields and a rule per page, page-number footer.
rt::ReportLayout listLayout(Row& row) {
    rt::ReportLayout lay;
    // The body is 260 high, exactly forty bands of 6.5, and ends at 280, above the footer at 285.
    // The 40 is written out here, so a change of kRowsPerPage or of the band height has to be
    // matched in it.
    lay.body = {10, 20, 190, 40 * 6.5};
    rt::ReportBand& head = lay.setPageHeader(10, 10, 190, 8);
    head.addText(0, 0, "Прайс-лист"_cp).font = rt::ReportFont{"Arial", 12, true};
    head.addPageNumber(150, 0, 40, "n5", rt::Align::Right);
    rt::ReportBand& foot = lay.setPageFooter(10, 285, 190, 6);
    foot.addText(0, 0, "Цены указаны с учётом НДС"_cp).font = rt::ReportFont{"Arial", 8, false, true};
    rt::ReportBand& band = lay.addDetail(1, 6.5);
    // The field functions hold a reference to row, not a copy, so row must outlive every printBand
    // call on a run opened with this layout.
    band.addField(0, 0, 12, [&row] { return rt::Decimal(row.no); }, "n_6", rt::Align::Right);
    band.addField(15, 0, 100, [&row] { return row.name; }, "s40");
    band.addField(120, 0, 22, [&row] { return row.price; }, "n12.2", rt::Align::Right);
    band.addField(145, 0, 22, [&row] { return row.price * 2; }, "n12.2", rt::Align::Right);
    band.addText(170, 0, "шт"_cp);
    band.addLine(0, 6, 190, 6, 0.1);
    return lay;
}

// Row is local to this function, so no further band may be printed on the run after it returns;
// the callers just read the pages or close the run.
void runReport(rt::ReportRun& run, rt::PageList& pages) {
    Row row;
    run.open(listLayout(row), pages);
    for (int i = 1; i <= kPages * kRowsPerPage; ++i) {
        row.no = i;
        row.name = std::string("Товар номер "_cp) + std::to_string(i);
        // Two decimal places: row 1 costs 1.01 and its doubled column shows 2.02, the same figures
        // the plain drawing gets from (100 + n) / 100.0 and / 50.0.
        row.price = rt::Decimal::fromMantissa(100 + i, 2);
        run.printBand(1);
    }
    // No page is started by hand in the loop; this call finishes the last one, which has no later
    // band to push it out.
    run.endPage();
}

std::string pdfPath(const char* name) {
    // Made on the first call and shared by the later ones until the process exits, so each
    // benchmark needs a file name of its own.
    static bench::TempFolder folder("report_bench_XXXXXX");  // this run's own
    return (folder.path / name).string();
}

void RunToPageFiles(benchmark::State& state) {
    bench::ensureGuiApp();
    for (auto _ : state) {
        rt::PageList pages;
        rt::ReportRun run;
        runReport(run, pages);
        // A layout that breaks pages differently would make the pages/s figure false, since that
        // counts kPages for each iteration.
        if (pages.size() != kPages) state.SkipWithError("wrong page count");
        run.close();
    }
    // The library divides a rate by the CPU time of the whole loop, so the pages of all iterations
    // are summed here: 3 iterations count as 3,000 pages.
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(RunToPageFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first page of a finished report shown at screen size (what the preview does first).
void FirstPageToScreenImage(benchmark::State& state) {
    bench::ensureGuiApp();
    rt::PageList pages;
    rt::ReportRun run;
    runReport(run, pages);
    // The report is made once, outside the timing. 794 by 1122 is A4 at 96 dots per inch, and
    // DoNotOptimize keeps the unused image from being optimized away.
    for (auto _ : state) benchmark::DoNotOptimize(rt::pageFileImage(pages[0], QSize(794, 1122)));
}
BENCHMARK(FirstPageToScreenImage)->Unit(benchmark::kMillisecond);

// Carries the result of PageFilesToPdf to PlainQPainterToPdf, so the former must be registered
// first. It stays 0 when a filter leaves that benchmark out.
double engineSecondsPerPage = 0;

void PageFilesToPdf(benchmark::State& state) {
    bench::ensureGuiApp();
    rt::PageList pages;
    rt::ReportRun run;
    runReport(run, pages);
    const std::string pdf = pdfPath("report_bench_engine.pdf");
    double seconds = 0;
    for (auto _ : state) {
        // Wall time is taken by hand because the ratio needs it inside the program; both PDF
        // benchmarks measure it the same way.
        const auto t0 = std::chrono::steady_clock::now();
        rt::printPagesToPdf(pages.entries(), pdf);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    engineSecondsPerPage = seconds / (double(kPages) * state.iterations());
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    std::filesystem::remove(pdf);
}
BENCHMARK(PageFilesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same text and rules drawn directly, fonts set once, no page files.
void PlainQPainterToPdf(benchmark::State& state) {
    bench::ensureGuiApp();
    const std::string pdf = pdfPath("report_bench_plain.pdf");
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(rt::kDotsPerInch);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the origin is the corner of the paper, which the coordinates below count
        // from.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        const int dpi = writer.logicalDpiY();
        const QFont head = rt::qFontFor(rt::ReportFont{"Arial", 12, true}, dpi);
        const QFont body = rt::qFontFor(rt::ReportFont{"Arial", 10}, dpi);
        const QFont foot = rt::qFontFor(rt::ReportFont{"Arial", 8, false, true}, dpi);
        int n = 0;
        for (int page = 1; page <= kPages; ++page) {
            // The writer begins with a page already open, so a new one is asked for from the
            // second page on.
            if (page > 1) writer.newPage();
            p.setFont(head);
            // Positions are the layout's measures at about 47.24 dots per unit: 10 becomes 472, 20
            // becomes 945 and 6.5 becomes 307. They are fixed numbers and do not follow a change
            // of resolution.
            p.drawText(QPointF(472, 650), QStringLiteral("Прайс-лист"));
            p.drawText(QPointF(8500, 650), QString::number(page));
            p.setFont(body);
            for (int r = 0; r < kRowsPerPage; ++r) {
                ++n;
                // The top of the row; the last one on a page is at 945 + 39 * 307 = 12918. Text is
                // placed by its baseline 150 lower, and the rule 283 lower, which is 6 in the
                // layout.
                const double y = 945 + r * 307.0;
                p.drawText(QPointF(800, y + 150), QString::number(n));
                p.drawText(QPointF(1181, y + 150), QStringLiteral("Товар номер ") + QString::number(n));
                p.drawText(QPointF(6500, y + 150), QString::number((100 + n) / 100.0, 'f', 2));
                p.drawText(QPointF(7500, y + 150), QString::number((100 + n) / 50.0, 'f', 2));
                p.drawText(QPointF(8500, y + 150), QStringLiteral("шт"));
                p.drawLine(QPointF(472, y + 283), QPointF(9449, y + 283));
            }
            p.setFont(foot);
            p.drawText(QPointF(472, 13600), QStringLiteral("Цены указаны с учётом НДС"));
        }
        // Ending the painter completes the PDF, so it must come before the clock is read, or that
        // work would go unmeasured.
        p.end();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double plainSecondsPerPage = seconds / (double(kPages) * state.iterations());
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    // Skipped when the engine's benchmark has not run. A ratio of 2 means that drawing from page
    // files takes twice as long per page.
    if (engineSecondsPerPage > 0) {
        state.counters["engine_time/plain_time"] = engineSecondsPerPage / plainSecondsPerPage;
        std::printf("page files to PDF take %.2f times as long as plain QPainter to PDF\n",
                    engineSecondsPerPage / plainSecondsPerPage);
    }
    std::filesystem::remove(pdf);
}
BENCHMARK(PlainQPainterToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
