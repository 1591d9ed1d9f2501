#pragma once
// What a data source does with its report file before it runs or designs it: the file is
// read whole and is of the source's own type, or the report does not go on. A blank file
// name is a new report of the source's type, not read.

#include <string_view>

#include "reportengine/file/report_document.h"

namespace reportengine {

enum class LoadForRun {
    Ready,
    NotRead,    // missing, locked, damaged or read only in part: its message was told
    OtherType,  // a report of another data source: the source tells its own message
};

LoadForRun loadReportForRun(ReportDocument& doc, std::string_view sourceType, const FileMessages& messages,
                            rt::Byte metricUnits);

}  // namespace reportengine
