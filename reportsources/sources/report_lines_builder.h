#pragma once
// Fills the temporary file of a goods-movements report with the waybill lines that fit the
// choices, in one transaction (the file locked for it): the goods in the order of their type
// (only the current selection's when asked), each goods' lines, each line with its header
// (each header read once a build, as a report's walk keeps its joined records).
// The file is emptied first; a failure rolls everything back. The files STV, NData, HN and
// SEL must be open; other stations may write them meanwhile. Their reads share one read
// transaction a time slice (at least 25 records, then up to 40 ms), after which it lets other
// program threads run (which ends the reads); it tells the progress (0 to 100, by goods
// records) as it goes.

#include <functional>
#include <string>

#include "core/data/records/report_lines.h"
#include "reportsources/sources/movement_rule.h"

namespace reportsources {

struct BuildOutcome {
    int code = 0;              // 0, or the store's error
    std::string errorText;     // its text
    std::string file;          // the file in error
    long lines = 0;            // records written
};

BuildOutcome buildReportLines(rt::FileRef<core::ReportLine>& out, const MovementChoices& choices,
                              const std::function<void(int percent)>& progress = {});

// The progress of done of total, 0 to 100 (0 when there is nothing to do).
int progressPercent(long done, long total);

}  // namespace reportsources
