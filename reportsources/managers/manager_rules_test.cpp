/*
 * Runs both row rules against one six-row tree, built afresh for each case because
 * restoreSelection writes into the rows it gets.
 */
#include "reportsources/managers/manager_rules.h"

#include <gtest/gtest.h>

namespace reportsources {
namespace {

using reportengine::ReportTreeRow;

ReportTreeRow row(rt::Short icon, rt::Long level, rt::Long date = 0, rt::Long time = 0) {
    ReportTreeRow r;
    r.ICON = icon;
    r.LEVEL = level;
    r.FILEDATE = date;
    r.FILETIME = time;
    return r;
}

// root, folder (closed), two reports, folder (closed), one report
std::vector<ReportTreeRow> tree() {
    // Row 2 has the latest time but an older date, so the date must be compared before the time.
    // Rows 3 and 5 are equal in both, which tests that the first one wins.
    return {row(1, 0), row(2, -1), row(3, 2, 100, 50), row(3, 2, 101, 10), row(2, -1), row(3, 2, 101, 10)};
}

TEST(ManagerRules, TheRowAfterADesign) {
    struct Case {
        const char* name;
        std::size_t rowsBefore, rowBefore, expected;
    };
    const Case cases[] = {
        {"same count: the row of the action", 6, 4, 4},
        {"a new file: the newest, the first of equals", 5, 1, 3},
        {"the row of the action beyond the rows", 6, 9, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(rowAfterDesign(tree(), c.rowsBefore, c.rowBefore), c.expected) << c.name;
    // The count differs, 2 against 3, yet neither row has a date, so the old row 1 is kept.
    EXPECT_EQ(rowAfterDesign({row(1, 0), row(2, 1)}, 3, 1), 1u) << "no dated row wins";
}

TEST(ManagerRules, TheSavedRowOpensItsFolder) {
    struct Case {
        const char* name;
        long saved;
        std::optional<std::size_t> row;
        rt::Long firstFolder, secondFolder;
    };
    // Saved numbers count from 1 and expected rows from 0: 6 is row 5, whose folder is row 4. The
    // other folder must stay closed at -1.
    const Case cases[] = {
        {"a report opens its folder", 6, 5, -1, 1},
        {"a folder stays as it is", 2, 1, -1, -1},
        {"beyond the rows: nothing", 7, std::nullopt, -1, -1},
        {"zero: nothing", 0, std::nullopt, -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<ReportTreeRow> rows = tree();
        EXPECT_EQ(restoreSelection(rows, c.saved), c.row) << c.name;
        EXPECT_EQ(rows[1].LEVEL, c.firstFolder) << c.name;
        EXPECT_EQ(rows[4].LEVEL, c.secondFolder) << c.name;
    }
}

}  // namespace
}  // namespace reportsources
