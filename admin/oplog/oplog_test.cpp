/*
 * Covers the operations log at two levels: the list and view windows driven through the simulated
 * interface, and the stock row function called directly. The window tests share a small log of
 * three records whose ids match the client, goods item and payment type that SetUp adds. Expected
 * rows count from 1 in the windows but from 0 in the array returned by stockRows.
 */
#include "admin/admin_test_util.h"
#include "admin/oplog/oplog_list.h"
#include "admin/oplog/oplog_rows.h"
#include "admin/oplog/oplog_view.h"
#include "core/names/procedure_names.h"

namespace admin::testing {
namespace {

using L = OplogList;
using V = OplogViewControl;
using core::CLI;
using core::OOP;
using core::STP;
using core::STV;

// Captions find the windows; L::kList is the list control's number and is a different thing.
constexpr std::string_view kList = "Просмотр списка критичных операций"_cp;
constexpr std::string_view kView = "Просмотр данных критичной операции"_cp;

class OplogTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        core::Client c{};
        c.ID = 200;
        c.Name = "Ромашка"_cp;
        add(CLI, c);
        core::Goods g{};
        g.ID = 7;
        g.Name = "Гвозди"_cp;
        add(STV, g);
        core::Parameter p{};
        // Id 1 is the bit for payment type 1, so this text becomes the name of the first payment
        // row.
        p.ID = 1;
        p.Data = "Наличный расчет"_cp;
        p.No = 5;
        add(STP, p);
    }
    // A goods record of an archive run (a sale of 5 from warehouse 2), a client record (the
    // debit of payment type 1) and a fictitious operation, on three days.
    void addLog() {
        core::CriticalOperation op{};
        op.ID = 10;
        op.Date = 80000;
        op.Time = 100;
        op.ID_STV = 7;
        // The warehouse and the total in element 9 are set separately; nothing in the row code
        // adds them up, so both are needed for both rows to show 5.00.
        op.ChangeT[2] = rt::Decimal(-5);
        op.ChangeT[9] = rt::Decimal(-5);
        op.Place = -1;
        op.Man = "BACKUP";
        add(OOP, op);
        // Starts from an empty record so that the goods id and stock changes of the first one
        // don't carry over.
        op = core::CriticalOperation{};
        op.ID = 11;
        op.Date = 80001;
        op.ID_CLI = 200;
        // Element 5 is the debit of payment type 1, and element 1 the current debit in the first
        // row.
        op.ChangeM[5] = rt::Decimal(70);
        op.ChangeM[1] = rt::Decimal(70);
        op.Place = 3;
        op.Man = "Петрова А.А."_cp;
        add(OOP, op);
        // Reuses the client record on purpose: the fictitious operation keeps client 200, which is
        // why the client's name is expected twice.
        op.ID = 12;
        op.Date = 80002;
        op.Fiction = 1;
        add(OOP, op);
    }
    rt::test::WindowDriver openList() {
        call(core::Proc::Browse_OOP, Request::None);
        return ui->window(kList);
    }
};

TEST_F(OplogTest, TheTabsListTheirRecordsWithTargetOperatorAndMark) {
    addLog();
    auto l = openList();
    // Dates fall from row to row, so row 1 is record 12, row 2 is record 11 and row 3 is record
    // 10.
    ASSERT_EQ(l.rows(L::kList), 3);  // newest first
    EXPECT_EQ(columnTexts(l, L::kList, 2), names({"Ромашка", "Ромашка", "Гвозди"}));
    EXPECT_EQ(columnTexts(l, L::kList, 4), names({"Петрова А.А.", "Петрова А.А.", "BACKUP"}));
    EXPECT_EQ(clipped(l.cell(L::kList, 3, 3)), "##");  // -1 does not fit "@n2"
    EXPECT_EQ(clipped(l.cell(L::kList, 1, 3)), "3");
    EXPECT_EQ(icon(l, L::kList, 1, 2), 1);  // "~Yes.Ico": the fictitious operation
    EXPECT_EQ(icon(l, L::kList, 2, 2), 2);
    EXPECT_TRUE(l.hidden(L::kSelect));
    // This tab drops records without a goods id, leaving record 10; the next drops those without a
    // client id, leaving 12 and 11.
    l.tab(L::kSheet, 2);
    EXPECT_EQ(columnTexts(l, L::kList, 2), names({"Гвозди"}));
    l.tab(L::kSheet, 3);
    EXPECT_EQ(columnTexts(l, L::kList, 2), names({"Ромашка", "Ромашка"}));
    l.press(L::kClose);
}

TEST_F(OplogTest, TheViewShowsTheChangesWithTheirSignsReversedOnOneTab) {
    addLog();
    auto l = openList();
    l.selectRow(L::kList, 3);  // the archive run's goods record
    l.press(L::kChange);
    auto v = ui->window(kView);
    EXPECT_TRUE(v.hidden(V::kClientTab));
    EXPECT_FALSE(v.hidden(V::kGoodsTab));
    EXPECT_EQ(clipped(v.text(V::kGoods)), "Гвозди"_cp);
    EXPECT_EQ(clipped(v.cell(V::kStock, 1, 0)), "Общий остаток"_cp);
    EXPECT_EQ(clipped(v.cell(V::kStock, 1, 1)), "5.00");
    // Row 1 is the total, so warehouse 2 is in row 3 and the untouched warehouse 1 in row 2.
    EXPECT_EQ(clipped(v.cell(V::kStock, 3, 0)), "Склад 2"_cp);
    EXPECT_EQ(clipped(v.cell(V::kStock, 3, 1)), "5.00");
    EXPECT_EQ(clipped(v.cell(V::kStock, 2, 1)), "0.00");
    EXPECT_EQ(clipped(v.text(V::kMan)), "BACKUP");
    v.press(V::kClose);
    EXPECT_FALSE(ui->isOpen(kView));

    l.selectRow(L::kList, 2);  // the client record
    l.press(L::kChange);
    auto c = ui->window(kView);
    EXPECT_FALSE(c.hidden(V::kClientTab));
    EXPECT_TRUE(c.hidden(V::kGoodsTab));
    EXPECT_EQ(clipped(c.text(V::kClient)), "Ромашка"_cp);
    EXPECT_EQ(c.rows(V::kSettlements), 10);
    EXPECT_EQ(clipped(c.cell(V::kSettlements, 1, 0)), "Текущее"_cp);
    // A logged 70 is shown as -70.00, the reverse of the stock case, where -5 became 5.00.
    EXPECT_EQ(clipped(c.cell(V::kSettlements, 1, 1)), "-70.00");
    // Two fixed rows come first, so payment type 1 is row 3. Its credit, element 6, was never set
    // and shows zero.
    EXPECT_EQ(clipped(c.cell(V::kSettlements, 3, 0)), "Наличный расчет"_cp);
    EXPECT_EQ(clipped(c.cell(V::kSettlements, 3, 1)), "-70.00");
    EXPECT_EQ(clipped(c.cell(V::kSettlements, 3, 2)), "0.00");
    c.press(V::kClose);
    l.press(L::kClose);
}

TEST(OplogRows, StockChangesAreRoundedAndShownAsOverflowWhenTooWide) {
    struct Case {
        const char* what;
        const char* change;
        const char* shown;
    } cases[] = {
        {"a sale", "-5", "5.00"},
        {"rounded half away from zero", "1.005", "-1.01"},
        {"the widest that fits", "-99999.994", "99,999.99"},
        {"too wide for the field", "-100000", "##########"},
        {"far too wide", "123456789.123", "##########"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::CriticalOperation op{};
        op.ChangeT[4] = rt::Decimal::parse(c.change).value();
        // The name has 23 characters, so the check below proves that three are cut.
        const auto rows = stockRows(op, [](int) { return std::string("12345678901234567890123"); });
        EXPECT_EQ(rows[4].CHAN, c.shown);
        EXPECT_EQ(rows[4].NAMET, "12345678901234567890");  // the first 20 characters
    }
}

}  // namespace
}  // namespace admin::testing
