#pragma once
// What a report runs over: the data source of its report type. The engine never reads the
// program's data itself; it calls these operations in a fixed order (record_steps.h) to open
// the records, read them one ahead, keep the current and previous record at hand, report
// errors and hand back the pages.
//
// A data source keeps two copies of every record buffer it fills (and of every value it
// computes per record): the current one (the record read last) and the previous one.

#include <string_view>

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"

namespace reportengine {

// nextRecord's codes besides the error codes of the store.
inline constexpr rt::Long kFetchRecord = 0;
inline constexpr rt::Long kFetchEnd = 33;

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    // After a completed run that read a record, when previewFlag is set: shows, prints or
    // exports the pages before it returns; the run then discards them.
    virtual void printPreview(const rt::PageList& pages, bool landscape) = 0;
    // Shows the standard message of the number with the text; its answer (rt::Button).
    virtual long showMessage(long number, std::string_view text) = 0;
    // Opens the records in the order (the Group Break expressions, outermost first, joined by
    // ","; empty for the source's own order) restricted by the filter, before the first.
    // Records of equal break values must come together: the engine does not sort.
    virtual void openData(std::string_view order, std::string_view filter) = 0;
    // Reads the next record into the record buffers with its look-ups: 0, 33 at the end, or
    // an error code.
    virtual rt::Long nextRecord() = 0;
    virtual void closeData() = 0;
    // The current copy into the previous one, then the record buffers into the current one.
    virtual void saveRecord() = 0;
    // The current copy back into the record buffers (look-ups redone).
    virtual void restoreCurrent() = 0;
    // The previous copy into the record buffers.
    virtual void restorePrevious() = 0;

    // Set by the data source before a run.
    rt::Long PRINTPREVIEWFLAG = 1;      // 1: printPreview after the run; 0: print at once
    rt::ULong MAXPROCESSEDRECORDS = 0;  // records expected, for the progress only
    std::string_view LEVELSTRING;       // the dictionary text, for the designer (not owned)
};

}  // namespace reportengine
