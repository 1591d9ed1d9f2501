#pragma once
// Where a data source hands its report to the report builder's engine and designer. Until
// they are linked here, the run only reads the records through the source in the engine's
// order (reportengine/source/record_steps.h) and makes no pages, and the designer shows
// standard message 6.
//
// A source may end a run from inside nextRecord or restoreCurrent by throwing RunAbandoned
// (a look-up that cannot read its record): the run lets it pass, discarding its pages.

#include "platform/report/page_list.h"
#include "reportengine/file/report_document.h"
#include "reportengine/source/report_data_source.h"

namespace reportsources {

struct RunAbandoned {};

namespace engine {

// The run of the report over the source: with source.PRINTPREVIEWFLAG 0 the print dialog
// first (nothing runs when it is cancelled); the run's RESPONSE, 1 completed, 2 cancelled or
// stopped.
long runReport(reportengine::ReportDataSource& source, const reportengine::ReportDocument& doc);

// The designer over the report; 1 when it was saved or its layout printed, else 2.
long designReport(reportengine::ReportDocument& doc);

// After a run with PRINTPREVIEWFLAG 1: the word-processor export when asked (ExportWord on and
// a source that exports), the preview, and the print dialog when the user chose to print there.
void previewReport(reportengine::ReportDataSource& source, const rt::PageList& pages, bool landscape,
                   bool exportWord);

}  // namespace engine
}  // namespace reportsources
