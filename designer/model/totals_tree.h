#pragma once
// The report's own part of the designer's dictionary: the "User Variables" heading, the
// calculated fields, "Gather Totals" with a folder per group (innermost first), "Grand Totals"
// and "Page Totals", each heading followed by its variables. A variable's RESETON counts the
// headings from the end (-1 "Page Totals", 0 "Grand Totals", 1.. the group folders upward,
// then "Gather Totals" and "Calculated Fields"); a total's EVALUATEON names the break level
// it belongs to, so both follow the groups as they are added and deleted.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "reportengine/model/report_model.h"

namespace designer {

using reportengine::Report;
using reportengine::ReportVariable;

enum class TreeRowKind { UserVariables, CalcFields, GatherTotals, GroupFolder, GrandTotals, PageTotals, Variable };

struct TreeRow {
    TreeRowKind kind = TreeRowKind::Variable;
    rt::Long level = 0;  // depth in the tree
    std::string name;    // a group folder: the group's expression
    ReportVariable variable;
    bool closed = false;  // a heading whose rows the dictionary does not show
    bool heading() const { return kind != TreeRowKind::Variable && kind != TreeRowKind::UserVariables; }
    friend bool operator==(const TreeRow&, const TreeRow&) = default;
};

class TotalsTree {
public:
    // The headings, a folder per Group Break in band order, and the report's variables
    // under the headings their RESETON names.
    static TotalsTree fromReport(const Report& r);

    // The variables top to bottom with their RESETON counted again.
    std::vector<ReportVariable> variables() const;

    // A new group of the break level (the levels of the groups inside it already counted
    // one deeper): its folder, and the totals at its level and deeper evaluated one later.
    void addGroupFolder(rt::Byte breakLevel, std::string_view expression);
    // The first total of the group's folder, from the end, to name when asking.
    std::optional<std::string> groupTotal(rt::Byte breakLevel) const;
    // The group's folder and its totals go; the deeper folders move one level up.
    void removeGroupFolder(rt::Byte breakLevel);
    void renameGroupFolder(rt::Byte breakLevel, std::string_view expression);

    // A new variable row right after row `after`: beside a variable row, at its level, or
    // the first under a heading, which opens. Its index.
    std::size_t insertVariable(std::size_t after, const ReportVariable& v);
    void removeVariable(std::size_t i);  // a variable row
    ReportVariable& variableAt(std::size_t i) { return rows_[i].variable; }
    void setClosed(std::size_t i, bool closed) { rows_[i].closed = closed; }

    const std::vector<TreeRow>& rows() const { return rows_; }

private:
    std::vector<TreeRow> rows_;
};

}  // namespace designer
