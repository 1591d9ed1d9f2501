/*
 * Shows a ReportTree in a list control and turns the control's events into selection, sorting and
 * folder toggling. shown_ holds the tree index of each visible row, so it links the list's rows,
 * counted from 1, to the tree's, counted from 0. After the tree's rows change, show() must run to
 * rebuild shown_ and select the current row again.
 */
#include "reportengine/tree/report_tree_list.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/text/cp1251.h"
#include "platform/window/events.h"

namespace reportengine {

using namespace rt::literals;

namespace {

// The columns stand in the order of the cases 0 to 4 in TreeRows::cell; a format given in the look
// must keep that order.
constexpr std::string_view kFormat =
    "140L(2)|MI~Отчет~@s70@80L(2)|M~Файл~@s60@44R(2)|M~Дата~@d6@28R(2)|M~Время~@t1@40R(2)~Размер~@n12b@";

// Holds references, not copies: the tree and the shown_ vector must outlive the list's use of this
// source, and shown_ must match the tree's rows whenever a cell is asked for.
class TreeRows : public rt::RowSource {
public:
    TreeRows(const ReportTree& tree, const std::vector<std::size_t>& shown) : tree_(tree), shown_(shown) {}
    std::size_t count() const override { return shown_.size(); }
    rt::ListCell cell(std::size_t row, std::size_t column) const override {
        if (row < 1 || row > shown_.size()) return {};
        const ReportTreeRow& r = tree_.rows[shown_[row - 1]];
        switch (column) {
        case 0: {
            // The size of LEVEL sets the indent and its sign the mark: -1 gives three spaces and
            // "+ ", while 2 gives six spaces and no mark.
            const std::size_t level = static_cast<std::size_t>(std::abs(r.LEVEL));
            const char* mark = r.LEVEL == 1 ? "- " : r.LEVEL == -1 ? "+ " : "";
            rt::ListCell c(std::string(level * 3, ' ') + mark + r.DISPLAY.clip());
            c.icon = r.ICON;
            c.level = static_cast<int>(level);
            return c;
        }
        case 1: return rt::ListCell(r.FILENAME.clip());
        // Rows without a file get empty cells here, as a 0 would be shown as a value.
        case 2: return rt::ListCell(r.FILENAME.blank() ? std::string() : std::to_string(r.FILEDATE));
        case 3: return rt::ListCell(r.FILENAME.blank() ? std::string() : std::to_string(r.FILETIME));
        case 4: return rt::ListCell(r.FILENAME.blank() ? std::string() : std::to_string(r.FILESIZE));
        default: return {};
        }
    }

private:
    const ReportTree& tree_;
    const std::vector<std::size_t>& shown_;
};

}  // namespace

ReportTreeList::ReportTreeList(rt::Window& window, int n, ReportTree& tree, int visibleRows, ReportTreeLook look)
    : w_(window), n_(n), tree_(tree) {
    // Filled before the list is created, since TreeRows takes its row count from it.
    shown_ = shownRows(tree_.rows);
    w_.list(n_, look.format.empty() ? kFormat : std::string_view(look.format), std::make_shared<TreeRows>(tree_, shown_),
            visibleRows)
        .icons = std::move(look.icons);
    w_.alert(n_, rt::Key::Enter);
    w_.alert(n_, rt::Key::MouseLeft2);
}

std::optional<std::size_t> ReportTreeList::selectedRow() const {
    const int row = w_.selected(n_);
    if (row < 1 || static_cast<std::size_t>(row) > shown_.size()) return std::nullopt;
    return shown_[static_cast<std::size_t>(row - 1)];
}

void ReportTreeList::show() {
    // Comes before shownRows, so that a row it uncovers is among those listed.
    revealRow(tree_.rows, tree_.current);
    shown_ = shownRows(tree_.rows);
    w_.setRows(n_, std::make_shared<TreeRows>(tree_, shown_));
    const auto at = std::find(shown_.begin(), shown_.end(), tree_.current);
    // The reverse of selectedRow: with shown_ holding 0, 1, 4 and current 4, the position is 2 and
    // list row 3 is selected. A current row that is not shown selects 0, no row.
    w_.setSelected(n_, at == shown_.end() ? 0 : static_cast<int>(at - shown_.begin()) + 1);
}

bool ReportTreeList::handle(const rt::WindowEvent& ev) {
    if (ev.control != n_) return false;
    switch (ev.event) {
    case rt::Ev::NewSelection:
        // With no valid list row selected, the tree keeps its current row.
        if (const auto row = selectedRow()) tree_.current = *row;
        break;
    case rt::Ev::HeadingPressed: {
        const std::size_t selected = tree_.current;
        // Copied by value, because the sort moves the rows and a reference would then name
        // whichever row landed there.
        const ReportTreeRow row = selected < tree_.rows.size() ? tree_.rows[selected] : ReportTreeRow{};
        tree_.SortByColumn(ev.value);
        // The selection stays on its row wherever the sort put it.
        const auto at = std::find(tree_.rows.begin(), tree_.rows.end(), row);
        if (at != tree_.rows.end()) tree_.current = static_cast<std::size_t>(at - tree_.rows.begin());
        show();
        break;
    }
    case rt::Ev::AlertKey:
        // The list is rebuilt only when toggleFolder gives true; otherwise the key changes nothing
        // here.
        if ((ev.key == rt::Key::Enter || ev.key == rt::Key::MouseLeft2) && toggleFolder(tree_.rows, tree_.current)) show();
        break;
    default:
        break;
    }
    // Events of this control count as handled even when nothing was done for them.
    return true;
}

}  // namespace reportengine
