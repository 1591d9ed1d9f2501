/*
 * Drives the report managers through a simulated window and checks what they show, hand over,
 * start and save. The fixture swaps the procedure of every report kind for a recorder, so Print or
 * Change on a report ends in a Started record taken from the shared hand-over variables, not in a
 * real report. A test writes its report files first, opens a manager on a thread of its own, acts
 * on rows by number and then compares the list, the records or the settings file. Rows count from
 * 1, the root, and opening or closing a folder shifts the rows below it.
 */
#include "reportsources/managers/report_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "reportsources/sources/source_test_util.h"

namespace reportsources::testing {
namespace {

using M = ReportManager;
using reportengine::ReportTreeRow;
using stock::testing::clipped;

// The managers of all three procedures open under this one caption, so open() finds the window by
// it whichever of them it started.
constexpr std::string_view kCaption = "Менеджер отчетов "_cp;

// What a started data source found in the hand-over.
struct Started {
    // Copied while the source's procedure runs, because the hand-over variables are shared and a
    // later start overwrites them.
    std::string kind, file, folder;
    long design = 0;
    int thread = 0;
};

class ReportManagerTest : public SourcesTest {
protected:
    // The globals are put back to known values because the tests change them: one sets another
    // ReportsDir, one leaves ReportSelectMode at 2.
    void SetUp() override {
        SourcesTest::SetUp();
        core::ReportsDir = "Reports";
        core::ReportSelectMode = 0;
        for (const ManagerKind& k : allReportKinds()) {
            // The recorder owns its copy of the kind, since it runs later and on another thread,
            // after this loop has ended.
            const std::string kind(k.type);
            core::setNamedProcedure(kind, [this, kind] {
                started.push_back({kind, core::ReportFileName.clip(), core::ReportFolder.clip(),
                                   core::ReportDesignMode, rt::currentThread()});
            });
        }
    }
    // The recorders hold a pointer to this fixture, so they are taken out before it is destroyed.
    void TearDown() override {
        core::ReportSelectMode = 0;
        core::clearNamedProcedures();
        SourcesTest::TearDown();
    }
    // REPORTTYPE decides the folder the report is listed under. The function returns void because
    // ASSERT_TRUE needs that; a failed write ends only this helper, and the calling test goes on.
    void file(std::string_view name, std::string_view kind, std::string_view title) {
        reportengine::Report r = reportengine::newReport(1);
        r.REPORTTYPE = kind;
        r.REPORTNAME = title;
        ASSERT_TRUE(reportengine::writeReportFile("Reports\\" + std::string(name), r, fileMessages(face()), true));
    }
    // The manager on a thread of its own, as the menu starts it.
    rt::test::WindowDriver open(void (*manager)() = TVK_Manager) {
        // Cleared before the start, as the new thread sets it once the manager returns. The thread
        // takes the function pointer by value, since open() returns while the manager still runs.
        done = false;
        rt::start([this, manager] {
            manager();
            done = true;
        });
        // Without this wait the window might not be there yet when it is looked up.
        ui->settle();
        return ui->window(kCaption);
    }
    // A row's title without the indent of its level and a folder's "+ " or "- " (UTF-8).
    static std::string title(rt::test::WindowDriver& w, int row) {
        // The blanks go first and the mark after them: "   + X" becomes "+ X" and then "X". The
        // root and the reports carry no mark and lose at most their indent. A blank cell ends up
        // empty, as erasing up to npos takes the whole text.
        std::string t = w.cell(M::kList, row, 0);
        t.erase(0, t.find_first_not_of(' '));
        if (t.starts_with("+ ") || t.starts_with("- ")) t.erase(0, 2);
        return rt::toUtf8(t);
    }
    static std::vector<std::string> titles(rt::test::WindowDriver& w) {
        std::vector<std::string> t;
        for (int r = 1; r <= w.rows(M::kList); ++r) t.push_back(title(w, r));
        return t;
    }
    // Opens the closed folder of row n, as Print on it does.
    static void openFolder(rt::test::WindowDriver& w, int row) {
        // Print toggles a folder, so a second call on the same row closes it and hides its reports
        // again.
        w.selectRow(M::kList, row);
        w.press(M::kPrint);
    }
    // The fallback "-" stands for a key that is not in the file, which lets a test prove that a
    // setting was never written.
    static std::string ini(std::string_view section, std::string_view key) {
        return rt::getProfileString(core::kIniFile, section, key, "-");
    }

    // Filled on the threads of the sources; a test that expects starts calls ui->settle() before
    // it reads the records.
    std::vector<Started> started;
    // True once the manager procedure has returned, which tells a closed manager from one still
    // open.
    bool done = false;
};

// The folder does not exist beforehand, so the manager has to create it. Nine kinds and the root
// give ten rows, and kind n stands in row n + 1. A folder without reports carries the open mark "-
// ".
TEST_F(ReportManagerTest, AnEmptyFolderShowsEveryKindOpen) {
    core::ReportsDir = "New\\Reports";
    auto w = open();
    EXPECT_TRUE(std::filesystem::is_directory("New/Reports"));
    ASSERT_EQ(w.rows(M::kList), 10);
    EXPECT_EQ(w.cell(M::kList, 1, 0), "Reports (New\\Reports)");
    std::size_t n = 0;
    for (const ManagerKind& k : allReportKinds()) {
        ++n;
        EXPECT_EQ(w.cell(M::kList, static_cast<int>(n) + 1, 0), "   - " + std::string(k.description)) << "open";
    }
    EXPECT_FALSE(w.hidden(M::kExpand));
    w.close();
    EXPECT_TRUE(done);
}

// Three readable reports of different kinds lie beside one file that is no report; that one must
// neither add a row nor stop the listing.
TEST_F(ReportManagerTest, EachManagerListsItsOwnKinds) {
    file("nakl.rpt", core::Proc::TVK_PrintNakl, "Накладная"_cp);
    file("kas.rpt", core::Proc::TVK_PrintKas, "Ордер"_cp);
    file("cli.rpt", core::Proc::TVK_Cli, "Клиенты"_cp);
    { std::ofstream("Reports/broken.rpt") << "not a report"; }
    struct Case {
        const char* name;
        void (*manager)();
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"all", TVK_Manager,
         {"Reports (Reports)", "Накладные, счет-фактуры и список сертификатов к накладной", "Накладная",
          "Отчеты по справочнику товаров", "Кассовые документы", "Ордер", "Отчеты по перемещениям товаров",
          "Отчеты по справочнику клиентов", "Клиенты", "Карточка клиента", "Карточка товара",
          "Отчет по кассовым операциям", "Отчет по накладным"}},
        {"waybills", TVK_Manager_Nakl,
         {"Reports (Reports)", "Накладные, счет-фактуры и список сертификатов к накладной", "Накладная"}},
        {"cash", TVK_Manager_Kas, {"Reports (Reports)", "Кассовые документы", "Ордер"}},
    };
    for (const Case& c : cases) {
        auto w = open(c.manager);
        // The full manager's 13 expected rows include 3 reports hidden at first, which leaves 10;
        // a single-kind list has 3 rows with 1 hidden, which leaves 2.
        EXPECT_EQ(w.rows(M::kList), static_cast<int>(c.rows.size()) - (c.manager == TVK_Manager ? 3 : 1))
            << c.name << ": the folders that hold reports come closed";
        // The expected titles are those of the opened tree. Expand opens every folder at once,
        // while a single-kind list has just the folder in row 2.
        if (c.manager == TVK_Manager) w.press(M::kExpand);
        else openFolder(w, 2);
        EXPECT_EQ(titles(w), c.rows) << c.name;
        if (c.manager != TVK_Manager) {
            EXPECT_TRUE(w.hidden(M::kSelect)) << c.name;
        }
        w.close();
    }
}

TEST_F(ReportManagerTest, PrintOpensAFolderOrStartsTheKindsSource) {
    file("cli.rpt", core::Proc::TVK_Cli, "Клиенты"_cp);
    auto w = open();
    // Folders holding reports come closed: the client folder is row 6, its report hidden.
    ASSERT_EQ(w.rows(M::kList), 10);
    // While the folder is closed, its "+ " is the only sign of the report in it: the next row is
    // already the next kind's folder.
    EXPECT_EQ(rt::toUtf8(w.cell(M::kList, 6, 0)), "   + Отчеты по справочнику клиентов");
    EXPECT_EQ(title(w, 7), "Карточка клиента");
    openFolder(w, 6);
    ASSERT_EQ(w.rows(M::kList), 11);
    EXPECT_EQ(rt::toUtf8(w.cell(M::kList, 7, 0)), "      Клиенты");
    EXPECT_EQ(clipped(w.cell(M::kList, 7, 1)), "cli.rpt");
    EXPECT_EQ(clipped(w.cell(M::kList, 7, 2)).size(), 10u) << w.cell(M::kList, 7, 2);  // the day of the file
    EXPECT_EQ(clipped(w.cell(M::kList, 6, 2)), "") << "a folder has no date";
    openFolder(w, 6);  // and closes again
    EXPECT_EQ(w.rows(M::kList), 10);
    // Opened once more so that row 7 below is the report again and not the folder of the next
    // kind.
    openFolder(w, 6);
    w.selectRow(M::kList, 1);
    w.press(M::kPrint);  // the root: nothing
    w.selectRow(M::kList, 7);
    // Enter in the list must act as Print does. The single record afterwards also shows that Print
    // on the root and on the folder started no source.
    w.key(M::kList, rt::Key::Enter);
    ui->settle();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].kind, core::Proc::TVK_Cli);
    EXPECT_EQ(started[0].file, "cli.rpt");
    EXPECT_EQ(started[0].folder, "Reports");
    EXPECT_EQ(started[0].design, 0);
    EXPECT_NE(started[0].thread, w.thread()) << "a thread of its own";
    w.close();
}

TEST_F(ReportManagerTest, NewAndChangeDesignAndTheNewestFileBecomesCurrent) {
    file("a.rpt", core::Proc::TVK_Cli, "А"_cp);
    // Set two hours back so that b.rpt, written later in the test, is the newest file beyond
    // doubt, however coarse the file times are.
    std::filesystem::last_write_time("Reports/a.rpt",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    auto w = open();
    openFolder(w, 6);
    w.selectRow(M::kList, 7);  // the report a.rpt
    w.press(M::kChange);
    w.selectRow(M::kList, 6);  // its folder: Change designs a new one
    w.press(M::kChange);
    w.selectRow(M::kList, 3);  // the goods folder
    w.press(M::kNew);
    w.selectRow(M::kList, 1);  // the root: nothing
    w.press(M::kNew);
    ui->settle();
    // Four presses give three starts, as the root has no kind to design. An empty file name tells
    // the source to make a new report, a filled one which report to change.
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].kind + " " + started[0].file, std::string(core::Proc::TVK_Cli) + " a.rpt");
    EXPECT_EQ(started[1].kind + " " + started[1].file, std::string(core::Proc::TVK_Cli) + " ");
    EXPECT_EQ(started[2].kind + " " + started[2].file, std::string(core::Proc::TVK_PriceList) + " ");
    for (const Started& s : started) EXPECT_EQ(s.design, 1);

    w.selectRow(M::kList, 6);
    w.press(M::kNew);
    ui->settle();
    file("b.rpt", core::Proc::TVK_Cli, "Б"_cp);  // the designer saved a new report
    // Focus stands for the user coming back from the designer, upon which the manager takes the
    // tree again. The client folder now holds two reports, so the row count differs from that at
    // the press and the newest file becomes current.
    w.focus();
    EXPECT_EQ(title(w, w.selected(M::kList)), "Б");
    w.selectRow(M::kList, 2);
    w.press(M::kChange);  // a waybill folder: a new report, none saved
    // Nothing was saved this time, so the row count is unchanged and row 2 has to stay current,
    // although b.rpt is still the newest file.
    w.focus();
    EXPECT_EQ(w.selected(M::kList), 2);
    w.close();
}

TEST_F(ReportManagerTest, ANameThatWouldBeCutIsToldAndNotHandedOver) {
    // With its extension the name has 94 characters, more than the hand-over's file name takes.
    const std::string name = std::string(90, 'x') + ".rpt";
    file(name, core::Proc::TVK_PrintKas, "Длинный"_cp);
    core::ReportFileName = "before.rpt";
    auto w = open(TVK_Manager_Kas);
    openFolder(w, 2);
    w.selectRow(M::kList, 3);
    // Queued before the press, because the message comes up while Print is being handled.
    ui->answer(rt::Button::Ok, name);
    w.press(M::kPrint);
    ui->settle();
    EXPECT_NE(lastMessage().find(name), std::string::npos) << lastMessage();
    // The refusal is complete: no source starts and the earlier name stays, so a source never gets
    // a shortened name that could mean another file.
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(core::ReportFileName.clip(), "before.rpt");
    w.close();
}

TEST_F(ReportManagerTest, SelectionModeHandsTheChosenFileBack) {
    file("nakl.rpt", core::Proc::TVK_PrintNakl, "Накладная"_cp);
    // A value already in the hand-over, to see that closing without a choice leaves it alone.
    core::ReportFileName = "before.rpt";
    {
        auto w = open(TVK_Manager_Nakl);
        w.close();
        EXPECT_EQ(core::ReportFileName.clip(), "before.rpt") << "closed without a choice";
    }
    // Set before the manager opens, since the mode it is opened in decides whether the choosing
    // button is shown.
    core::ReportSelectMode = 1;
    auto w = open(TVK_Manager_Nakl);
    EXPECT_FALSE(w.hidden(M::kSelect));
    w.selectRow(M::kList, 1);
    // The root names no file, so the press is answered by a beep and the manager stays open.
    w.press(M::kSelect);
    EXPECT_EQ(ui->beeps(), 1);
    EXPECT_FALSE(done);
    openFolder(w, 2);
    w.selectRow(M::kList, 3);
    // A successful choice closes the manager by itself, so this window needs no close().
    w.press(M::kSelect);
    EXPECT_TRUE(done);
    EXPECT_EQ(core::ReportFileName.clip(), "nakl.rpt");
    EXPECT_EQ(core::ReportFolder.clip(), "Reports");
    EXPECT_EQ(core::ReportSelectMode, 2) << "told the editor a file was chosen";
    EXPECT_TRUE(started.empty());
}

TEST_F(ReportManagerTest, DeleteAsksAndSelectsTheRowAbove) {
    file("a.rpt", core::Proc::TVK_PrintKas, "А"_cp);
    file("b.rpt", core::Proc::TVK_PrintKas, "Б"_cp);
    auto w = open(TVK_Manager_Kas);
    openFolder(w, 2);
    ASSERT_EQ(w.rows(M::kList), 4);
    // Row 4 is b.rpt. The first press is answered with No and must leave the file; the second, on
    // the same row, is answered with Yes.
    w.selectRow(M::kList, 4);
    ui->answer(rt::Button::No, "Вы действительно хотите удалить файл b.rpt ?"_cp);
    w.press(M::kDelete);
    EXPECT_TRUE(std::filesystem::exists("Reports/b.rpt"));
    ui->answer(rt::Button::Yes);
    w.press(M::kDelete);
    EXPECT_FALSE(std::filesystem::exists("Reports/b.rpt"));
    EXPECT_EQ(w.rows(M::kList), 3);
    // The deleted row was the last one, so the selection moves up to row 3, the report a.rpt.
    EXPECT_EQ(w.selected(M::kList), 3);
    w.selectRow(M::kList, 2);
    w.press(M::kDelete);  // a folder: no question
    EXPECT_EQ(w.rows(M::kList), 3);
    w.close();
}

TEST_F(ReportManagerTest, SettingsAreReadAndWrittenOnlyWhenChanged) {
    file("a.rpt", core::Proc::TVK_PrintKas, "А"_cp);
    file("b.rpt", core::Proc::TVK_PrintKas, "Б"_cp);
    const std::string section = core::Proc::TVK_Manager_Kas;
    rt::putProfileString(core::kIniFile, section, "SortOrder", "2");
    rt::putProfileString(core::kIniFile, section, "SortDirection", "1");
    rt::putProfileString(core::kIniFile, section, "SelectedReport", "4");
    {
        auto w = open(TVK_Manager_Kas);
        // Both reports are listed though the test opened no folder: the stored row 4 lies inside
        // one, and that folder comes open so that the selection can be shown. Order 2 with
        // direction 1 puts b.rpt before a.rpt.
        EXPECT_EQ(titles(w), (std::vector<std::string>{"Reports (Reports)", "Кассовые документы", "Б", "А"}));
        EXPECT_EQ(w.selected(M::kList), 4);
        w.close();
    }
    // No column was dragged, so closing writes no width, and the stored selection stays as it was.
    EXPECT_EQ(ini(section, "ReportColumnWidth"), "-");
    EXPECT_EQ(ini(section, "SelectedReport"), "4");
    rt::putProfileString(core::kIniFile, section, "SelectedReport", "40");  // more rows than there are
    {
        auto w = open(TVK_Manager_Kas);
        // A stored row past the end of the tree falls back to the root and does not leave the list
        // without a selection.
        EXPECT_EQ(w.selected(M::kList), 1);
        w.selectRow(M::kList, 2);
        w.dragColumn(M::kList, 2, 75);  // the file column
        w.close();
    }
    EXPECT_EQ(ini(section, "SelectedReport"), "2");
    EXPECT_EQ(ini(section, "SortOrder"), "2");
    EXPECT_EQ(ini(section, "FileColumnWidth"), "75");
    EXPECT_EQ(ini(section, "ReportColumnWidth"), "-") << "not dragged";
    auto w = open(TVK_Manager_Kas);
    // The format counts its columns from 0, so columns[1] is the column dragged as number 2.
    EXPECT_EQ(w.model().find(M::kList)->format.columns[1].width, 75) << "read back";
    w.close();
}

TEST_F(ReportManagerTest, AHeadingPressSortsTheReportsInsideTheirFoldersAndIsKept) {
    file("a.rpt", core::Proc::TVK_PrintKas, "Второй"_cp);
    file("b.rpt", core::Proc::TVK_PrintKas, "Первый"_cp);
    file("c.rpt", core::Proc::TVK_PrintNakl, "Накладная"_cp);
    const std::string section = core::Proc::TVK_Manager;
    {
        auto w = open();
        w.press(M::kExpand);
        // The starting order of the two cash reports is not assumed: b.rpt is looked up by its
        // file name, and the selection must then follow it through each sort.
        w.selectRow(M::kList, clipped(w.cell(M::kList, 6, 1)) == "b.rpt" ? 6 : 7);  // "Первый"
        // Each press starts from the state the one before it left, so the order of these cases
        // matters. Pressing the same heading turns the direction and another heading keeps it: up
        // by title, down by title, still down by file, up by file. That ends in SortOrder 2 and
        // SortDirection 0, which the settings are checked for.
        const struct {
            const char* name;
            int column;
            std::vector<std::string> cash;  // the reports of the cash folder, rows 6 and 7
            int selected;                   // the row of b.rpt
        } presses[] = {
            {"by title", 1, {"Второй", "Первый"}, 7},
            {"by title again: turned", 1, {"Первый", "Второй"}, 6},
            {"by file, the direction kept", 2, {"Первый", "Второй"}, 6},
            {"by file again: turned", 2, {"Второй", "Первый"}, 7},
        };
        for (const auto& p : presses) {
            w.pressHeading(M::kList, p.column);
            EXPECT_EQ(title(w, 3), "Накладная") << p.name << ": the folders keep their places";
            EXPECT_EQ(title(w, 5), "Кассовые документы") << p.name;
            EXPECT_EQ((std::vector<std::string>{title(w, 6), title(w, 7)}), p.cash) << p.name;
            EXPECT_EQ(w.selected(M::kList), p.selected) << p.name << ": the selection stays on its report";
        }
        w.close();
    }
    EXPECT_EQ(ini(section, "SortOrder"), "2");
    EXPECT_EQ(ini(section, "SortDirection"), "0");
    auto w = open();
    // Needed for the row numbers: with the waybill folder closed, the cash reports would stand one
    // row higher than 6 and 7.
    w.press(M::kExpand);
    EXPECT_EQ((std::vector<std::string>{title(w, 6), title(w, 7)}), (std::vector<std::string>{"Второй", "Первый"}))
        << "the sort read back";
    w.close();
}

TEST_F(ReportManagerTest, PopupAndToolbarActOnTheCurrentRow) {
    file("a.rpt", core::Proc::TVK_Cli, "А"_cp);
    file("b.rpt", core::Proc::TVK_Kassa, "Б"_cp);
    auto w = open();
    EXPECT_EQ(core::sharedToolbar().tooltip(core::Tool::Insert), "Новый отчет"_cp);
    EXPECT_EQ(w.rows(M::kList), 10);
    w.press(M::kExpand);
    // The ten rows of the closed list and the two reports it hid.
    EXPECT_EQ(w.rows(M::kList), 12);
    w.selectRow(M::kList, 1);
    ui->answerPopup(1);  // Print on the root: nothing
    w.key(M::kList, rt::Key::MouseRight);
    EXPECT_EQ(ui->popups().back(),
              "Печатать|Добавить|Править|Удалить|Раскрыть все|Свернуть все"_cp);
    // The press is forwarded by the number of the manager's thread and handled there, hence the
    // wait. A failed ASSERT_TRUE leaves only the lambda, and the test goes on.
    const auto tool = [&](int n) {
        ASSERT_TRUE(core::forwardToolbarPress(n, w.thread()));
        ui->settle();
    };
    w.selectRow(M::kList, 7);  // "А" in the client folder
    tool(2008);                // the next row
    EXPECT_EQ(title(w, w.selected(M::kList)), "Карточка клиента");
    w.selectRow(M::kList, 7);
    // Folders are passed over: from row 7 the move skips rows 8, 9 and 10 and ends on the report
    // in row 11, while 2008 above stopped at the very next row.
    tool(2006);  // the next report
    EXPECT_EQ(title(w, w.selected(M::kList)), "Б");
    tool(core::Tool::Select);
    ui->settle();
    // A single record also shows that Print chosen from the popup on the root started nothing.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].kind, core::Proc::TVK_Kassa);
    w.close();
}

}  // namespace
}  // namespace reportsources::testing
