#pragma once
// The rows a page list shows: records of its view between two edges, at most a page of them,
// each with its cells, its extra values, its view position and a copy of its record. Every
// read is told its direction and count; what it could not read comes back.

#include "core/framework/record_file.h"
#include "platform/view/view.h"
#include "platform/window/control.h"

#include <any>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class RowWindow {
public:
    struct Row {
        std::vector<rt::ListCell> cells;
        std::vector<std::any> extras;
        std::string position;
        RecordImage record;
    };
    enum class Direction { Forward, Backward };
    struct Read {
        int unread = 0;       // of the count asked for, when the view ended or failed first
        bool failed = false;  // a read failed; reading stopped there
    };
    // The record just read: whether it is shown (empty: every record).
    using Accept = std::function<bool()>;
    // The record just read as a row with its view position.
    using MakeRow = std::function<Row(std::string position)>;

    // Reads up to count shown records past the window's edge in the direction (from where the
    // view stands when the window is empty) and adds each there; beyond `page` rows, one row
    // goes at the other edge for each added.
    Read fill(rt::View& view, Direction d, int count, int page, const Accept& accept,
              const MakeRow& make);
    // Reads up to count shown records forward from where the view stands, keeping none.
    Read skip(rt::View& view, int count, const Accept& accept);

    std::size_t size() const { return rows_.size(); }
    int count() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    // Rows by number, 1..count().
    const Row& row(int n) const { return rows_[static_cast<std::size_t>(n - 1)]; }
    const Row& front() const { return rows_.front(); }
    const Row& back() const { return rows_.back(); }
    // The number of the row at the view position; 0 when none.
    int find(std::string_view position) const;
    void clear() { rows_.clear(); }
    void erase(int n) { rows_.erase(rows_.begin() + (n - 1)); }

private:
    Read read(rt::View& view, Direction d, int count, int page, const Accept& accept,
              const MakeRow* make);

    std::deque<Row> rows_;
};

}  // namespace core
