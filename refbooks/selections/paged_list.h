#pragma once
// A list box that shows a view a page at a time, for windows with several lists: no form,
// locator or popup. Each row keeps the primary file's position of its record. Scrolling
// reads at the edges; the thumb only jumps to the first or the last page. A read error
// calls onError (the window closes there). The view is read forward only: reading back
// through records of equal keys skips some of them.

#include "platform/view/view.h"
#include "platform/window/window.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace refbooks {

class PagedList {
public:
    // cell: the row's text after a record was read; accept (optional): records that pass.
    PagedList(rt::View& view, std::function<std::string()> cell, std::function<bool()> accept = {});

    rt::Control& create(rt::Window& w, int control, std::string_view format, int visibleRows);
    void onError(std::function<void()> f) { onError_ = std::move(f); }

    // The first page.
    void fillFromStart();
    // The page starting at the record at position (the first page when it is gone), with
    // that row highlighted.
    void fillAt(std::string_view position);
    // The page read again from its first row, the highlighted row kept where it still is.
    void refill();

    // Scrolling, thumb and row changes of this list; false for other events.
    bool handle(const rt::WindowEvent& ev);

    int rows() const { return static_cast<int>(rows_.size()); }
    int highlighted() const { return highlighted_; }
    // Position of the highlighted record; empty without rows.
    std::string highlightedPosition() const;
    std::string cell(int row) const;

private:
    struct Row {
        std::string position;
        std::string text;
    };
    class Source;

    bool read();  // the next record of the view that passes; false at its end
    void readPage(int count);
    void fillToEnd();
    void show();
    int pageSize() const;
    void atEdge(bool down, int count);

    rt::View& view_;
    std::function<std::string()> cell_;
    std::function<bool()> accept_;
    std::function<void()> onError_;
    std::shared_ptr<Source> source_;
    rt::Window* window_ = nullptr;
    int control_ = 0;
    int designedRows_ = 10;
    std::deque<Row> rows_;
    int highlighted_ = 0;
};

}  // namespace refbooks
