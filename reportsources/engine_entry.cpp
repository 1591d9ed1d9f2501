/*
 * Runs a report over a data source, opens the designer on one and shows the preview of a finished
 * run. Without preview, the print choices are asked for before the run and the pages go to the
 * printer from a callback that the run is given. With preview, previewReport asks for them after
 * the pages were looked at. The name and the choices reach it through a thread-local pointer to
 * the current run, so it must be called on the run's own thread to find them.
 */
#include "reportsources/engine_entry.h"

#include <algorithm>

#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/window/message_box.h"
#include "printing/preview.h"
#include "reportengine/export/word_export.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/print/print_dialog.h"
#include "reportengine/run/report_run.h"

namespace reportsources::engine {

namespace {

// The window is built at the first call, so setDesigner works even when called while other globals
// are still being initialised.
DesignerWindow& designer() {
    static DesignerWindow window;
    return window;
}

// The run on this thread, for the print dialog its preview opens: the report's name and the
// choices the report keeps.
struct CurrentRun {
    std::string name;
    reportengine::PrintChoices choices;
    CurrentRun* outer;
};
thread_local CurrentRun* currentRun = nullptr;

// Makes a run the current one for its lifetime and puts the outer one back afterwards, also when
// RunAbandoned passes through. Runs nested on one thread therefore unwind in reverse order. The
// run must outlive its seat.
struct RunSeat {
    explicit RunSeat(CurrentRun& run) : run_(run) {
        run_.outer = currentRun;
        currentRun = &run_;
    }
    ~RunSeat() { currentRun = run_.outer; }
    CurrentRun& run_;
};

void tellPrintFailed() {
    rt::message(reportengine::NlsText(reportengine::Nls::PrintFailed),
                reportengine::NlsText(reportengine::Nls::PrintDialogCaption), rt::Icon::Stop);
}

}  // namespace

long runReport(reportengine::ReportDataSource& source, const reportengine::ReportDocument& doc) {
    return runReportWith(source, doc, {});
}

long runReportWith(reportengine::ReportDataSource& source, const reportengine::ReportDocument& doc, RunSetup setup) {
    const reportengine::Report& report = doc.report;
    reportengine::RunOptions options = std::move(setup.options);
    // A search path given by the caller wins over the document's.
    if (options.searchPath.empty()) options.searchPath = std::string(doc.SEARCHPATH.clipped());
    CurrentRun run{std::string(report.REPORTNAME.clipped()), {}, nullptr};
    RunSeat seat(run);
    reportengine::PrintChoices& choices = run.choices;
    if (source.PRINTPREVIEWFLAG != 1) {
        // The built-in dialog gets an empty page list, as no page has been made at this point.
        const auto ask = setup.printDialog ? setup.printDialog : [](reportengine::PrintChoices& c, std::string_view name) {
            return reportengine::PrintDialog(c, name, rt::PageList());
        };
        if (ask(choices, report.REPORTNAME.clipped()) != 1) return 2;
        // Copied out now because options is moved into the run below. The callback holds run by
        // reference, which is valid as long as it is called before this function returns.
        rt::PrintSink* sink = options.sink;
        options.print = [&run, sink](const rt::PageList& pages) {
            // A copy, so that the page range filled in here does not overwrite the choices kept
            // for the run. With 70000 pages the range becomes 1 to 65535, the largest number its
            // type holds.
            reportengine::PrintChoices c = run.choices;
            // All pages, chosen while there were none yet: every page the run made.
            if (c.PAGESOPTION.clipped() != reportengine::NlsText(reportengine::Nls::PrintSomePages))
                c.PAGERANGES = {{1, static_cast<std::uint16_t>(std::min<std::size_t>(pages.size(), 0xFFFF))}};
            if (!reportengine::PrintPages(c, pages, run.name, sink)) tellPrintFailed();
        };
    }
    return reportengine::run(report, source, std::move(options)).RESPONSE;
}

void setDesigner(DesignerWindow window) { designer() = std::move(window); }

long designReport(reportengine::ReportDocument& doc, std::string_view dictionary) {
    if (!designer()) {
        core::StandardMessage(core::Msg::NotBuilt);
        return 2;
    }
    // Saving is recognised by the document's stamp: 1 needs a stamp after the designer closes that
    // differs from the one before. A new report starting without a stamp counts as saved once it
    // has one.
    const std::optional<std::string> before = doc.stamp;
    if (!designer()(doc, dictionary)) return 2;
    return doc.stamp && doc.stamp != before ? 1 : 2;
}

void previewReport(reportengine::ReportDataSource&, const rt::PageList& pages, bool landscape, bool exportWord) {
    // Stands in when no run is current on this thread: a blank name and default choices.
    CurrentRun none{{}, {}, nullptr};
    CurrentRun& run = currentRun ? *currentRun : none;
    // The export comes before the preview, so it happens whatever the user then chooses there.
    if (exportWord) reportengine::ExportPagesToWord(pages, landscape ? 1 : 0, 0, run.name);
    if (printing::View_Report(pages) != 1) return;
    reportengine::PrintDialog(run.choices, run.name, pages);
}

}  // namespace reportsources::engine
