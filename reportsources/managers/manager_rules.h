#pragma once
// The report managers' rules as pure functions over the tree's rows: the kinds each manager
// lists, the row reselected when the window opens, and the row made current after a design
// started from the manager.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "reportengine/tree/report_tree_model.h"

namespace reportsources {

struct ManagerKind {
    std::string_view type;         // the report kind, the data source's procedure
    std::string_view description;  // its folder's caption
};

// The nine kinds in the order of their folders.
const std::vector<ManagerKind>& allReportKinds();
// The one kind of a single-kind manager.
ManagerKind reportKind(std::string_view type);

std::vector<reportengine::ReportTypeEntry> typeEntries(const std::vector<ManagerKind>& kinds);

// The saved row (1-based) when the tree has that many rows; its folder opened when it is a
// report. nullopt, and nothing changed, otherwise.
std::optional<std::size_t> restoreSelection(std::vector<reportengine::ReportTreeRow>& rows, long selectedReport);

// After a design: when the number of rows changed, the newest file's row (the greatest date,
// then time; the first in tree order; a row without a date never wins), else the row that
// was current when the design started (0-based).
std::size_t rowAfterDesign(const std::vector<reportengine::ReportTreeRow>& rows, std::size_t rowsBefore,
                           std::size_t rowBefore);

}  // namespace reportsources
