/*
 * Checks the stock balance at three levels: the arithmetic on goods built in memory, the goods
 * loop over stored goods, and the report run through its window. The first two turn headers,
 * lines, footers and totals into one string through the group callbacks, so a wrong order of bands
 * fails just as a wrong sum does. The window tests drive the controls and read what the sink
 * received. Stored goods come from one fixture, whose quantities give different results for
 * warehouse 1, warehouse 2 and their sum.
 */
#include "printing/reports/stock_balance.h"

#include "core/data/file_use.h"
#include "platform/report/pdf_test_util.h"
#include "printing/reports/report_test_util.h"
#include "printing/reports/stock_report.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace printing::reports {
namespace {

using namespace rt::literals;
using rt::Decimal;

Decimal d(const char* s) { return *Decimal::parse(s); }

// Only warehouse 1 and slot 9, read for all warehouses, get a stock; a test of another warehouse
// would see none. priceU answers to price column 4, the default, and priceR to column 1.
core::Goods item(const char* type, const char* name, const char* ost1, const char* ost9, const char* priceU,
                 const char* priceR = "0") {
    core::Goods g{};
    g.ID_TTV = type;
    g.Name = name;
    g.Ost[1] = d(ost1);
    g.Ost[9] = d(ost9);
    g.Price_U = d(priceU);
    g.Price_R = d(priceR);
    return g;
}

// The bands of one run as text: "H9" a group header, "L name qty third", "F amount", "T total".
std::string bands(const std::vector<core::Goods>& goods, StockOptions o) {
    std::string out;
    StockBalance b(o);
    b.groups.header = [&](long type) { out += "H" + std::to_string(type) + " "; };
    b.groups.footer = [&](const Decimal& v) { out += "F" + v.toString(2) + " "; };
    b.start();
    for (const core::Goods& g : goods) {
        StockLine line;
        const Added a = b.add(g, line);
        // The text so far is returned without footer or total, since finish() is not reached.
        if (a == Added::TooLarge) return out + "TOO LARGE";
        if (a == Added::Printed)
            out += "L" + std::string(g.Name.view().substr(0, 1)) + " " + line.quantity.toString(3) + " " +
                   line.third.toString(2) + " ";
    }
    b.finish();
    return out + "T" + b.total().toString(2);
}

TEST(StockBalance, GroupsSumsAndSkips) {
    // Goods arrive in the text order of their type: "10" before "9".
    const std::vector<core::Goods> goods = {
        item("10", "a", "1.5", "2.5", "10.01"),  // 1.5 x 10.01 = 15.015: 15.02, rounded at the product
        item("10", "b", "0", "3", "4"),        // no stock at warehouse 1
        item("10", "c", "-1", "-1", "3"),      // negative stock is reported
        item("9", "d", "1", "1", "0"),         // price 0: a header, no footer
        item("11", "e", "0", "0", "7"),        // no stock anywhere
    };
    struct Case {
        const char* name;
        StockOptions options;
        const char* expected;
    };
    // In the first case F12.02 is 15.02 - 3.00. For all warehouses 2.5 x 10.01 = 25.025 becomes
    // 25.03, and 25.03 + 12.00 - 3.00 = 34.03. Type 11 has a header only where zero stock is
    // included.
    const Case cases[] = {
        {"warehouse 1, third column the price", {.warehouse = 1},
         "H10 La 1.500 10.01 Lc -1.000 3.00 F12.02 H9 Ld 1.000 0.00 T12.02"},
        {"warehouse 1, third column the value", {.warehouse = 1, .valueColumn = true},
         "H10 La 1.500 15.02 Lc -1.000 -3.00 F12.02 H9 Ld 1.000 0.00 T12.02"},
        {"all warehouses", {.warehouse = 9, .valueColumn = true},
         "H10 La 2.500 25.03 Lb 3.000 12.00 Lc -1.000 -3.00 F34.03 H9 Ld 1.000 0.00 T34.03"},
        {"zero stock included", {.warehouse = 1, .zeroStock = true},
         "H10 La 1.500 10.01 Lb 0.000 4.00 Lc -1.000 3.00 F12.02 H9 Ld 1.000 0.00 H11 Le 0.000 7.00 T12.02"},
        {"blank form keeps the totals", {.warehouse = 1, .blankForm = true},
         "H10 La 0.000 0.00 Lc 0.000 0.00 F12.02 H9 Ld 0.000 0.00 T12.02"},
        {"retail price column", {.warehouse = 1, .priceColumn = 1, .valueColumn = true},
         "H10 La 1.500 0.00 Lc -1.000 0.00 H9 Ld 1.000 0.00 T0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(bands(goods, c.options), c.expected) << c.name;
}

// The first expected text has no H1: add() checks the value before it enters the group, so no
// header is printed for a refused first item.
TEST(StockBalance, AValueThatDoesNotFitItsFieldEndsTheRun) {
    // 999999 x 99 = 98 999 901.00 needs 8 integer digits; the value field holds 7.
    EXPECT_EQ(bands({item("1", "a", "999999", "999999", "99")}, {.warehouse = 1}), "TOO LARGE");
    // 99999 x 99 = 9 899 901.00 has 7 integer digits and still fits.
    EXPECT_EQ(bands({item("1", "a", "99999", "99999", "99")}, {.warehouse = 1}), "H1 La 99999.000 99.00 F9899901.00 T9899901.00");
}

using testing::ReportsTest;

// Goods 1 to 5 with their stock at warehouse 1, then at warehouse 2, and their price in column 4.
// Type 12 of goods 5 is given no name here, and the price of 0 makes a group with a header and no
// footer.
class StockReportTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        createFiles({&core::HN, &core::NData, &core::SEL});
        goodsType(9, "Посуда"_cp);
        goodsType(10, "Бытовая химия"_cp);
        goods(1, "9", "Тарелка мелкая"_cp, d("12"), d("3"), d("45.50"));
        goods(2, "10", "Порошок стиральный"_cp, d("4.5"), d("0"), d("120"));
        goods(3, "10", "Мыло хозяйственное"_cp, d("0"), d("7"), d("15.25"));
        goods(4, "9", "Чашка"_cp, d("-2"), d("0"), d("30"));
        goods(5, "12", "Образец"_cp, d("1"), d("0"), d("0"));
    }
    rt::test::WindowDriver window() { return ui->window("Отчет по остаткам"_cp); }
    // A run needs both presses: after the start button it asks for the pages to print.
    void runAll() {
        window().press("Начать"_cp);
        ui->window("Печатать страницы"_cp).press("Все"_cp);
    }
};

TEST_F(StockReportTest, PrintsTheStockOfOneWarehouseByTypeAsTheGoldenPages) {
    open<StockReport>();
    auto w = window();
    EXPECT_TRUE(w.hidden(StockReport::kSelection));
    EXPECT_EQ(w.selected(StockReport::kPrice), 4);
    w.pick(StockReport::kWarehouse, 2);
    w.choose(StockReport::kValue);
    const std::string pdf = (std::filesystem::current_path() / "stock_report.pdf").string();
    sink.pdf = pdf;
    runAll();
    EXPECT_EQ(sink.jobs, 1);
    rt::testing_golden::expectGolden("stock_report", sink.text);
    if (const char* keep = std::getenv("QUELT_KEEP_PDF")) std::filesystem::copy_file(pdf, std::string(keep) + "/stock_report.pdf", std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(ui->isOpen("Отчет по остаткам"_cp));  // open for another run
    w.press("Отменить"_cp);
    EXPECT_TRUE(done);
}

// The lines and totals of a run over the goods as the stock report reads them (`onlyStocked`:
// only the goods with stock at the warehouse, through the store's order of them; else every
// goods item), and how many goods it read.
std::string scanned(StockOptions o, bool onlyStocked, int& read) {
    // The scan runs here without the report, so the goods and type files are held open for the
    // whole function; declared first, they are released after the scan.
    core::FileUse stv{core::STV}, ttv{core::TTV};
    std::string out;
    StockBalance b(o);
    b.groups.header = [&](long type) { out += "H" + std::to_string(type) + " "; };
    b.groups.footer = [&](const Decimal& v) { out += "F" + v.toString(2) + " "; };
    b.start();
    GoodsScan scan;
    if (onlyStocked) b.startScan(scan);
    else scan.start();
    read = 0;
    while (scan.next()) {
        ++read;
        StockLine line;
        // add() works on the record that next() has just read, so it must run before the following
        // next().
        if (b.add(*core::STV, line) == Added::Printed)
            out += std::to_string(core::STV->ID) + ":" + line.quantity.toString(3) + ":" + line.third.toString(2) + " ";
    }
    b.finish();
    // The loop also ends on a failed read; the suffix tells such a run from a complete one.
    return out + "T" + b.total().toString(2) + (scan.error() ? " READ ERROR" : "");
}

TEST_F(StockReportTest, ReadingOnlyTheGoodsWithStockPrintsTheLinesOfTheWholeScan) {
    goods(6, "10", "Губка"_cp, d("2"), d("-2"), d("5"));  // negative at 2, none in all
    goods(7, "9", "Блюдце"_cp, d("0"), d("0"), d("8"));   // none anywhere
    struct Case {
        const char* name;
        StockOptions options;
        int read;  // goods read through the store's order
    };
    // The counts follow from the seven goods: warehouse 1 has stock other than 0 for goods 1, 2,
    // 4, 5 and 6; warehouse 2 for 1, 3 and 6; over all warehouses goods 6 comes to 2 - 2 = 0 and
    // drops out with goods 7.
    const Case cases[] = {
        {"warehouse 1, negative stock", {.warehouse = 1}, 5},
        {"warehouse 2, negative stock", {.warehouse = 2, .valueColumn = true}, 3},
        {"all warehouses, a sum of zero left out", {.warehouse = 9}, 5},
        {"zero stock included: every goods item", {.warehouse = 2, .zeroStock = true}, 7},
        {"a blank form", {.warehouse = 2, .blankForm = true}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int read = 0, all = 0;
        const std::string lines = scanned(c.options, true, read);
        EXPECT_EQ(lines, scanned(c.options, false, all));
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(all, 7);
    }
    int read = 0;
    // Type 10 gives 7 x 15.25 - 2 x 5 = 96.75, type 9 gives 3 x 45.50 = 136.50, together 233.25.
    EXPECT_EQ(scanned({.warehouse = 2}, true, read), "H10 3:7.000:15.25 6:-2.000:5.00 F96.75 H9 1:3.000:45.50 F136.50 T233.25");
}

// Selection 7 holds goods 2 and 4 alone. Over all warehouses they come to 4.5 x 120 = 540.00 in
// type 10 and -2 x 30 = -60.00 in type 9.
TEST_F(StockReportTest, TheSelectionAndTheBlankForm) {
    select(7, 2);
    select(7, 4);
    core::CurrentSel = 7;
    open<StockReport>();
    auto w = window();
    w.check(StockReport::kUseSelection, true);
    EXPECT_FALSE(w.hidden(StockReport::kSelection));
    w.check(StockReport::kBlank, true);
    runAll();
    const std::string& t = sink.text;
    EXPECT_NE(t.find("Порошок стиральный"), std::string::npos);
    EXPECT_NE(t.find("Чашка"), std::string::npos);
    EXPECT_EQ(t.find("Тарелка мелкая"), std::string::npos);
    EXPECT_EQ(t.find("\"4.500\""), std::string::npos);  // the blank form prints no quantity
    EXPECT_NE(t.find("\"540.00\""), std::string::npos);   // but the group keeps its value
    EXPECT_NE(t.find("\"480.00\""), std::string::npos);   // 540 - 60: the total
    // A second run in the same window starts its totals afresh.
    w.check(StockReport::kBlank, false);
    runAll();
    EXPECT_EQ(sink.jobs, 2);
    EXPECT_NE(sink.text.find("\"4.500\""), std::string::npos);
    EXPECT_NE(sink.text.find("\"480.00\""), std::string::npos);
}

}  // namespace
}  // namespace printing::reports
