#pragma once
// The rows of the report managers' tree, as pure functions: a root row, one folder row per
// report type in the order of the types, each followed by the report files of its type. Rows
// sort by their group (SORTFIELD) and within it by one of five columns; folders open and
// close; the selection moves by row, by level and by folder.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

namespace reportengine {

inline constexpr rt::Short kRootIcon = 1;
inline constexpr rt::Short kFolderIcon = 2;
inline constexpr rt::Short kReportIcon = 3;

struct ReportTreeRow {
    rt::String<256> FILENAME;  // the report file's name; blank on the root and folder rows
    rt::Long FILEDATE = 0;
    rt::Long FILETIME = 0;
    rt::Long FILESIZE = 0;
    rt::String<64> DISPLAY;  // the report's title, the folder's description or the root caption
    rt::Short ICON = 0;
    rt::Long LEVEL = 0;  // 0 root, 1 folder (-1 closed), 2 report
    rt::String<32> REPORTTYPE;
    rt::Long SORTFIELD = 0;  // 1 the root; 10n the folder of the n-th type; 10n+1 its reports
    friend bool operator==(const ReportTreeRow&, const ReportTreeRow&) = default;
};

struct ReportTypeEntry {
    rt::String<32> REPORTTYPE;
    rt::String<64> TYPEDESCRIPTION;
    rt::Long STATUS = 0;  // the folder's state kept over refreshes: 1 open, -1 closed, 0 not yet known
};

// A report file found in the folder: its directory entry and its properties row's title and
// type (nullopt when the row could not be read).
struct ListedReport {
    std::string fileName;  // cp1251
    rt::Long date = 0;
    rt::Long time = 0;
    rt::Long size = 0;
    std::optional<std::pair<std::string, std::string>> titleAndType;
};

enum class SortColumn : rt::Byte { None = 0, Title = 1, File = 2, Date = 3, Time = 4, Size = 5 };

struct TreeSort {
    rt::Byte SORTORDER = 0;      // a SortColumn
    rt::Byte SORTDIRECTION = 2;  // 0 ascending, other values descending
};

// The folder rows' states into the types: the n-th folder row into the n-th type.
void keepFolderStates(const std::vector<ReportTreeRow>& rows, std::vector<ReportTypeEntry>& types);

// The rows of the listed reports of the given types, the folders and the root (listing order
// kept before sorting). findPath is shown after the root caption as stored.
std::vector<ReportTreeRow> treeRows(const std::vector<ListedReport>& listed, const std::vector<ReportTypeEntry>& types,
                                    std::string_view rootName, std::string_view findPath);

// Stable: by SORTFIELD, then by the column (descending when SORTDIRECTION is not 0).
void sortTree(std::vector<ReportTreeRow>& rows, const TreeSort& sort);
// A click on the heading of column 1..5: that column, or the other direction when it is the
// sort column already. False for any other column.
bool sortByColumn(TreeSort& sort, int column);

void contractAll(std::vector<ReportTreeRow>& rows);  // folders that hold reports close
void expandAll(std::vector<ReportTreeRow>& rows);

// The rows a tree list shows, in order: all but the reports of a closed folder.
std::vector<std::size_t> shownRows(const std::vector<ReportTreeRow>& rows);
// A closed folder opens, an open one that holds reports closes; false on any other row.
bool toggleFolder(std::vector<ReportTreeRow>& rows, std::size_t i);
// Opens the closed folder that hides row i, if one does.
void revealRow(std::vector<ReportTreeRow>& rows, std::size_t i);

// The selection after a move from `current`; `current` when there is nowhere to go.
std::size_t previousReport(const std::vector<ReportTreeRow>& rows, std::size_t current);
std::size_t nextReport(const std::vector<ReportTreeRow>& rows, std::size_t current);
std::size_t previousAtLevel(const std::vector<ReportTreeRow>& rows, std::size_t current);
std::size_t nextAtLevel(const std::vector<ReportTreeRow>& rows, std::size_t current);
std::size_t topOfFolder(const std::vector<ReportTreeRow>& rows, std::size_t current);
std::size_t nextFolder(const std::vector<ReportTreeRow>& rows, std::size_t current);

}  // namespace reportengine
