/*
 * Holds one page in memory at a time, from beginPage to endPage, which saves it in the run's
 * temporary folder and appends its path both to made_ and to the caller's list. The two lists
 * serve different ends: close prints what the caller's list still holds, but deletes what made_
 * recorded. Pages are saved only between open and close.
 */
#include "platform/report/page_writer.h"

#include "platform/report/print_sink.h"
#include "platform/report/units.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rt {

PageWriter::~PageWriter() {
    flush_ = false;
    close();
}

bool PageWriter::open(PageList& pages) {
    if (open_) return false;
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string tmpl = base + "/qrep-XXXXXX";
    if (!mkdtemp(tmpl.data())) return false;
    folder_ = tmpl;
    pages_ = &pages;
    open_ = true;
    flush_ = false;
    made_.clear();
    page_.reset();
    return true;
}

PageData& PageWriter::beginPage(const Paper& paper) {
    if (page_) return *page_;
    PageData& p = page_.emplace();
    ++pagesBegun_;
    p.width = mmToDots(paper.width);
    p.height = mmToDots(paper.height);
    p.orientation = paper.orientation;
    return p;
}

bool PageWriter::endPage() {
    if (!open_ || !page_) return true;
    char name[32];
    // The number counts pages already written, so a failed write leaves no gap: the next page
    // takes the same name.
    std::snprintf(name, sizeof name, "/p%05d.qpg", pagesMade() + 1);
    const std::string path = folder_ + name;
    const bool ok = writePageFile(path, *page_);
    page_.reset();
    if (!ok) return false;
    made_.push_back(path);
    pages_->add(path);
    return true;
}

bool PageWriter::close() {
    if (!open_) return true;
    bool ok = true;
    page_.reset();
    // Printing must come before the deletion below, since the sink is given paths, not page
    // contents.
    if (flush_ && pages_ && !pages_->empty()) {
        PrintSink& sink = printSink();
        ok = sink.print(pages_->entries(), printerOptions(), title_);
    }
    for (const std::string& f : made_) deletePageFile(f);
    made_.clear();
    ::rmdir(folder_.c_str());
    open_ = false;
    flush_ = false;
    pages_ = nullptr;
    return ok;
}

PrintSink& PageWriter::printSink() const { return sink_ ? *sink_ : defaultPrintSink(); }

}  // namespace rt
