/*
 * Keeps the dictionary as one flat list of rows, where a heading owns the variable rows that
 * follow it and level gives the depth. fromReport() builds the headings first and then deals the
 * variables out; variables() goes the other way and derives RESETON from row positions. Group
 * edits keep folder levels and EVALUATEON in step with the break levels, so they must go through
 * the group methods.
 */
#include "designer/model/totals_tree.h"

#include <algorithm>

#include "reportengine/model/dictionary_levels.h"

namespace designer {

using K = TreeRowKind;
using reportengine::BandType;

namespace {

// Break level 0 sits at depth 2, right below "Gather Totals" at depth 1; level 1 sits at depth 3.
rt::Long folderLevel(rt::Byte breakLevel) { return breakLevel + 2; }

std::string cut64(std::string_view s) {
    std::string out(rt::clip(s).substr(0, 64));
    return out;
}

}  // namespace

TotalsTree TotalsTree::fromReport(const Report& r) {
    TotalsTree t;
    t.rows_ = {{K::UserVariables, 0, {}, {}}, {K::CalcFields, 1, {}, {}}, {K::GatherTotals, 1, {}, {}},
               {K::GrandTotals, 2, {}, {}},   {K::PageTotals, 2, {}, {}}};
    // The folders go in while there are no variable rows yet; otherwise addGroupFolder() would
    // raise the EVALUATEON values read from the report.
    for (const auto& b : r.bands)
        if (b.BANDTYPE == BandType::GroupBreak) t.addGroupFolder(b.BREAKLEVEL, b.BANDEXPRESSION.view());
    // the headings below "Calculated Fields" take the variables their RESETON names; the
    // variables go in in their order under each heading
    std::vector<std::size_t> headings;
    // Starts at 1 to pass over "User Variables", so entry 0 is "Calculated Fields".
    for (std::size_t i = 1; i < t.rows_.size(); ++i) headings.push_back(i);
    const std::size_t folders = headings.size() - 1;  // below "Calculated Fields"
    std::vector<std::vector<ReportVariable>> under(headings.size());
    // The result is used as an index into `under`, so it has to lie within 0 to folders.
    for (const ReportVariable& v : r.variables) under[reportengine::foldersAbove(v.RESETON, folders)].push_back(v);
    std::vector<TreeRow> rows{t.rows_.front()};
    for (std::size_t h = 0; h < headings.size(); ++h) {
        // Rows are gathered in a separate vector, so this reference stays valid until rows_ is
        // replaced after the loop.
        const TreeRow& head = t.rows_[headings[h]];
        rows.push_back(head);
        rows.back().closed = !under[h].empty();  // a heading that holds variables starts closed
        for (const ReportVariable& v : under[h]) rows.push_back({K::Variable, head.level + 1, {}, v});
    }
    t.rows_ = std::move(rows);
    return t;
}

std::vector<ReportVariable> TotalsTree::variables() const {
    std::vector<bool> rowIsFolder;
    std::vector<const ReportVariable*> vars;
    bool below = false;
    for (const TreeRow& row : rows_) {
        if (row.kind == K::CalcFields) { below = true; continue; }
        if (!below) continue;
        // One flag goes in per row below "Calculated Fields", that heading itself left out;
        // resetLevels() works from this order alone.
        rowIsFolder.push_back(row.heading());
        if (!row.heading()) vars.push_back(&row.variable);
    }
    const std::vector<rt::Long> resets = reportengine::resetLevels(rowIsFolder);
    std::vector<ReportVariable> out;
    for (std::size_t i = 0; i < vars.size(); ++i) {
        out.push_back(*vars[i]);
        // Only the copy gets the new RESETON; the stored row keeps its old value, which may no
        // longer match its place.
        out.back().RESETON = resets[i];
    }
    return out;
}

void TotalsTree::addGroupFolder(rt::Byte breakLevel, std::string_view expression) {
    // Totals at the new group's own level move as well, because the group that held that level is
    // now one deeper: with a new level 1, EVALUATEON 1 becomes 2 and 0 stays.
    for (TreeRow& row : rows_)
        if (row.kind == K::Variable && row.variable.EVALUATEON >= breakLevel) ++row.variable.EVALUATEON;
    const auto grand = std::find_if(rows_.rbegin(), rows_.rend(), [](const TreeRow& r) { return r.kind == K::GrandTotals; });
    if (grand == rows_.rend()) return;
    // Turns the reverse iterator into a forward index: the fourth of five rows gives 4 - 1 = 3.
    std::size_t at = static_cast<std::size_t>(rows_.rend() - grand) - 1;  // the Grand Totals row
    std::size_t after = 0;
    // Searches upward for the end of the folder now at this depth, or failing that "Gather
    // Totals". Starting at "Grand Totals" keeps the variables below it out of the match.
    for (std::size_t i = at; i-- > 0;) {
        const TreeRow& row = rows_[i];
        if ((row.kind == K::GroupFolder && row.level == folderLevel(breakLevel)) ||
            (row.kind == K::Variable && row.level == folderLevel(breakLevel) + 1) || row.kind == K::GatherTotals) {
            after = i;
            break;
        }
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                 {K::GroupFolder, folderLevel(breakLevel), cut64(expression), {}});
    // Starts just above the new folder, so that one keeps its level. With folders at depths 3 and
    // 2, a new level 0 goes in below them and they become 4 and 3.
    for (std::size_t i = after + 1; i-- > 0;) {
        if (rows_[i].kind == K::GatherTotals) break;
        ++rows_[i].level;
    }
}

std::optional<std::string> TotalsTree::groupTotal(rt::Byte breakLevel) const {
    for (std::size_t i = rows_.size(); i-- > 0;) {
        const TreeRow& row = rows_[i];
        if (row.level == 1 && row.kind != K::Variable) break;
        if (row.kind == K::Variable && row.level == folderLevel(breakLevel) + 1) return row.variable.FIELDNAME.clip();
    }
    return std::nullopt;
}

void TotalsTree::removeGroupFolder(rt::Byte breakLevel) {
    const auto folder = std::find_if(rows_.begin(), rows_.end(), [&](const TreeRow& r) {
        return r.kind == K::GroupFolder && r.level == folderLevel(breakLevel);
    });
    if (folder != rows_.end()) {
        auto end = folder + 1;
        while (end != rows_.end() && end->kind == K::Variable) ++end;
        rows_.erase(folder, end);
    }
    for (TreeRow& row : rows_) {
        if (row.kind == K::UserVariables) continue;
        if (row.level > folderLevel(breakLevel)) --row.level;
        // Strictly greater, the inverse of the raise in addGroupFolder(): after level 1 goes, 2
        // becomes 1.
        if (row.kind == K::Variable && row.variable.EVALUATEON > breakLevel) --row.variable.EVALUATEON;
    }
}

void TotalsTree::renameGroupFolder(rt::Byte breakLevel, std::string_view expression) {
    for (TreeRow& row : rows_)
        if (row.kind == K::GroupFolder && row.level == folderLevel(breakLevel)) row.name = cut64(expression);
}

std::size_t TotalsTree::insertVariable(std::size_t after, const ReportVariable& v) {
    TreeRow& at = rows_[after];
    // Level and closed are handled before the insert, which can invalidate `at`. Row `after` must
    // exist.
    const rt::Long level = at.kind == K::Variable ? at.level : at.level + 1;
    if (at.kind != K::Variable) at.closed = false;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(after + 1), {K::Variable, level, {}, v});
    return after + 1;
}

void TotalsTree::removeVariable(std::size_t i) {
    // Headings and indexes past the end are left alone, so the tree's headings cannot be lost
    // here.
    if (i < rows_.size() && rows_[i].kind == K::Variable) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace designer
