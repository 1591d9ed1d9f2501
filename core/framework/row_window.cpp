/*
 * Moves a bounded window of rows over a view. Filling and skipping share one loop, which returns
 * to the window's edge, steps the view, filters records and, when filling, adds a row at one end
 * after dropping one at the other if the page is full. The caller's accept and make callbacks run
 * while the view stands on the record just read.
 */
#include "core/framework/row_window.h"

#include "platform/errors/error_codes.h"

namespace core {

RowWindow::Read RowWindow::fill(rt::View& view, Direction d, int count, int page,
                                const Accept& accept, const MakeRow& make) {
    return read(view, d, count, page, accept, &make);
}

// The page size is unused without a row maker. If the window has rows, counting starts past its
// bottom row, as in a forward fill.
RowWindow::Read RowWindow::skip(rt::View& view, int count, const Accept& accept) {
    return read(view, Direction::Forward, count, 0, accept, nullptr);
}

RowWindow::Read RowWindow::read(rt::View& view, Direction d, int count, int page,
                                const Accept& accept, const MakeRow* make) {
    const bool backward = d == Direction::Backward;
    bool skipEdge = false;
    std::string edge;
    if (!rows_.empty()) {
        edge = backward ? rows_.front().position : rows_.back().position;
        view.reset(edge);
        skipEdge = true;
    }
    Read result{count, false};
    while (result.unread > 0) {
        const int rc = backward ? view.previous() : view.next();
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) {
            result.failed = true;
            break;
        }
        std::string position = view.position();
        if (skipEdge) {
            skipEdge = false;
            // The first read after the reset may return the edge row itself, which is already
            // held. Comparing positions, instead of dropping that read blindly, keeps a different
            // record that comes first.
            if (position == edge) continue;
        }
        // A refused record leaves the unread count alone, so reading goes on until enough are
        // accepted or the view ends.
        if (accept && !accept()) continue;
        if (make) {
            // Room is made before adding, so page must be at least 1 when filling: with 0, an
            // empty window would be popped.
            if (static_cast<int>(rows_.size()) >= page) {
                if (backward) rows_.pop_back();
                else rows_.pop_front();
            }
            if (backward) rows_.push_front((*make)(std::move(position)));
            else rows_.push_back((*make)(std::move(position)));
        }
        --result.unread;
    }
    return result;
}

int RowWindow::find(std::string_view position) const {
    int found = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].position == position) found = static_cast<int>(i) + 1;
    return found;
}

}  // namespace core
