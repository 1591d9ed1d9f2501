#pragma once
// A data source over records given in memory, for tests of the engine: the records come in
// the given order (order and filter are only noted), each a row of text values under the
// field names. bindFields binds every field name to the record buffer for the evaluator in
// the current scope. Every call is logged; a read may be made to fail with a code.
//
//     ScriptedSource src({"Group", "Amount"}, {{"A", "10"}, {"A", "5"}, {"B", "7"}});
//     src.failAt(3, 90);   // the third nextRecord gives 90

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reportengine/source/report_data_source.h"

namespace reportengine {

class ScriptedSource : public ReportDataSource {
public:
    using Record = std::vector<std::string>;

    ScriptedSource(std::vector<std::string> fields, std::vector<Record> records);

    void failAt(std::size_t read, rt::Long code) { failures_[read] = code; }
    void bindFields();

    void printPreview(const rt::PageList& pages, bool landscape) override;
    long showMessage(long number, std::string_view text) override;
    void openData(std::string_view order, std::string_view filter) override;
    rt::Long nextRecord() override;
    void closeData() override;
    void saveRecord() override;
    void restoreCurrent() override;
    void restorePrevious() override;

    const Record& buffer() const { return buffer_; }
    const Record& current() const { return current_; }
    const Record& previous() const { return previous_; }
    // The value of a field in the record buffer.
    const std::string& value(std::string_view field) const;

    std::vector<std::string> calls;                         // "openData", "nextRecord=0", ...
    std::vector<std::pair<long, std::string>> messages;     // showMessage's number and text
    std::vector<std::vector<std::string>> previews;         // the page files of each preview
    std::string order, filter;                              // as openData was given them
    long answer = 1;                                        // what showMessage answers

private:
    std::vector<std::string> fields_;
    std::vector<Record> records_;
    std::map<std::size_t, rt::Long> failures_;
    std::size_t reads_ = 0;  // nextRecord calls
    std::size_t next_ = 0;   // the record the next read gives
    Record buffer_, current_, previous_;
};

}  // namespace reportengine
