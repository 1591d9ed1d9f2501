/*
 * Keeps one page of a view's records in a deque, in view order, and shows it through a row source
 * that reads the deque directly. A filling closes and reopens the view, reads forward past the
 * records the filter rejects, sets a 1-based highlight (0 means no rows) and ends in show().
 * handle() turns list events into moves of a row or a page at the edges, or into jumps to either
 * end. create() has to come before any filling, because the page size is asked of the window.
 */
#include "refbooks/selections/paged_list.h"

#include "platform/errors/error_codes.h"
#include "platform/window/events.h"

#include <algorithm>

namespace refbooks {

class PagedList::Source : public rt::RowSource {
public:
    explicit Source(const std::deque<Row>& rows) : rows_(rows) {}
    std::size_t count() const override { return rows_.size(); }
    rt::ListCell cell(std::size_t row, std::size_t column) const override {
        // Rows count from 1 and columns from 0, so row 1 is rows_[0]; a cell outside the page
        // comes back empty.
        if (row < 1 || row > rows_.size() || column != 0) return {};
        return rt::ListCell(rows_[row - 1].text);
    }

private:
    // A reference, not a copy: the list sees every change to the page at once, and the deque has
    // to outlive the source.
    const std::deque<Row>& rows_;
};

PagedList::PagedList(rt::View& view, std::function<std::string()> cell, std::function<bool()> accept)
    : view_(view), cell_(std::move(cell)), accept_(std::move(accept)), source_(std::make_shared<Source>(rows_)) {}

rt::Control& PagedList::create(rt::Window& w, int control, std::string_view format, int visibleRows) {
    window_ = &w;
    control_ = control;
    designedRows_ = visibleRows;
    return w.list(control, format, source_, visibleRows);
}

int PagedList::pageSize() const {
    const int n = window_->visibleRows(control_);
    // The window's own row count wins, then the designed one. If the window reports 0 and 10 rows
    // were designed, the page is 10; the floor of 1 keeps a page from having no room at all.
    return std::max(n > 0 ? n : designedRows_, 1);
}

bool PagedList::read() {
    for (;;) {
        const int rc = view_.next();
        if (rc == rt::err::RecordNotAvailable) return false;
        if (rc != 0) {
            // After onError_ the caller gets the same false as at the end of the view, so it
            // finishes with the rows it already has.
            if (onError_) onError_();
            return false;
        }
        if (!accept_ || accept_()) return true;
    }
}

void PagedList::readPage(int count) {
    // The count is tested before read(), so a full page doesn't take one record more from the
    // view.
    for (int i = 0; i < count && read(); ++i) rows_.push_back(Row{view_.position(), cell_()});
}

void PagedList::fillFromStart() {
    rows_.clear();
    view_.close();
    view_.open(rt::View::From::Start);
    readPage(pageSize());
    highlighted_ = rows_.empty() ? 0 : 1;
    show();
}

// The view is only read forward: a page before a record is found by reading up to it.
void PagedList::fillAt(std::string_view position) {
    rows_.clear();
    view_.close();
    view_.open(rt::View::From::Start);
    const std::size_t page = static_cast<std::size_t>(pageSize());
    bool found = false;
    // Until the record turns up, rows_ slides along with at most a page of rows, the newest last.
    // With a page of 12, a record that is 5th leaves rows 1 to 5 and reading goes on to 12; one
    // that is 30th leaves rows 19 to 30 and reading stops there.
    while ((!found || rows_.size() < page) && read()) {
        rows_.push_back(Row{view_.position(), cell_()});
        if (!found) {
            if (rows_.size() > page) rows_.pop_front();
            found = rows_.back().position == position;
        }
    }
    if (!found) return fillFromStart();
    highlighted_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].position == position) highlighted_ = static_cast<int>(i) + 1;
    show();
}

void PagedList::refill() {
    if (rows_.empty()) return fillFromStart();
    // Both positions are copied before the clear, which destroys the rows they come from. If the
    // highlighted record isn't on the new page, row 1 takes the highlight.
    const std::string keep = highlightedPosition();
    const std::string first = rows_.front().position;
    rows_.clear();
    view_.close();
    view_.open(rt::View::From::AtPosition, first);
    readPage(pageSize());
    highlighted_ = rows_.empty() ? 0 : 1;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].position == keep) highlighted_ = static_cast<int>(i) + 1;
    show();
}

void PagedList::fillToEnd() {
    rows_.clear();
    view_.close();
    view_.open(rt::View::From::Start);
    // Reads the whole view and drops from the front: 30 records with a page of 12 leave 19 to 30.
    while (read()) {
        rows_.push_back(Row{view_.position(), cell_()});
        if (rows_.size() > static_cast<std::size_t>(pageSize())) rows_.pop_front();
    }
    highlighted_ = rows();
    show();
}

// Rows past the loaded ones: the page moves by count rows (at most a page).
void PagedList::atEdge(bool down, int count) {
    if (rows_.empty()) return;
    const std::size_t page = static_cast<std::size_t>(pageSize());
    if (down) {
        view_.close();
        view_.open(rt::View::From::AtPosition, rows_.back().position);
        // Opening at a position gives that record first. Without this extra read the last row
        // would appear twice.
        read();  // the last loaded row itself
        for (int i = 0; i < count && read(); ++i) {
            rows_.push_back(Row{view_.position(), cell_()});
            if (rows_.size() > page) rows_.pop_front();
        }
        highlighted_ = rows();
    } else {
        const std::string first = rows_.front().position;
        std::deque<Row> before;
        view_.close();
        view_.open(rt::View::From::Start);
        // Collects the last count records before the present first row. With the page starting at
        // record 20 and a count of 1, before ends up holding just 19; it goes in front and the
        // surplus row drops off the back.
        while (read() && view_.position() != first) {
            before.push_back(Row{view_.position(), cell_()});
            if (before.size() > static_cast<std::size_t>(count)) before.pop_front();
        }
        rows_.insert(rows_.begin(), before.begin(), before.end());
        while (rows_.size() > page) rows_.pop_back();
        highlighted_ = rows_.empty() ? 0 : 1;
    }
    show();
}

bool PagedList::handle(const rt::WindowEvent& ev) {
    // control_ is 0 until create() has run, and then no event is taken.
    if (ev.control != control_ || !control_) return false;
    switch (ev.event) {
    case rt::Ev::NewSelection:
        // The check for rows also protects the clamp, whose upper limit must not be below 1.
        if (!rows_.empty()) highlighted_ = std::clamp(window_->selected(control_), 1, rows());
        break;
    case rt::Ev::ScrollDown: atEdge(true, 1); break;
    case rt::Ev::ScrollUp: atEdge(false, 1); break;
    case rt::Ev::PageDown: atEdge(true, pageSize()); break;
    case rt::Ev::PageUp: atEdge(false, pageSize()); break;
    case rt::Ev::ScrollTop: fillFromStart(); break;
    case rt::Ev::ScrollBottom:
    case rt::Ev::ScrollDrag:
        // A thumb below 50 goes to the first page; 50 and above goes to the last, as ScrollBottom
        // does.
        if (ev.event == rt::Ev::ScrollDrag && ev.thumb < 50) fillFromStart();
        else fillToEnd();
        break;
    default:
        return false;
    }
    return true;
}

std::string PagedList::highlightedPosition() const {
    if (highlighted_ < 1 || highlighted_ > rows()) return {};
    return rows_[static_cast<std::size_t>(highlighted_ - 1)].position;
}

std::string PagedList::cell(int row) const {
    if (row < 1 || row > rows()) return {};
    return rows_[static_cast<std::size_t>(row - 1)].text;
}

void PagedList::show() {
    if (!window_) return;
    window_->setRows(control_, source_);
    window_->setSelected(control_, highlighted_);
    window_->display(control_);
}

}  // namespace refbooks
