#pragma once
// The tree of a report manager over its folder of report files (report_tree_model.h for the
// rows). A refresh lists the folder's *.rpt files (the current directory when FINDPATH is
// blank; the folder is made when missing), reads each one's properties row without a message
// and keeps the reports of the tree's types; the folders keep their open or closed state over
// refreshes. A file that does not read as a report drops out of the list.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/fixed_string.h"
#include "reportengine/file/file_messages.h"
#include "reportengine/tree/report_tree_model.h"

namespace reportengine {

class ReportTree {
public:
    rt::String<128> FINDPATH;
    rt::String<64> ROOTLEVELNAME;
    std::vector<ReportTypeEntry> REPORTTYPES;
    TreeSort sort;
    std::vector<ReportTreeRow> rows;
    std::size_t current = 0;  // the selected row

    // False when the folder can neither be found nor made: "Invalid path: " and the folder is
    // told, and the tree holds the root and the type folders only.
    bool Refresh(const FileMessages& messages);
    void Sort() { sortTree(rows, sort); }
    // A click on the heading of column 1..5 (report, file, date, time, size).
    void SortByColumn(int column) {
        if (sortByColumn(sort, column)) Sort();
    }
    void ContractAll() { contractAll(rows); }
    void ExpandAll() { expandAll(rows); }

    // The toolbar's moves of the selection.
    void PreviousReport() { current = previousReport(rows, current); }
    void NextReport() { current = nextReport(rows, current); }
    void PreviousAtLevel() { current = previousAtLevel(rows, current); }
    void NextAtLevel() { current = nextAtLevel(rows, current); }
    void TopOfFolder() { current = topOfFolder(rows, current); }
    void NextFolder() { current = nextFolder(rows, current); }
    // Deletes the selected report's file (by its name, in the folder) once the user confirms,
    // refreshes and selects the row above. Nothing on the root or a folder row, or when the
    // file cannot be deleted.
    bool DeleteReport(const FileMessages& messages);

    // The selected row's report file in the program's form; blank for the root and folders.
    std::string selectedFile() const;

private:
    std::string folder() const;  // FINDPATH without a trailing "\"
    std::string fileIn(const std::string& name) const;
};

}  // namespace reportengine
