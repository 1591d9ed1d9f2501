/*
 * Sorts a document into ready, not read or of another type; on a type mismatch the report just
 * read stays in the document, so callers must go by the result.
 */
#include "reportengine/source/load_for_run.h"

namespace reportengine {

LoadForRun loadReportForRun(ReportDocument& doc, std::string_view sourceType, const FileMessages& messages,
                            rt::Byte metricUnits) {
    if (doc.FILENAME.blank()) {
        doc.report = newReport(metricUnits);
        doc.report.REPORTTYPE = sourceType;
        return LoadForRun::Ready;
    }
    if (readDocument(doc, messages, metricUnits) != ReadStatus::Whole) return LoadForRun::NotRead;
    return doc.report.REPORTTYPE == sourceType ? LoadForRun::Ready : LoadForRun::OtherType;
}

}  // namespace reportengine
