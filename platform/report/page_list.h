#pragma once
// The page list of one generated report: the names of its page files, one entry per page in
// page order (index 0 is page 1). A run appends to it as its pages end; the preview reads it,
// the page choice removes entries and repeats them for copies, and closing a flushed run prints
// the entries still listed, in list order. The list never owns the files: entries may name the
// same file more than once, and removing an entry leaves its file alone (removePage does both).

#include <cstddef>
#include <string>
#include <vector>

namespace rt {

class PageList {
public:
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::string& operator[](std::size_t i) const { return entries_[i]; }
    const std::vector<std::string>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    void add(std::string pageFile) { entries_.push_back(std::move(pageFile)); }
    void removeAt(std::size_t i);
    // Removes entry i and deletes its file (a file already gone is no error).
    void removePage(std::size_t i);
    // Appends the current entries copies - 1 more times, in order (collated copies).
    void repeat(int copies);
    void clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

// Deletes a page file; false when it was not there or could not be deleted.
bool deletePageFile(const std::string& name);

}  // namespace rt
