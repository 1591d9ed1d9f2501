/*
 * Moves a data source's records so that reading stays one ahead of printing. Reads go through
 * read(), which counts records and marks the end, while first, fetch and settle shift the source's
 * copies around it.
 */
#include "reportengine/source/record_steps.h"

#include <algorithm>

#include "core/names/messages.h"

namespace reportengine {

RecordSteps::RecordSteps(ReportDataSource& source, std::string_view reportType)
    : source_(source), reportType_(reportType) {}

bool RecordSteps::read() {
    const rt::Long code = source_.nextRecord();
    if (code == kFetchRecord) {
        ++records_;
        return true;
    }
    if (code != kFetchEnd) source_.showMessage(core::Msg::ReadFailed, reportType_);
    ended_ = true;
    return false;
}

bool RecordSteps::first(std::string_view order, std::string_view filter) {
    source_.openData(order, filter);
    if (!read()) return false;
    source_.saveRecord();
    return true;
}

bool RecordSteps::fetch() {
    source_.restoreCurrent();
    if (read()) return true;
    source_.restoreCurrent();
    return false;
}

void RecordSteps::settle() {
    source_.saveRecord();
    source_.restorePrevious();
}

void RecordSteps::close() { source_.closeData(); }

int RecordSteps::percent() const {
    const rt::ULong expected = source_.MAXPROCESSEDRECORDS;
    if (expected == 0) return 0;
    // Multiplies in unsigned long long before dividing: 1 read of 4 expected gives 25, and 5 of 2
    // gives 250, cut to 100.
    return static_cast<int>(std::min<unsigned long long>(100, records_ * 100ULL / expected));
}

}  // namespace reportengine
