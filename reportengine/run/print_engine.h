#pragma once
// The print engine: a loaded report run over its data source into pages.
//
//   PrintEngine e(report, source, options);
//   if (e.start())                   // nothing to print: false
//       while (e.step()) {}          // one record a step; false once the run has ended
//   RunResult r = e.finish();        // the page count put in, preview or print, pages gone
//
// start binds the built-in names (Report_Title, Record_Counter, Page_Counter, Total_Of_Pages
// and their Russian names) and the report's variables in a scope of its own, steps the
// variables of the report's start, opens the data in the order of the Group Break
// expressions and reads the first record. Each step reads one record ahead to find the group
// break, prints the report headers (first step), the group headers from the broken level
// inwards, the details, and at a break the footers from the innermost level out to the
// broken one; the totals are stepped and cleared at their levels (run_totals.h). At the end
// of the data the report's totals, every footer, the report footers and the last page.
// While the run goes on, Total_Of_Pages reads "#??#"; finish writes the page count into
// every page in its place.
//
// The report and the data source must outlive the engine. It must end on the thread that
// made it, before any bind scope opened before it.
// Expressions see only the names bound (the data source's fields, bound before the run, the
// variables and the built-ins) and the evaluator's own pure functions.

#include <memory>
#include <string>

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"
#include "reportengine/model/report_model.h"
#include "reportengine/run/run_options.h"
#include "reportengine/source/report_data_source.h"

namespace reportengine {

class PrintEngine {
public:
    PrintEngine(const Report& report, ReportDataSource& source, RunOptions options);
    ~PrintEngine();
    PrintEngine(const PrintEngine&) = delete;
    PrintEngine& operator=(const PrintEngine&) = delete;

    // Preparation and the first record; false when the run ends here (no record, stopped).
    bool start();
    // One record; false when the run has ended (completed, stopped or cancelled).
    bool step();
    // The Stop button: the run ends with its pages discarded.
    void cancel();
    // Completed: the page count put in; then preview (PRINTPREVIEWFLAG 1) or print, and the
    // pages deleted. Otherwise the pages are deleted unprinted.
    RunResult finish();

    bool ended() const;
    // The pages made so far (until finish).
    const rt::PageList& pages() const;
    rt::ULong RECORDCOUNTER() const;
    rt::Long PAGECOUNTER() const;
    int percent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace reportengine
