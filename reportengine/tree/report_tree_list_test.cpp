#include "reportengine/tree/report_tree_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/datetime/date.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/test_ui.h"

namespace reportengine {
namespace {

using namespace rt::literals;
using Texts = std::vector<std::string>;
constexpr int kList = 1, kNext = 2;

ListedReport listed(const char* file, rt::Long date, rt::Long size, const char* title, const char* type) {
    return {file, date, 0, size, std::pair<std::string, std::string>{title, type}};
}

// A manager's window around the list over a tree of two folders, the first of three reports.
struct ManagerRun {
    ManagerRun() {
        tree.REPORTTYPES = {{"TVK:PrintNakl", "Накладные"_cp.data(), 0}, {"TVK:PrintKas", "Касса"_cp.data(), 0}};
        tree.rows = treeRows({listed("b.rpt", rt::calendarDate(2026, 5, 14), 300, "Beta", "TVK:PrintNakl"),
                              listed("k.rpt", 101, 100, "Kassa", "TVK:PrintKas"),
                              listed("a.rpt", 102, 200, "Alpha", "TVK:PrintNakl"),
                              listed("c.rpt", 99, 250, "Gamma", "TVK:PrintNakl")},
                             tree.REPORTTYPES, "Отчеты"_cp, "");
        tree.Sort();
        tree.ContractAll();
        rt::start([this] {
            rt::Window w(rt::WindowKind::Dialog, "Менеджер"_cp);
            ReportTreeList list(w, kList, tree);
            w.button(kNext, "Next");
            w.open();
            list.show();
            while (auto ev = w.accept()) {
                if (list.handle(*ev)) continue;
                if (ev->event == rt::Ev::Accepted && ev->control == kNext) {
                    tree.NextReport();
                    list.show();
                }
            }
        });
    }
    ReportTree tree;
};

// The first column of every row the list shows.
Texts titles(rt::test::WindowDriver& w) {
    Texts out;
    for (int r = 1; r <= w.rows(kList); ++r) out.push_back(rt::toUtf8(w.cell(kList, r, 0)));
    return out;
}

TEST(ReportTreeList, FoldersOpenAndCloseAndHeadingsSort) {
    rt::test::Ui ui;
    ManagerRun run;
    ui.settle();
    auto w = ui.window("Менеджер"_cp);
    EXPECT_EQ(titles(w), (Texts{"Отчеты", "   + Накладные", "   + Касса"}));

    w.doubleClick(kList, 2);
    EXPECT_EQ(titles(w), (Texts{"Отчеты", "   - Накладные", "      Beta", "      Alpha", "      Gamma", "   + Касса"}));
    EXPECT_EQ(w.cell(kList, 3, 1), "b.rpt");
    EXPECT_EQ(w.cell(kList, 3, 4), "300");
    EXPECT_EQ(w.cell(kList, 2, 1), "");  // a folder shows no file, date or size
    EXPECT_EQ(w.cell(kList, 2, 4), "");
    EXPECT_EQ(w.cell(kList, 2, 2), "");
    EXPECT_EQ(w.cell(kList, 3, 2), "14/05/2026");

    w.pressHeading(kList, 1);  // by title, the direction as restored (descending)
    EXPECT_EQ(titles(w)[2], "      Gamma");
    w.pressHeading(kList, 1);  // again: the other direction
    EXPECT_EQ(titles(w), (Texts{"Отчеты", "   - Накладные", "      Alpha", "      Beta", "      Gamma", "   + Касса"}));
    EXPECT_EQ(w.selected(kList), 2);  // the folder stays selected

    w.selectRow(kList, 4);  // Beta
    EXPECT_EQ(run.tree.selectedFile(), "b.rpt");
    w.pressHeading(kList, 5);  // by size: Beta moves, the selection with it
    EXPECT_EQ(run.tree.selectedFile(), "b.rpt");
    EXPECT_EQ(rt::toUtf8(w.cell(kList, w.selected(kList), 0)), "      Beta");

    w.doubleClick(kList, 2);
    EXPECT_EQ(titles(w).size(), 3u);
    w.doubleClick(kList, 1);  // the root neither opens nor closes
    EXPECT_EQ(titles(w).size(), 3u);
    w.close();
}

TEST(ReportTreeList, AMoveIntoAClosedFolderOpensIt) {
    rt::test::Ui ui;
    ManagerRun run;
    ui.settle();
    auto w = ui.window("Менеджер"_cp);
    w.selectRow(kList, 2);
    w.press(kNext);  // the first report of the closed folder
    EXPECT_EQ(run.tree.selectedFile(), "b.rpt");
    EXPECT_EQ(w.rows(kList), 6);
    EXPECT_EQ(w.selected(kList), 3);
    w.close();
}

}  // namespace
}  // namespace reportengine
