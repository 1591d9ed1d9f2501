/*
 * Checks the tree in two halves: the pure row functions over a fixed listing in memory, then
 * ReportTree over real files in a Reports folder below the fixture's dir. Apart from one check on
 * unsorted rows, the row numbers in the model tests hold only after sortTree has put the root
 * first and the reports under their folders. The file tests write reports, call Refresh and
 * compare the DISPLAY and LEVEL of the rows. Both halves start from the same two types.
 */
#include "reportengine/tree/report_tree.h"

#include <fstream>

#include "reportengine/file/file_test_util.h"
#include "platform/datetime/date.h"
#include "platform/text/charcase.h"
#include "reportengine/file/report_file.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine::testing {
namespace {

namespace fs = std::filesystem;

ListedReport listed(const char* file, rt::Long date, rt::Long time, rt::Long size, const char* title,
                    const char* type) {
    return {file, date, time, size, std::pair<std::string, std::string>{title, type}};
}

// STATUS 0 makes treeRows open both folders, so a LEVEL of -1 in a test comes from a later step.
std::vector<ReportTypeEntry> twoTypes() {
    return {{"TVK:PrintNakl", "Накладные"_cp.data(), 0}, {"TVK:PrintKas", "Кассовые документы"_cp.data(), 0}};
}

// The rows as "DISPLAY/LEVEL".
std::vector<std::string> shown(const std::vector<ReportTreeRow>& rows) {
    std::vector<std::string> out;
    for (const ReportTreeRow& r : rows) out.push_back(rt::toUtf8(r.DISPLAY.clipped()) + "/" + std::to_string(r.LEVEL));
    return out;
}

// Beta and Alpha share date 100 and differ in time, so a sort by date has a tie to break. Title,
// time and size each put the first folder's three reports in a different order.
const std::vector<ListedReport> kListing = {
    listed("b.rpt", 100, 5, 300, "Beta", "TVK:PrintNakl"),
    listed("k.rpt", 101, 1, 100, "Kassa", "TVK:PrintKas"),
    listed("a.rpt", 100, 9, 200, "Alpha", "TVK:PrintNakl"),
    listed("p.rpt", 90, 1, 100, "Prices", "TVK:PriceList"),  // a type the tree does not show
    {"junk.rpt", 90, 1, 5, std::nullopt},                    // not a report file
    listed("c.rpt", 99, 7, 250, "Gamma", "TVK:PrintNakl"),
};

TEST(ReportTreeModelTest, ReportsStandUnderTheFolderOfTheirTypeBelowTheRoot) {
    std::vector<ReportTreeRow> rows = treeRows(kListing, twoTypes(), "Отчеты"_cp, "c:\\rep\\");
    // A default TreeSort names no column, so the reports keep the listing order Beta, Alpha, Gamma
    // even though its direction is descending.
    sortTree(rows, {});
    EXPECT_EQ(shown(rows), (std::vector<std::string>{"Отчеты (c:\\rep\\)/0", "Накладные/1", "Beta/2", "Alpha/2",
                                                     "Gamma/2", "Кассовые документы/1", "Kassa/2"}));
    std::vector<rt::Long> groups;
    for (const ReportTreeRow& r : rows) groups.push_back(r.SORTFIELD);
    EXPECT_EQ(groups, (std::vector<rt::Long>{1, 10, 11, 11, 11, 20, 21}));
    EXPECT_EQ(rows[2].FILENAME, "b.rpt");
    EXPECT_TRUE(rows[1].FILENAME.blank());
    // These rows are not sorted: with no files the two folders take 0 and 1, and the root,
    // appended last, is at 2.
    EXPECT_EQ(treeRows({}, twoTypes(), "Root", "")[2].DISPLAY, "Root");  // no folder: no brackets
}

TEST(ReportTreeModelTest, EachColumnSortsTheReportsInsideTheirFolders) {
    const struct {
        const char* name;
        TreeSort sort;
        std::vector<std::string> firstFolder;
    } cases[] = {
        {"listing order", {0, 2}, {"Beta", "Alpha", "Gamma"}},
        {"title", {1, 0}, {"Alpha", "Beta", "Gamma"}},
        {"title descending", {1, 1}, {"Gamma", "Beta", "Alpha"}},
        {"file", {2, 0}, {"Alpha", "Beta", "Gamma"}},
        {"date then time", {3, 0}, {"Gamma", "Beta", "Alpha"}},
        {"date then time descending", {3, 2}, {"Alpha", "Beta", "Gamma"}},
        {"time", {4, 0}, {"Beta", "Gamma", "Alpha"}},
        {"size", {5, 0}, {"Alpha", "Gamma", "Beta"}},
    };
    // Each case builds its rows afresh, because a stable sort of rows already sorted would carry
    // the previous case's order into the ties.
    for (const auto& c : cases) {
        std::vector<ReportTreeRow> rows = treeRows(kListing, twoTypes(), "R", "");
        sortTree(rows, c.sort);
        std::vector<std::string> first;
        // Rows 2 to 4 are the first folder's reports, after the root at 0 and the folder at 1.
        for (std::size_t i = 2; i < 5; ++i) first.push_back(rows[i].DISPLAY.clip());
        EXPECT_EQ(first, c.firstFolder) << c.name;
        EXPECT_EQ(rows[5].SORTFIELD, 20) << c.name;  // the folders keep the order of the types
    }
}

TEST(ReportTreeModelTest, ClickingTheSortColumnAgainTurnsTheDirection) {
    TreeSort sort;  // no column, descending
    EXPECT_TRUE(sortByColumn(sort, 3));
    EXPECT_EQ(sort.SORTORDER, 3);
    EXPECT_EQ(sort.SORTDIRECTION, 2);
    // The starting 2 counts only as not 0, so the turns give 0 and then 1; the 2 does not come
    // back.
    EXPECT_TRUE(sortByColumn(sort, 3));
    EXPECT_EQ(sort.SORTDIRECTION, 0);
    EXPECT_TRUE(sortByColumn(sort, 3));
    EXPECT_EQ(sort.SORTDIRECTION, 1);
    // Another column takes over the direction 1 instead of resetting it.
    EXPECT_TRUE(sortByColumn(sort, 5));
    EXPECT_EQ(sort.SORTORDER, 5);
    EXPECT_EQ(sort.SORTDIRECTION, 1);
    EXPECT_FALSE(sortByColumn(sort, 6));
    EXPECT_FALSE(sortByColumn(sort, 0));
}

TEST(ReportTreeModelTest, FoldersOpenCloseAndKeepTheirStateOverARebuild) {
    std::vector<ReportTypeEntry> types = twoTypes();
    types.push_back({"TVK:Cli", "Клиенты"_cp.data(), 0});  // no files
    std::vector<ReportTreeRow> rows = treeRows(kListing, types, "R", "");
    sortTree(rows, {});
    // The sorted rows are the root at 0, the first folder at 1 with reports 2 to 4, the second at
    // 5 with report 6, and the empty one at 7.
    contractAll(rows);
    EXPECT_EQ(rows[1].LEVEL, -1);
    EXPECT_EQ(rows[5].LEVEL, -1);
    EXPECT_EQ(rows[7].LEVEL, 1);  // an empty folder stays open
    // One folder is opened again by hand, so the rebuild has to carry over differing states and
    // not one value for all.
    rows[5].LEVEL = 1;
    // This has to come before the rebuild, as treeRows takes each folder's LEVEL from STATUS: here
    // -1, 1 and 1.
    keepFolderStates(rows, types);
    rows = treeRows(kListing, types, "R", "");
    sortTree(rows, {});
    EXPECT_EQ(rows[1].LEVEL, -1);
    EXPECT_EQ(rows[5].LEVEL, 1);
    expandAll(rows);
    EXPECT_EQ(rows[1].LEVEL, 1);
}

TEST(ReportTreeModelTest, TheSelectionMovesByRowLevelAndFolder) {
    std::vector<ReportTreeRow> rows = treeRows(kListing, twoTypes(), "R", "");
    sortTree(rows, {});
    rows[1].LEVEL = -1;  // a closed folder is a folder all the same
    // 0 root, 1 folder, 2..4 reports, 5 folder, 6 report
    const struct {
        const char* name;
        std::size_t (*move)(const std::vector<ReportTreeRow>&, std::size_t);
        std::size_t from, to;
    } cases[] = {
        {"previous report", previousReport, 3, 2},  {"previous at the top", previousReport, 0, 0},
        {"next report", nextReport, 5, 6},          {"next at the end", nextReport, 6, 6},
        {"previous at level", previousAtLevel, 6, 4}, {"previous at level: none", previousAtLevel, 2, 2},
        {"next at level", nextAtLevel, 1, 5},         {"next at level: none", nextAtLevel, 0, 0},
        {"top of folder", topOfFolder, 4, 1},         {"top of folder from a folder", topOfFolder, 5, 1},
        {"next folder", nextFolder, 2, 5},            {"next folder: none", nextFolder, 6, 6},
    };
    // Going back by level from report 6 passes folder 5 and stops at report 4 in the other folder.
    for (const auto& c : cases) EXPECT_EQ(c.move(rows, c.from), c.to) << c.name;
}

class ReportTreeTest : public ReportFileTest {
protected:
    // The deletion test sets ReportLanguage to Russian. Resetting it here and not in the test also
    // covers a test that ends early on a failed ASSERT.
    void TearDown() override {
        ReportLanguage = "English";
        ReportFileTest::TearDown();
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which then runs on
    // without the file. The tests create the Reports folder before they call it.
    void report(const std::string& file, const char* type, const char* title) {
        Report r;
        r.REPORTTYPE = type, r.REPORTNAME = title;
        ASSERT_TRUE(writeReportFile(rt::toDosPath((dir / "Reports" / file).string()), r, messages(), true));
    }
    ReportTree tree(std::string findPath) {
        ReportTree t;
        t.FINDPATH = findPath, t.ROOTLEVELNAME = "Reports", t.REPORTTYPES = twoTypes();
        return t;
    }
    std::string folder() const { return rt::toDosPath((dir / "Reports").string()); }
};

TEST_F(ReportTreeTest, ARefreshListsTheReportsOfTheTreesTypesInTheFolder) {
    fs::create_directories(dir / "Reports");
    report("sales.rpt", "TVK:PrintNakl", "Sales");
    report("cash.RPT", "TVK:PrintKas", "Cash");
    report("prices.rpt", "TVK:PriceList", "Prices");
    // notes.rpt has the right extension but no report inside, and sales.txt the wrong extension.
    // Neither may get a row, and the empty notices at the end show that skipping them raises no
    // message.
    std::ofstream(dir / "Reports" / "notes.rpt") << "not a report";
    std::ofstream(dir / "Reports" / "sales.txt") << "other";
    // With or without a closing backslash, the caption shows the path as given, while selectedFile
    // has to join it to the name with a single one.
    for (const std::string& findPath : {folder(), folder() + "\\"}) {
        ReportTree t = tree(findPath);
        ASSERT_TRUE(t.Refresh(messages()));
        // With one report in each folder, the expected rows do not depend on the order in which
        // the directory is read.
        EXPECT_EQ(shown(t.rows), (std::vector<std::string>{"Reports (" + rt::toUtf8(findPath) + ")/0", "Накладные/1",
                                                           "Sales/2", "Кассовые документы/1", "Cash/2"}));
        EXPECT_EQ(t.rows[2].FILESIZE, static_cast<rt::Long>(fs::file_size(dir / "Reports" / "sales.rpt")));
        EXPECT_NEAR(t.rows[2].FILEDATE, rt::today(), 1);  // written just now
        t.current = 4;
        EXPECT_EQ(t.selectedFile(), folder() + "\\cash.RPT");
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(ReportTreeTest, DeletingAsksAndRemovesTheSelectedFileByItsName) {
    fs::create_directories(dir / "Reports");
    report("a.rpt", "TVK:PrintNakl", "A");
    report("b.rpt", "TVK:PrintNakl", "B");
    report("k.rpt", "TVK:PrintKas", "K");
    ReportLanguage = "Russian";
    ReportTree t = tree(folder());
    // Sorting by ascending title fixes the rows whatever the directory order: root 0, folder 1, A
    // 2, B 3, folder 4, K 5.
    t.sort = {1, 0};
    ASSERT_TRUE(t.Refresh(messages()));
    t.ContractAll();
    t.rows[4].LEVEL = 1;  // the user opened the cash folder

    t.current = 0;
    t.NextFolder();  // a folder row: nothing to delete
    EXPECT_EQ(t.current, 1u);
    EXPECT_FALSE(t.DeleteReport(messages()));
    // From the folder at 1 the moves go to A at 2 and B at 3 although that folder is closed: they
    // count tree rows, not shown rows.
    t.NextReport();
    t.NextAtLevel();
    EXPECT_EQ(t.current, 3u);
    confirmAnswer = false;
    EXPECT_FALSE(t.DeleteReport(messages()));
    EXPECT_TRUE(fs::exists(dir / "Reports" / "b.rpt"));
    confirmAnswer = true;
    EXPECT_TRUE(t.DeleteReport(messages()));
    EXPECT_FALSE(fs::exists(dir / "Reports" / "b.rpt"));
    EXPECT_EQ(notices.back(), "Вы действительно хотите удалить файл b.rpt ?"_cp);
    EXPECT_EQ(captions.back(), "Вы уверены?"_cp);
    // The selection goes from the deleted B at 3 to A at 2, and the folder states -1 and 1 outlast
    // the deletion.
    EXPECT_EQ(t.current, 2u);
    EXPECT_EQ(shown(t.rows), (std::vector<std::string>{"Reports (" + rt::toUtf8(folder()) + ")/0", "Накладные/-1",
                                                       "A/2", "Кассовые документы/1", "K/2"}));
}

TEST_F(ReportTreeTest, AFolderThatCannotBeMadeShowsOnlyTheRootAndTheTypeFolders) {
    // A plain file stands where the parent folder would be, so no folder can be created below it.
    std::ofstream(dir / "plain") << "x";
    ReportTree t = tree(rt::toDosPath((dir / "plain" / "reports").string()));
    EXPECT_FALSE(t.Refresh(messages()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Invalid path: " + rt::upper(rt::toDosPath((dir / "plain" / "reports").string())));
    EXPECT_EQ(t.rows.size(), 3u);
    ReportTree made = tree(folder());
    EXPECT_TRUE(made.Refresh(messages()));  // a missing folder is made
    EXPECT_TRUE(fs::is_directory(dir / "Reports"));
}

}  // namespace
}  // namespace reportengine::testing
