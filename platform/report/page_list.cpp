/*
 * Edits a list of page file names and deletes page files on request; an index past the end is
 * ignored.
 */
#include "platform/report/page_list.h"

#include <cstdio>

namespace rt {

void PageList::removeAt(std::size_t i) {
    if (i < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

void PageList::removePage(std::size_t i) {
    if (i >= entries_.size()) return;
    deletePageFile(entries_[i]);
    removeAt(i);
}

void PageList::repeat(int copies) {
    // Fixed before the loop because entries_ grows in it: 2 entries and 3 copies add 2 twice,
    // giving 6.
    const std::size_t n = entries_.size();
    if (copies > 1) entries_.reserve(n * static_cast<std::size_t>(copies));
    for (int k = 2; k <= copies; ++k)
        for (std::size_t i = 0; i < n; ++i) entries_.push_back(entries_[i]);
}

bool deletePageFile(const std::string& name) { return std::remove(name.c_str()) == 0; }

}  // namespace rt
