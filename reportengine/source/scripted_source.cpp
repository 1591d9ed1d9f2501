/*
 * Plays rows held in memory back as a data source and logs the engine's calls in order. Reading
 * fills buffer_, and the save and restore calls copy between buffer_, current_ and previous_,
 * which have one element per field. Bound variables point into buffer_, so its strings are
 * overwritten in place and never replaced.
 */
#include "reportengine/source/scripted_source.h"

#include <algorithm>
#include <stdexcept>

#include "platform/eval/bind_scope.h"

namespace reportengine {

namespace {

// Element by element, so the bound strings of the buffer stay where they are.
void copyRecord(const ScriptedSource::Record& from, ScriptedSource::Record& to) {
    // The target must be at least as long as the source; the constructor gives the rows and the
    // three copies the same length to ensure it.
    std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

ScriptedSource::ScriptedSource(std::vector<std::string> fields, std::vector<Record> records)
    : fields_(std::move(fields)), records_(std::move(records)), buffer_(fields_.size()), current_(fields_.size()),
      previous_(fields_.size()) {
    // Short rows are filled up with empty strings, and values beyond the last field are dropped.
    for (Record& r : records_) r.resize(fields_.size());
}

void ScriptedSource::bindFields() {
    for (std::size_t i = 0; i < fields_.size(); ++i) rt::bindVariable(fields_[i], rt::VarRef(&buffer_[i]));
}

void ScriptedSource::printPreview(const rt::PageList& pages, bool) {
    calls.push_back("printPreview");
    previews.push_back(pages.entries());
}

long ScriptedSource::showMessage(long number, std::string_view text) {
    calls.push_back("showMessage");
    messages.emplace_back(number, std::string(text));
    return answer;
}

void ScriptedSource::openData(std::string_view o, std::string_view f) {
    calls.push_back("openData");
    order = o, filter = f;
    // Planned failures are kept, and their read numbers count afresh from this opening.
    reads_ = next_ = 0;
}

rt::Long ScriptedSource::nextRecord() {
    ++reads_;
    rt::Long code = kFetchEnd;
    // A planned failure leaves next_ and the buffer alone, so no record is skipped: if read 3
    // fails, read 4 gives the third record.
    if (auto it = failures_.find(reads_); it != failures_.end()) code = it->second;
    else if (next_ < records_.size()) code = kFetchRecord, copyRecord(records_[next_++], buffer_);
    calls.push_back("nextRecord=" + std::to_string(code));
    return code;
}

void ScriptedSource::closeData() { calls.push_back("closeData"); }

void ScriptedSource::saveRecord() {
    calls.push_back("saveRecord");
    // Current must move to previous before the buffer overwrites it.
    copyRecord(current_, previous_);
    copyRecord(buffer_, current_);
}

void ScriptedSource::restoreCurrent() {
    calls.push_back("restoreCurrent");
    copyRecord(current_, buffer_);
}

void ScriptedSource::restorePrevious() {
    calls.push_back("restorePrevious");
    copyRecord(previous_, buffer_);
}

const std::string& ScriptedSource::value(std::string_view field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == field) return buffer_[i];
    throw std::out_of_range("no field " + std::string(field));
}

}  // namespace reportengine
