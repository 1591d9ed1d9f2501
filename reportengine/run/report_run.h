#pragma once
// The run of a report as a user starts it: the progress window ("Сортировка данных" while the
// data opens, then "Обработка данных"), the report's name, a bar, the page and record line
// and a Stop button; the records are handled in time slices between the window's events (at
// least 25 records a slice, and as many more as fit in its time), so other windows stay
// alive and a long report is not held to a rate. Stop ends the run after the slice and
// discards its pages. A completed run puts the page count in, then previews its pages
// through the data source (PRINTPREVIEWFLAG 1) or prints them all at once.
//
//   reportengine::RunOptions o;                           // the printer's scale by default
//   RunResult r = reportengine::run(report, source, o);   // r.RESPONSE: 1 completed
//
// Without the window (options.window false) the records are handled straight through.

#include "reportengine/model/report_model.h"
#include "reportengine/run/run_options.h"
#include "reportengine/source/report_data_source.h"

namespace reportengine {

inline constexpr int kRecordsPerSlice = 25;

RunResult run(const Report& report, ReportDataSource& source, RunOptions options = {});

namespace progress_window {
inline constexpr int kName = 1;
inline constexpr int kBar = 2;
inline constexpr int kText = 3;
inline constexpr int kStop = 4;
}  // namespace progress_window

}  // namespace reportengine
