/*
 * Checks the turnover reports at three depths: the test whether a waybill line counts, the running
 * totals, and the report windows driven from their controls to the printed text. The first two
 * call lineCounts and GoodsTurnover directly and need no files. The window tests share a fixture
 * whose waybills differ in date, direction, payment type and payment state, and they look for the
 * resulting amounts in the text that the sink collects. PayTypeMask is a global, so its value
 * carries over between tests until a sales window sets it again.
 */
#include "printing/reports/goods_turnover.h"

#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "printing/reports/goods_turnover_report.h"
#include "printing/reports/pay_type_choice.h"
#include "printing/reports/pay_type_mask.h"
#include "printing/reports/register_reports.h"
#include "printing/reports/report_test_util.h"

#include <gtest/gtest.h>

namespace printing::reports {
namespace {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

// The parse result is dereferenced unchecked, so s must be a well-formed number.
Decimal d(const char* s) { return *Decimal::parse(s); }

// Fills the fields that the cases below vary. From and To_ decide the direction: 1 and 2 are
// warehouses and 100 is a client, so 1 to 100 is a sale, 100 to 1 a receipt and 1 to 2 an internal
// move.
core::WaybillHeader hn(Long from, Long to, Long date, rt::Byte isPay, rt::Byte payType) {
    core::WaybillHeader h{};
    h.ID = 1;
    h.From = from;
    h.To_ = to;
    h.Date_N = date;
    h.Is_Pay = isPay;
    h.Pay_Type = payType;
    return h;
}

// The base options are wide: warehouse 9 takes any warehouse, waybills 1 any payment state and
// mask 255 any type bit. A case that narrows one of them therefore shows the effect of that
// setting alone.
TEST(GoodsTurnover, WhichLinesCount) {
    // Both bounds belong to the period: days 1000 and 1010 count, 999 and 1011 do not.
    const Long from = 1000, to = 1010;
    const TurnoverOptions sales{.flow = Flow::Sales, .from = from, .to = to, .warehouse = 9, .waybills = 1,
                                .payTypes = 255};
    // No payTypes here: a receipt of type 0 is expected to count, so the mask plays no part in
    // receipts.
    const TurnoverOptions receipts{.flow = Flow::Receipts, .from = from, .to = to, .warehouse = 9, .waybills = 1};
    // The options come in by value, so the change touches a copy and the base stays as it is for
    // the next case.
    const auto with = [](TurnoverOptions o, auto change) {
        change(o);
        return o;
    };
    struct Case {
        const char* name;
        core::WaybillHeader header;
        TurnoverOptions options;
        bool counts;
    };
    // Mask 3 holds bits 1 and 2: type 4 gives 4 & 3 = 0 and is left out, type 2 gives 2 & 3 = 2
    // and counts. Of the payment states, waybills 2 takes Is_Pay 1 and 2, waybills 3 takes Is_Pay
    // 0. The cleared header has date 0, which already lies before day 1000.
    const Case cases[] = {
        {"a sale on the first day", hn(1, 100, from, 0, 2), sales, true},
        {"a sale on the last day", hn(1, 100, to, 0, 2), sales, true},
        {"a sale the day before", hn(1, 100, from - 1, 0, 2), sales, false},
        {"a sale the day after", hn(1, 100, to + 1, 0, 2), sales, false},
        {"a sale paid by type 0 never counts", hn(1, 100, from, 0, 0), sales, false},
        {"a sale of a type out of the mask", hn(1, 100, from, 0, 4), with(sales, [](auto& o) { o.payTypes = 3; }), false},
        {"a sale of a type in the mask", hn(1, 100, from, 0, 2), with(sales, [](auto& o) { o.payTypes = 3; }), true},
        {"an internal move is no sale", hn(1, 2, from, 0, 2), sales, false},
        {"an internal move is no receipt", hn(1, 2, from, 0, 2), receipts, false},
        {"a sale from another warehouse", hn(1, 100, from, 0, 2), with(sales, [](auto& o) { o.warehouse = 2; }), false},
        {"a sale from the chosen warehouse", hn(2, 100, from, 0, 2), with(sales, [](auto& o) { o.warehouse = 2; }), true},
        {"presented: Is_Pay 1", hn(1, 100, from, 1, 2), with(sales, [](auto& o) { o.waybills = 2; }), true},
        {"presented: Is_Pay 2", hn(1, 100, from, 2, 2), with(sales, [](auto& o) { o.waybills = 2; }), true},
        {"presented: Is_Pay 0", hn(1, 100, from, 0, 2), with(sales, [](auto& o) { o.waybills = 2; }), false},
        {"not presented: Is_Pay 0", hn(1, 100, from, 0, 2), with(sales, [](auto& o) { o.waybills = 3; }), true},
        {"not presented: Is_Pay 2", hn(1, 100, from, 2, 2), with(sales, [](auto& o) { o.waybills = 3; }), false},
        {"a receipt, any payment type", hn(100, 1, from, 0, 0), receipts, true},
        {"a receipt into another warehouse", hn(100, 1, from, 0, 0), with(receipts, [](auto& o) { o.warehouse = 2; }), false},
        {"a receipt is no sale", hn(100, 1, from, 0, 2), sales, false},
        {"a sale is no receipt", hn(1, 100, from, 0, 2), receipts, false},
        {"a missing header (cleared)", core::WaybillHeader{}, receipts, false},
    };
    for (const Case& c : cases) EXPECT_EQ(lineCounts(c.header, c.options), c.counts) << c.name;
}

// Two lines of 0.165 must give 0.17 + 0.17 = 0.34; rounding once at the end would give 0.33. The
// rest covers when a total counts as empty and what an amount too large leaves behind.
TEST(GoodsTurnover, EachLineIsRoundedBeforeItIsAdded) {
    core::WaybillLine l{};
    l.Kol = d("0.5");
    l.Price = d("0.33");  // 0.165 -> 0.17
    GoodsTurnover t;
    t.add(l);
    t.add(l);
    EXPECT_EQ(t.amount, d("0.34"));
    EXPECT_EQ(t.quantity, d("1"));
    l.Kol = d("-1");
    l.Price = d("0");
    GoodsTurnover zero;
    zero.add(l);
    EXPECT_FALSE(zero.empty());  // a quantity without an amount still prints
    // DECIMAL(9,2) ends at 9 999 999.99. The amount then stays zero with the flag set, so overflow
    // has to be looked at before the zero is taken for a real amount.
    l.Kol = d("999999");
    l.Price = d("100");
    GoodsTurnover big;
    big.add(l);  // 99 999 900.00 does not fit DECIMAL(9,2)
    EXPECT_TRUE(big.overflow);
    EXPECT_TRUE(big.amount.isZero());
}

using testing::ReportsTest;

class GoodsTurnoverReportTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        createFiles({&core::SEL});
        registerReports();
        // Types 1, 2 and 4 get a record. Type 16 gets none, which the test of the fixed caption
        // relies on.
        payType(1, 0, "Ручная оплата"_cp);
        payType(2, 0, "Оплата наличными"_cp);
        payType(4, 0, "Оплата безналичными"_cp);
        goodsType(9, "Посуда"_cp);
        goodsType(10, "Бытовая химия"_cp);
        goods(1, "9", "Тарелка мелкая"_cp, d("12"), d("3"), d("45.50"));
        goods(2, "10", "Порошок стиральный"_cp, d("4.5"), d("0"), d("120"));
        goods(3, "10", "Мыло хозяйственное"_cp, d("0"), d("7"), d("15.25"));
        goods(4, "9", "Чашка"_cp, d("-2"), d("0"), d("30"));
        // rt::dateOf takes the month first, so this is 1 February 2026, the day that
        // periodFromFebruary types as 01/02/2026.
        const Long first = rt::dateOf(2, 1, 2026), last = testing::reportDay();
        // The arguments are number, from, to, date, Is_Pay and payment type. Waybills 1 and 2
        // count as sales and 6 as a receipt; 3, 4 and 5 fail on date, type and direction in turn.
        header(1, 1, 100, first, 0, 2);      // a sale on the first day, not presented, cash
        header(2, 2, 101, last, 1, 4);       // a sale on the last day, presented, non-cash
        header(3, 1, 100, last + 1, 0, 2);   // after the period
        header(4, 1, 100, first, 0, 0);      // payment type 0
        header(5, 1, 2, first, 0, 2);        // an internal move
        header(6, 100, 1, last, 2, 0);       // a receipt into warehouse 1, paid
        client(100, "Покупатель"_cp);
        // The arguments are number, waybill, goods item, quantity and price. Plates sell for 2 x
        // 50 + 3 x 55 = 265.00 and powder comes in for 20 x 90 = 1,800.00.
        line(1, 1, 1, 2, 50);     // plates: 2 x 50
        line(2, 2, 1, 3, 55);     // plates: 3 x 55
        line(3, 3, 1, 100, 50);   // out of the period
        line(4, 4, 2, 10, 200);   // type 0: never
        line(5, 5, 2, 4, 120);    // a move
        line(6, 1, 4, 1, 0);      // a cup at price 0: quantity only
        line(7, 6, 2, 20, 90);    // a receipt of powder
        line(8, 2, 9, 1, 10);     // a line of a goods item that is gone
    }
    rt::test::WindowDriver window(std::string_view caption) { return ui->window(caption); }
    void periodFromFebruary(rt::test::WindowDriver w) { w.type(GoodsTurnoverReport::controlsOf(Flow::Sales).start + 1, "01/02/2026"); }
    // The page dialog must be open after the first press, so the settings have to be valid before
    // this is called.
    void runAll(rt::test::WindowDriver w) {
        w.press("Начать"_cp);
        ui->window("Печатать страницы"_cp).press("Все"_cp);
    }
};

// Goes through two refusals before the run: no waybill type, then a start after the end. Both beep
// and move the focus to a control to correct, and the job count of 1 shows that neither of them
// printed.
TEST_F(GoodsTurnoverReportTest, SalesOfThePeriodAsTheGoldenPages) {
    // Zero first, so that the 255 below must come from the window and not from the variable's
    // initial value.
    PayTypeMask = 0;
    open<GoodsTurnoverReport>(Flow::Sales);
    EXPECT_EQ(PayTypeMask, 255);  // set when the window opens
    auto w = window("Отчет по продажам"_cp);
    const auto& c = GoodsTurnoverReport::controlsOf(Flow::Sales);
    EXPECT_EQ(w.focused(), c.start + 1);
    EXPECT_TRUE(w.hidden(c.selection));
    w.press("Начать"_cp);  // no waybill type chosen
    EXPECT_EQ(ui->beeps(), 1);
    EXPECT_EQ(w.focused(), c.kind);
    w.choose(c.all);
    w.type(c.start + 1, "02/03/2026");  // after the end date
    w.press("Начать"_cp);
    EXPECT_EQ(ui->beeps(), 2);
    EXPECT_EQ(w.focused(), c.end + 1);
    periodFromFebruary(w);
    // The sink gets its PDF path before the run; the copy at the end reads that file.
    sink.pdf = (std::filesystem::current_path() / "sales_report.pdf").string();
    runAll(w);
    ASSERT_EQ(sink.jobs, 1);
    rt::testing_golden::expectGolden("sales_report", sink.text);
    // The variable names a folder to keep the PDF in, and without it nothing is copied. An
    // existing file is replaced, since copy_file would otherwise fail on a repeated run.
    if (const char* keep = std::getenv("QUELT_KEEP_PDF"))
        std::filesystem::copy_file(sink.pdf, std::string(keep) + "/sales_report.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

// The mask starts at 255, and unticking 2, 8, 16, 32, 64 and 128 leaves 1 + 4 = 5. Waybill 2 has
// type 4 and stays with its 165.00; waybill 1 has type 2 and drops out with 100.00 of plates and
// the cup.
TEST_F(GoodsTurnoverReportTest, ThePaymentTypesNarrowTheSalesAndNameThemselves) {
    open<GoodsTurnoverReport>(Flow::Sales);
    auto w = window("Отчет по продажам"_cp);
    const auto& c = GoodsTurnoverReport::controlsOf(Flow::Sales);
    w.press(c.payTypes);
    auto choice = window("Типы оплаты..."_cp);
    EXPECT_EQ(choice.text(PayTypeChoice::boxOf(4)), "Оплата безналичными"_cp);  // named by its record
    EXPECT_EQ(choice.text(PayTypeChoice::boxOf(16)), "Реализация"_cp);        // no record: the fixed caption
    choice.check(PayTypeChoice::boxOf(2), false);
    for (int bit : {8, 16, 32, 64, 128}) choice.check(PayTypeChoice::boxOf(bit), false);
    // The mask changes on this press, not while the boxes are being ticked, so it is checked
    // afterwards.
    choice.press(PayTypeChoice::kOk);
    EXPECT_EQ(PayTypeMask, 5);
    w.choose(c.all);
    periodFromFebruary(w);
    runAll(w);
    const std::string& t = sink.text;
    EXPECT_NE(t.find("\" Ручная оплата Оплата безналичными\""), std::string::npos) << t;
    EXPECT_NE(t.find("\"165.00\""), std::string::npos);  // only the non-cash sale of plates
    EXPECT_EQ(t.find("\"265.00\""), std::string::npos);
    EXPECT_EQ(t.find("Чашка"), std::string::npos);  // its line was a cash sale
}

// Waybill 6 has Is_Pay 2, so receipts of any state give 1,800.00 and receipts not presented a
// total of 0.00. Sales split the same way: waybill 2 with Is_Pay 1 gives 165.00, waybill 1 with
// Is_Pay 0 gives 100.00 and the cup.
TEST_F(GoodsTurnoverReportTest, ReceiptsAndTheWaybillTypes) {
    struct Case {
        const char* name;
        Flow flow;
        int kind;
        std::vector<const char*> present, absent;
    };
    const Case cases[] = {
        {"receipts", Flow::Receipts, 1, {"\"1,800.00\"", "Итого по группе"}, {"Тарелка"}},
        {"receipts not presented", Flow::Receipts, 3, {"\"0.00\""}, {"Порошок"}},
        {"sales presented", Flow::Sales, 2, {"\"165.00\""}, {"Чашка", "\"100.00\""}},
        {"sales not presented", Flow::Sales, 3, {"\"100.00\"", "Чашка"}, {"\"165.00\""}},
    };
    // The absent texts need sink.text to hold the latest run alone: the third case prints 165.00
    // and the fourth must not find it.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Reset for each case, so that the check at the end sees this window close and not an
        // earlier one.
        done = false;
        open<GoodsTurnoverReport>(k.flow);
        auto w = window(k.flow == Flow::Sales ? "Отчет по продажам"_cp : "Отчет по поступлениям"_cp);
        const auto& c = GoodsTurnoverReport::controlsOf(k.flow);
        w.choose(k.kind == 1 ? c.all : k.kind == 2 ? c.presented : c.open);
        w.type(c.start + 1, "01/02/2026");
        w.press("Начать"_cp);
        if (ui->isOpen("Печатать страницы"_cp)) ui->window("Печатать страницы"_cp).press("Все"_cp);
        for (const char* s : k.present) EXPECT_NE(sink.text.find(s), std::string::npos) << s << "\n" << sink.text;
        for (const char* s : k.absent) EXPECT_EQ(sink.text.find(s), std::string::npos) << s;
        w.press("Выход"_cp);
        EXPECT_TRUE(done);
    }
}

}  // namespace
}  // namespace printing::reports
