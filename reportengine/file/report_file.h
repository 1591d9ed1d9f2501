#pragma once
// Reading and writing a report file, each in one go: the tables are opened, used and closed
// by the same call (report_tables.h tells what opening may say).
//
// readReportFile reads the properties row, the bands and frames of page 1 and the variables
// (report_rows.h). A read error stops the reading with message 26; what was read so far is
// given back, marked as read in part.
//
// writeReport replaces the report's rows in one transaction (waiting up to a second for other
// writers): the properties row, the bands and frames of page 1, every variable; with asNew
// the missing tables are created first and all four are emptied inside the same transaction.
// Given the stamp of the file as it was read, the write first checks, inside the transaction,
// that the file still holds those rows, and otherwise writes nothing and says so (another
// station saved the report meanwhile). Any failure rolls everything back, so the file keeps
// the report it held, and tells message 34. A report with frames past its 255th band is
// refused before anything is opened: the file could not keep those frames.

#include <optional>
#include <string>
#include <string_view>

#include "reportengine/file/file_messages.h"
#include "reportengine/file/report_rows.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

enum class ReadStatus {
    Whole,   // every row read
    Partly,  // a read error stopped the reading (message 26 told)
    Failed,  // the file did not open (its message told); the report is a new one
};

struct ReadOutcome {
    Report report;
    ReadStatus status = ReadStatus::Failed;
    SkippedRows skipped;  // rows read but left out (bands or frames out of range)
    std::string stamp;    // rowsImage of what was read
};

ReadOutcome readReportFile(std::string_view fileName, const FileMessages& messages, rt::Byte metricUnits);

// The properties row alone, read without a message (the report managers' list); nullopt when
// the file does not open as a report file or holds no row.
std::optional<PropertiesRow> readReportProperties(std::string_view fileName);

enum class WriteOutcome { Written, Failed, ChangedElsewhere };

struct WriteOptions {
    bool asNew = false;
    const std::string* unchangedSince = nullptr;  // the stamp of the file as read
};

WriteOutcome writeReport(std::string_view fileName, const Report& report, const FileMessages& messages,
                         const WriteOptions& options = {});

inline bool writeReportFile(std::string_view fileName, const Report& report, const FileMessages& messages,
                            bool asNew = false) {
    return writeReport(fileName, report, messages, {.asNew = asNew}) == WriteOutcome::Written;
}

}  // namespace reportengine
