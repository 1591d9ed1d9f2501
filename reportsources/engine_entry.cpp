#include "reportsources/engine_entry.h"

#include "core/names/messages.h"
#include "core/standard_message.h"
#include "printing/preview.h"
#include "reportengine/source/record_steps.h"

namespace reportsources::engine {

long runReport(reportengine::ReportDataSource& source, const reportengine::ReportDocument& doc) {
    reportengine::RecordSteps steps(source, doc.report.REPORTTYPE.clip());
    if (steps.first({}, doc.report.FILTER.clip())) {
        while (steps.fetch()) steps.settle();
        steps.settle();
    }
    steps.close();
    return 1;
}

long designReport(reportengine::ReportDocument&) {
    core::StandardMessage(core::Msg::NotBuilt);
    return 2;
}

void previewReport(reportengine::ReportDataSource&, const rt::PageList& pages, bool, bool) {
    printing::View_Report(pages);
}

}  // namespace reportsources::engine
