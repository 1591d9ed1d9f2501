#pragma once
// The page output of a run of any kind: page files in a private folder, listed in a page
// list as their pages end, printed on close when flushed.
//
//   PageList pages;
//   PageWriter out;
//   out.open(pages);
//   out.beginPage(Paper::a4());
//   out.add(PageText{...});  out.add(PageLine{...});   // items in dots, drawn in order
//   out.endPage();                                     // written and listed
//   out.setTitle("Прайс-лист"_cp);  out.setFlush();
//   out.close();                  // prints when flushed, then deletes every page file it made
//
// - The folder is made on open and removed on close: <temp>/qrep-XXXXXX, the pages named
//   pNNNNN.qpg by their number. close deletes every file it made, tolerating files already
//   deleted (the page choice deletes pages it removes); an unfinished page is discarded. The
//   destructor closes without printing.
// - A flushed close prints the entries still listed (when there are any) as one job named
//   by the title, through the print sink (nullptr: defaultPrintSink()), with the program
//   thread's printer options.
// - The page list must live until close; the writer only appends to it.

#include "platform/report/page_file.h"
#include "platform/report/page_list.h"
#include "platform/report/paper.h"

#include <optional>
#include <string>
#include <vector>

namespace rt {

class PrintSink;

class PageWriter {
public:
    PageWriter() = default;
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;
    ~PageWriter();

    // False when the writer is already open or its folder cannot be made.
    bool open(PageList& pages);
    bool isOpen() const { return open_; }

    // Begins a page of that paper; the page open stays when one is.
    PageData& beginPage(const Paper& paper);
    bool pageOpen() const { return page_.has_value(); }
    // page, add and fontIndex only while pageOpen().
    PageData& page() { return *page_; }
    // Items are drawn in the order added: later ones lie over earlier ones.
    void add(PageItem item) { page_->items.push_back(std::move(item)); }
    // A text added last, to be filled in place.
    PageText& addText() {
        return std::get<PageText>(page_->items.emplace_back(std::in_place_type<PageText>));
    }
    // The page's number of a font (for PageText::font), added when new.
    int fontIndex(const ReportFont& f) { return page_->fontIndex(f); }
    // A number of the page open, new for every page begun (from 1), so a caller can keep what
    // it looked up on the page (a font's number) until the page changes.
    int pageSerial() const { return pagesBegun_; }
    // Writes the page open to its file and lists it (nothing when none is open); false when
    // the file was not written (the page is dropped).
    bool endPage();

    void setTitle(std::string title) { title_ = std::move(title); }
    void setFlush(bool on = true) { flush_ = on; }
    bool flushed() const { return flush_; }
    void setPrintSink(PrintSink* sink) { sink_ = sink; }
    PrintSink& printSink() const;  // the one set, or defaultPrintSink()

    // Prints when flushed (false when the print job failed), deletes the page files, removes
    // the folder. Closing a closed writer does nothing.
    bool close();

    int pagesMade() const { return static_cast<int>(made_.size()); }
    // The number of the page being made, or of the next one when none is open.
    int pageNumber() const { return pagesMade() + 1; }
    const std::string& folder() const { return folder_; }

private:
    PageList* pages_ = nullptr;
    PrintSink* sink_ = nullptr;
    bool open_ = false;
    bool flush_ = false;
    std::string title_;
    std::string folder_;
    std::vector<std::string> made_;
    std::optional<PageData> page_;
    int pagesBegun_ = 0;
};

}  // namespace rt
