// A full waybill of 1,000 lines: made line by line into page files as the document run makes
// it (one line per step, so other windows go on between steps), then written to PDF; beside
// it the same texts drawn straight into a PDF with QPainter. Prints pages per second of both
// and the longest single step (what another window would wait at most).
#include "bench/bench_support.h"
#include "bench/gui_app.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "platform/report/print_sink.h"
#include "platform/store/transaction.h"
#include "printing/documents/waybill_document.h"

#include <benchmark/benchmark.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using core::HN;
using core::NData;
using core::STV;

constexpr rt::Long kLines = 1000;

// Fills the data files on the first call and returns the same folder afterwards. It also moves the
// process into that folder, so relative paths used later in the run resolve there.
const bench::TempFolder& fillFiles() {
    static const bench::TempFolder folder("waybill_document_bench_XXXXXX");
    static bool filled = false;
    if (filled) return folder;
    filled = true;
    const std::filesystem::path& dir = folder.path;
    std::filesystem::current_path(dir);
    const auto in = [&](const char* name) { return (dir / name).string(); };
    // The paths are set before the first open, so the shared file objects open these files and not
    // others.
    core::Stv_file = in("Stv.tps");
    core::HN_file = in("HN.tps");
    core::NData_file = in("NData.tps");
    core::Cli_file = in("Cli.tps");
    core::STP_File = in("Stp.tps");
    core::DBPassword = "";
    // Opening and closing each one first leaves all five files in place. STP gets no records; the
    // other four are filled below.
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&STV, &HN, &NData, &core::CLI, &core::STP}) {
        f->open(rt::FileBase::kReadWriteDenyNone, true);
        f->close();
    }
    // Declared before tx, so that on leaving the function the transaction is destroyed first,
    // while the files are still in use.
    core::FileUse use{STV, NData, HN, core::CLI};
    rt::store::Transaction tx({&STV, &NData, &HN, &core::CLI}, {.timeout = std::chrono::milliseconds(5000)});
    core::CLI.clear();
    core::CLI->ID = 100;
    core::CLI->Name = "Buyer";
    core::CLI.add();
    HN.clear();
    HN->ID = 1;
    HN->No = 1;
    HN->From = 1;
    // The numbers tie the records together: the buyer is client 100, and every line below carries
    // this header's ID 1 in ID_HN.
    HN->To_ = 100;
    HN.add();
    for (rt::Long i = 1; i <= kLines; ++i) {
        STV.clear();
        STV->ID = i;
        STV->Name = bench::goodsName(i);
        STV->Ed_R = "pcs";
        STV->NDS = i % 3 == 0 ? 10 : 20;
        if (STV.add() != 0) throw std::runtime_error("goods not added");
        NData.clear();
        NData->ID = i;
        NData->ID_HN = 1;
        NData->ID_Tov = i;
        NData->Kol = i % 7 + 1;
        NData->Price = rt::Decimal::fromMantissa(1000 + i, 2);
        NData->Price_ = NData->Price;
        if (NData.add() != 0) throw std::runtime_error("line not added");
    }
    tx.commit();
    return folder;
}

void FullWaybillOf1000Lines(benchmark::State& state) {
    bench::ensureGuiApp();
    const std::filesystem::path pdf = fillFiles().path / "waybill.pdf";
    double pagesSeconds = 0, pdfSeconds = 0, longestStep = 0;
    int pages = 0;
    for (auto _ : state) {
        core::FileUse use{HN};
        // The header record is read before the document is made and stays current in HN during the
        // run.
        HN->ID = 1;
        HN.get("BY_ID");
        printing::WaybillDocument d(printing::Form::Nakl);
        d.start();
        printing::BuiltInRun run(d.layout());
        const auto t0 = Clock::now();
        run.open();
        d.header(run);
        for (;;) {
            const auto s0 = Clock::now();
            // One call is one step, and the last call, which prints nothing and ends the loop, is
            // timed too. Opening, header and closing count towards the pages time but not towards
            // the longest step.
            const bool more = d.line(run) == printing::WaybillDocument::Step::Printed;
            longestStep = std::max(longestStep, std::chrono::duration<double>(Clock::now() - s0).count());
            if (!more) break;
        }
        d.closing(run);
        run.report().endPage();
        const auto t1 = Clock::now();
        rt::printPagesToPdf(run.pages().entries(), pdf.string());
        const auto t2 = Clock::now();
        // The pages are counted before the report is closed below.
        pages = static_cast<int>(run.pages().entries().size());
        run.report().close();
        pagesSeconds = std::chrono::duration<double>(t1 - t0).count();
        pdfSeconds = std::chrono::duration<double>(t2 - t1).count();
    }
    // Pages and seconds are those of the last iteration, while the longest step is the maximum
    // over all of them; with the single iteration set at registration they describe the same run.
    state.counters["pages"] = pages;
    state.counters["to pages pages/s"] = pages / pagesSeconds;
    state.counters["to pdf pages/s"] = pages / pdfSeconds;
    state.counters["longest step ms"] = longestStep * 1000;
}

// The same lines drawn straight into a PDF: 27 a page, ten texts a line and the rules.
void PlainPainterOf1000Lines(benchmark::State& state) {
    bench::ensureGuiApp();
    const std::filesystem::path pdf = fillFiles().path / "plain.pdf";
    int pages = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QPdfWriter w(QString::fromStdString(pdf.string()));
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageOrientation(QPageLayout::Landscape);
        w.setResolution(1200);
        QPainter p(&w);
        p.setFont(QFont("Arial", 10));
        // Printer dots in a millimetre, about 47.2 at 1200 dpi, so positions below can be written
        // in millimetres.
        const double mm = 1200 / 25.4;
        pages = 1;
        int onPage = 0;
        for (rt::Long i = 1; i <= kLines; ++i) {
            // The page is turned only when another line is waiting, so no blank page is left at
            // the end: 37 pages hold 999 lines and the last one goes on page 38.
            if (onPage == 27) {
                w.newPage();
                ++pages;
                onPage = 0;
            }
            // onPage is raised inside the expression, so the first line stands at 27 mm and the
            // 27th at 131 mm. Columns are 27 mm apart from 9 mm, ending where the rule does, at
            // 279 mm.
            const double y = (23 + 4 * ++onPage) * mm;
            for (int c = 0; c < 10; ++c)
                p.drawText(QPointF((9 + c * 27) * mm, y), QString::fromStdString(bench::goodsName(i + c)).left(12));
            p.drawLine(QPointF(9 * mm, y + mm), QPointF(279 * mm, y + mm));
        }
        // Ending the painter completes the PDF, so this has to come before the clock is read.
        p.end();
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["pages"] = pages;
    state.counters["pdf pages/s"] = pages / seconds;
}

}  // namespace

BENCHMARK(FullWaybillOf1000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PlainPainterOf1000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);
