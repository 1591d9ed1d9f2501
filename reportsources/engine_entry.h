#pragma once
// Where a data source hands its report to the report builder's engine and designer.
//
// A source may end a run from inside nextRecord or restoreCurrent by throwing RunAbandoned
// (a look-up that cannot read its record): the run lets it pass, its data closed and its
// pages discarded unprinted.
//
// The designer stands above the sources: it puts itself in with setDesigner at program start
// (designer/register_designer.h); until then designReport shows standard message 6.

#include <functional>
#include <string_view>

#include "platform/report/page_list.h"
#include "reportengine/file/report_document.h"
#include "reportengine/print/print_choices.h"
#include "reportengine/run/run_options.h"
#include "reportengine/source/report_data_source.h"

namespace reportsources {

struct RunAbandoned {};

namespace engine {

// What a run is given besides the source and the report. The program's defaults: the
// progress window, the printer's scale, the builder's print dialog.
struct RunSetup {
    reportengine::RunOptions options;  // searchPath is the document's folder
    // The print dialog before a run without preview: 1 OK, 0 cancelled.
    std::function<rt::Long(reportengine::PrintChoices&, std::string_view reportName)> printDialog;
};

// The run of the report over the source: with source.PRINTPREVIEWFLAG 0 the print dialog
// first (nothing runs when it is cancelled), and after the run the chosen pages printed with
// the chosen options; the run's RESPONSE, 1 completed, 2 cancelled or stopped.
long runReport(reportengine::ReportDataSource& source, const reportengine::ReportDocument& doc);
long runReportWith(reportengine::ReportDataSource& source, const reportengine::ReportDocument& doc, RunSetup setup);

// The designer over the report, its dictionary tree led by the data source's dictionary
// string (reportsources/dictionary); 1 when it was saved, else 2. Nothing opens (a beep, 2)
// while a designer runs.
long designReport(reportengine::ReportDocument& doc, std::string_view dictionary = {});

// The designer's window: false when a designer runs already. Empty: none built in.
using DesignerWindow = std::function<bool(reportengine::ReportDocument&, std::string_view dictionary)>;
void setDesigner(DesignerWindow window);

// After a run with PRINTPREVIEWFLAG 1: the word-processor export when asked (ExportWord on and
// a source that exports), the preview, and the print dialog when the user chose to print there.
void previewReport(reportengine::ReportDataSource& source, const rt::PageList& pages, bool landscape,
                   bool exportWord);

}  // namespace engine
}  // namespace reportsources
