#pragma once
// The order in which a run calls its data source, one record read ahead:
//
//   first():  openData, nextRecord; with a record, saveRecord.
//   each step:
//     fetch():  restoreCurrent, nextRecord; at the end restoreCurrent again. The buffers now
//               hold the record just read (the last one at the end): group breaks are
//               decided here.
//     settle(): saveRecord, restorePrevious. The buffers hold the record this step prints,
//               the one read a step earlier; footers see the last record of their group.
//   close():  closeData, once the data has ended.
//
// A read error other than the end is told with message 35 and the report type, and ends the
// data as the end would.

#include <string>
#include <string_view>

#include "platform/numeric/types.h"
#include "reportengine/source/report_data_source.h"

namespace reportengine {

class RecordSteps {
public:
    RecordSteps(ReportDataSource& source, std::string_view reportType);

    // False when there is no first record (nothing is saved then).
    bool first(std::string_view order, std::string_view filter);
    // True when a record was read; false at the end of the data.
    bool fetch();
    void settle();
    void close();

    bool ended() const { return ended_; }
    rt::ULong RECORDCOUNTER() const { return records_; }
    // Records read of those expected, 0 to 100 (0 when none are expected).
    int percent() const;

private:
    bool read();

    ReportDataSource& source_;
    std::string reportType_;
    rt::ULong records_ = 0;
    bool ended_ = false;
};

}  // namespace reportengine
