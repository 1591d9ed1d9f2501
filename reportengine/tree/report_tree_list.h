#pragma once
// The tree list of a report manager's window over its ReportTree: five columns (the report
// with its icon, indented by its level; the file; its date, time and size), the reports of a
// closed folder not shown. A press on a column heading sorts by that column (a second press
// turns the direction); Enter or a double click on a folder opens or closes it; the list's
// row is the tree's selected row. A move of the selection into a closed folder opens it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/window.h"
#include "reportengine/tree/report_tree.h"

namespace reportengine {

// How the list looks: its format (the five columns in this order; empty: the list's own, of
// fixed widths) and the icons of the root, a folder and a report.
struct ReportTreeLook {
    std::string format;
    std::vector<std::string> icons = {"~RptRoot.Ico", "~RptFolder.Ico", "~RptFile.Ico"};
};

class ReportTreeList {
public:
    // Adds the list control n to the window (before it opens).
    ReportTreeList(rt::Window& window, int n, ReportTree& tree, int visibleRows = 12, ReportTreeLook look = {});

    // Shows the tree's rows and selection again: after a refresh, a sort or a move.
    void show();
    // Acts on an event of the list; false when the event is not the list's.
    bool handle(const rt::WindowEvent& ev);

    // The tree rows in the list's order.
    const std::vector<std::size_t>& shown() const { return shown_; }
    // The tree row of the list's selected row; nullopt when none is.
    std::optional<std::size_t> selectedRow() const;

private:
    rt::Window& w_;
    int n_;
    ReportTree& tree_;
    std::vector<std::size_t> shown_;
};

}  // namespace reportengine
