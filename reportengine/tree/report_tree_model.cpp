/*
 * Keeps a report tree as one flat vector of rows and builds, sorts, folds and walks it. treeRows
 * appends reports, then folders, then the root; sortTree uses SORTFIELD to bring the root to the
 * top and each folder directly above its reports. Folding and showing find a folder's reports by
 * position alone, so they need sorted rows. A folder's closed state is the sign of its LEVEL, and
 * keepFolderStates carries it through the type entries into the next treeRows call.
 */
#include "reportengine/tree/report_tree_model.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/text/clip.h"
#include "platform/text/collation.h"

namespace reportengine {

namespace {

// A closed folder has LEVEL -1, so a test for 1 alone would lose it.
bool isFolder(const ReportTreeRow& r) { return r.LEVEL == 1 || r.LEVEL == -1; }
bool isReport(const ReportTreeRow& r) { return r.LEVEL == 2 || r.LEVEL == -2; }

// The folder row above a report row, or rows.size() when there is none.
std::size_t folderOf(const std::vector<ReportTreeRow>& rows, std::size_t i) {
    while (i > 0)
        if (isFolder(rows[--i])) return i;
    return rows.size();
}

// -1, 0 or 1 by the sort column.
int compareBy(SortColumn column, const ReportTreeRow& a, const ReportTreeRow& b) {
    auto sign = [](long long d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    switch (column) {
    case SortColumn::Title: return sign(rt::compareText(a.DISPLAY.view(), b.DISPLAY.view()));
    case SortColumn::File: return sign(rt::compareText(a.FILENAME.view(), b.FILENAME.view()));
    case SortColumn::Date: {
        // Files of one date go by time: 100/5 comes before 100/9, and 99/7 before both. The
        // subtraction is done in long long so that it cannot wrap in a narrower type.
        const int d = sign(static_cast<long long>(a.FILEDATE) - b.FILEDATE);
        return d != 0 ? d : sign(static_cast<long long>(a.FILETIME) - b.FILETIME);
    }
    case SortColumn::Time: return sign(static_cast<long long>(a.FILETIME) - b.FILETIME);
    case SortColumn::Size: return sign(static_cast<long long>(a.FILESIZE) - b.FILESIZE);
    // Without a column the rows of a group tie, and the stable sort leaves them in the order they
    // had.
    default: return 0;
    }
}

// The nearest row above (step -1) or below (step 1) that fits; current when none does.
std::size_t seek(const std::vector<ReportTreeRow>& rows, std::size_t current, int step,
                 const std::function<bool(const ReportTreeRow&)>& fits) {
    // The index is signed, so a step up from row 0 gives -1 and ends the loop.
    for (long i = static_cast<long>(current) + step; i >= 0 && i < static_cast<long>(rows.size()); i += step)
        if (fits(rows[static_cast<std::size_t>(i)])) return static_cast<std::size_t>(i);
    return current;
}

}  // namespace

// States are matched by position, not by REPORTTYPE: the rows must be sorted, with the types still
// in the order the rows were built from. The loop starts at 1 to pass over the root.
void keepFolderStates(const std::vector<ReportTreeRow>& rows, std::vector<ReportTypeEntry>& types) {
    std::size_t n = 0;
    for (std::size_t i = 1; i < rows.size() && n < types.size(); ++i)
        if (isFolder(rows[i])) types[n++].STATUS = rows[i].LEVEL;
}

std::vector<ReportTreeRow> treeRows(const std::vector<ListedReport>& listed, const std::vector<ReportTypeEntry>& types,
                                    std::string_view rootName, std::string_view findPath) {
    std::vector<ReportTreeRow> rows;
    for (const ListedReport& file : listed) {
        ReportTreeRow r;
        r.FILENAME = file.fileName, r.FILEDATE = file.date, r.FILETIME = file.time, r.FILESIZE = file.size;
        if (file.titleAndType) r.DISPLAY = file.titleAndType->first, r.REPORTTYPE = file.titleAndType->second;
        r.ICON = kReportIcon, r.LEVEL = 2;
        const auto type = std::find_if(types.begin(), types.end(),
                                       [&](const ReportTypeEntry& t) { return t.REPORTTYPE == r.REPORTTYPE; });
        // titleAndType is tested besides the search because a file without it has a blank
        // REPORTTYPE, which could match a blank type entry.
        if (!file.titleAndType || type == types.end()) continue;
        // The second type has index 1, so its reports get 10 * 2 + 1 = 21, behind their folder's
        // 20 and ahead of the third folder's 30.
        r.SORTFIELD = static_cast<rt::Long>(10 * (type - types.begin() + 1) + 1);
        rows.push_back(r);
    }
    for (std::size_t n = 0; n < types.size(); ++n) {
        ReportTreeRow folder;
        folder.DISPLAY = types[n].TYPEDESCRIPTION, folder.REPORTTYPE = types[n].REPORTTYPE;
        folder.ICON = kFolderIcon, folder.LEVEL = types[n].STATUS == 0 ? 1 : types[n].STATUS;
        folder.SORTFIELD = static_cast<rt::Long>(10 * (n + 1));
        rows.push_back(folder);
    }
    ReportTreeRow root;
    std::string caption(rt::clip(rootName));
    if (!rt::clip(findPath).empty()) caption += " (" + std::string(rt::clip(findPath)) + ")";
    root.DISPLAY = caption, root.ICON = kRootIcon, root.LEVEL = 0, root.SORTFIELD = 1;
    rows.push_back(root);
    return rows;
}

void sortTree(std::vector<ReportTreeRow>& rows, const TreeSort& sort) {
    const auto column = static_cast<SortColumn>(sort.SORTORDER);
    const bool descending = sort.SORTDIRECTION != 0;
    std::stable_sort(rows.begin(), rows.end(), [&](const ReportTreeRow& a, const ReportTreeRow& b) {
        // Groups ascend whatever the direction, so a descending sort turns only the reports inside
        // their folders.
        if (a.SORTFIELD != b.SORTFIELD) return a.SORTFIELD < b.SORTFIELD;
        const int c = compareBy(column, a, b);
        // Ties must give false both ways, since std::stable_sort needs a strict order; negating c
        // < 0 for descending would break it.
        return descending ? c > 0 : c < 0;
    });
}

bool sortByColumn(TreeSort& sort, int column) {
    if (column < 1 || column > 5) return false;
    // A new column keeps the direction. On a repeated press the initial 2 becomes 0, then 1, then
    // 0 again.
    if (sort.SORTORDER != column) sort.SORTORDER = static_cast<rt::Byte>(column);
    else sort.SORTDIRECTION = sort.SORTDIRECTION == 0 ? 1 : 0;
    return true;
}

void contractAll(std::vector<ReportTreeRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isFolder(rows[i])) continue;
        // In sorted rows a folder's first report is the very next row, so one look ahead tells
        // whether it is empty.
        const bool holdsReports = i + 1 < rows.size() && isReport(rows[i + 1]);
        rows[i].LEVEL = holdsReports ? -1 : 1;
    }
}

void expandAll(std::vector<ReportTreeRow>& rows) {
    for (ReportTreeRow& r : rows)
        if (isFolder(r)) r.LEVEL = 1;
}

// Steps by one row of whatever kind: from a folder's first report it lands on the folder.
std::size_t previousReport(const std::vector<ReportTreeRow>& rows, std::size_t current) {
    return current > 0 && current < rows.size() ? current - 1 : current;
}

std::size_t nextReport(const std::vector<ReportTreeRow>& rows, std::size_t current) {
    return current + 1 < rows.size() ? current + 1 : current;
}

std::size_t previousAtLevel(const std::vector<ReportTreeRow>& rows, std::size_t current) {
    if (current >= rows.size()) return current;
    // abs puts open and closed folders on one level. The search also crosses folders, from a
    // folder's first report to the last one of an earlier folder.
    const rt::Long level = std::abs(rows[current].LEVEL);
    return seek(rows, current, -1, [&](const ReportTreeRow& r) { return std::abs(r.LEVEL) == level; });
}

std::size_t nextAtLevel(const std::vector<ReportTreeRow>& rows, std::size_t current) {
    if (current >= rows.size()) return current;
    const rt::Long level = std::abs(rows[current].LEVEL);
    return seek(rows, current, 1, [&](const ReportTreeRow& r) { return std::abs(r.LEVEL) == level; });
}

// From a folder row this reaches the folder before it, because seek starts one row away.
std::size_t topOfFolder(const std::vector<ReportTreeRow>& rows, std::size_t current) {
    return current < rows.size() ? seek(rows, current, -1, isFolder) : current;
}

std::size_t nextFolder(const std::vector<ReportTreeRow>& rows, std::size_t current) {
    return current < rows.size() ? seek(rows, current, 1, isFolder) : current;
}

// closed holds the state of the last folder met: levels 0, -1, 2, 2, 1, 2 give rows 0, 1, 4, 5.
std::vector<std::size_t> shownRows(const std::vector<ReportTreeRow>& rows) {
    std::vector<std::size_t> shown;
    bool closed = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (isFolder(rows[i])) closed = rows[i].LEVEL < 0;
        else if (!isReport(rows[i])) closed = false;
        if (!(closed && isReport(rows[i]))) shown.push_back(i);
    }
    return shown;
}

bool toggleFolder(std::vector<ReportTreeRow>& rows, std::size_t i) {
    if (i >= rows.size() || !isFolder(rows[i])) return false;
    if (rows[i].LEVEL < 0) {
        rows[i].LEVEL = 1;
        return true;
    }
    // An open folder without reports stays open, and false tells the caller that nothing changed.
    if (i + 1 >= rows.size() || !isReport(rows[i + 1])) return false;
    rows[i].LEVEL = -1;
    return true;
}

void revealRow(std::vector<ReportTreeRow>& rows, std::size_t i) {
    if (i >= rows.size() || !isReport(rows[i])) return;
    const std::size_t folder = folderOf(rows, i);
    // folderOf gives rows.size() when no folder stands above, so the bound is tested before the
    // row is read.
    if (folder < rows.size() && rows[folder].LEVEL < 0) rows[folder].LEVEL = 1;
}

}  // namespace reportengine
