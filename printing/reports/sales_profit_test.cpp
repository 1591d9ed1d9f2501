/*
 * Checks the search, the sale filter and the profit arithmetic on plain values, then drives the
 * report window over a small set of files. The window tests share a fixture with three buyers, one
 * goods item and three waybills, and read the result from the text dump kept by the sink. The
 * procedure runs on its own thread, so the tests reach it through the window driver.
 */
#include "printing/reports/sales_profit.h"

#include "printing/reports/report_test_util.h"
#include "printing/reports/sales_profit_report.h"

#include <gtest/gtest.h>

namespace printing::reports {
namespace {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

// For literals only: the parse result is dereferenced without a check, so the text must be a valid
// number.
Decimal d(const char* s) { return *Decimal::parse(s); }

TEST(SalesProfit, SearchInTheBuyersList) {
    // Sorted when put in capitals, as the search needs; the lower-case second name shows that case
    // is ignored.
    const std::vector<std::string> names = {std::string("Альфа"_cp), std::string("бета"_cp), std::string("Гамма"_cp)};
    struct Case {
        const char* name;
        std::string text;
        std::size_t at;
    };
    // The longer text lands on entry 2 because the shorter first name ranks below it, and the next
    // name is the first not below.
    const Case cases[] = {
        {"blank text stays", "  ", 0},
        {"exact start", std::string("Бе"_cp), 2},
        {"in capitals", std::string("БЕТА"_cp), 2},
        {"between entries", std::string("В"_cp), 3},
        {"past every entry", std::string("Я"_cp), 4},
        {"a longer text than the name", std::string("Альфаромео"_cp), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(searchPosition(names, c.text), c.at) << c.name;
}

TEST(SalesProfit, TakenSalesAndTheirProfit) {
    core::WaybillHeader h{};
    h.From = 1;
    h.To_ = 100;
    h.Total = d("50");
    const std::set<Long> marked = {100};
    EXPECT_TRUE(profitTaken(h, {}, marked));
    EXPECT_FALSE(profitTaken(h, {}, {101}));       // the buyer is not marked
    h.To_ = 5;
    EXPECT_FALSE(profitTaken(h, {}, {5}));         // a party of the firm is never a buyer
    h.To_ = 100;
    h.From = 100;
    EXPECT_FALSE(profitTaken(h, {}, marked));      // a receipt

    core::Goods g{};
    g.Price_U = d("4");
    g.Price_R = d("7.5");
    const auto goodsOf = [&](Long id) -> std::optional<core::Goods> {
        return id == 1 ? std::optional(g) : std::nullopt;
    };
    core::WaybillLine l{};
    l.ID_Tov = 1;
    l.Kol = d("3");
    // Sale column 1 gives the total 50; purchase 4 is column 5, Price_U, so cost is 3 x 4 = 12 and
    // profit 38.
    const auto p = profitOf(h, 1, 4, {l}, goodsOf);  // the waybill's total against cost at Price_U
    ASSERT_TRUE(p);
    EXPECT_EQ(p->sale, d("50"));
    EXPECT_EQ(p->cost, d("12"));
    EXPECT_EQ(p->profit, d("38"));
    // Sale 2 and purchase 1 both mean column 2, Price_R: 22.5 - 22.5 = 0.
    const auto q = profitOf(h, 2, 1, {l}, goodsOf);  // retail against retail
    ASSERT_TRUE(q);
    EXPECT_EQ(q->profit, d("0"));
    // Without lines both price columns add up to 0; the waybill's total of 50 plays no part, as
    // sale is not 1.
    const auto noLines = profitOf(h, 3, 4, {}, goodsOf);
    ASSERT_TRUE(noLines);
    EXPECT_EQ(noLines->profit, d("0"));
    // goodsOf knows item 1 alone, so this line makes the whole result empty.
    l.ID_Tov = 2;
    EXPECT_FALSE(profitOf(h, 1, 4, {l}, goodsOf));
}

using testing::ReportsTest;

class SalesProfitReportTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        createFiles({&core::ACLI});
        payType(2, 0, "Оплата наличными"_cp);
        client(100, "Покупатель"_cp);
        client(101, "Второй покупатель"_cp);
        client(102, "Филиал покупателя"_cp);
        goods(1, "9", "Тарелка"_cp, d("1"), d("0"), d("10"));  // Price_U 10
        const Long day = testing::reportDay();
        // Waybills 1 and 2 have one line each; waybill 3 belongs to the buyer who stays unmarked
        // in the golden test.
        header(1, 1, 100, day - 5, 1, 2, 200);
        header(2, 2, 101, day - 4, 0, 2, 30);
        header(3, 1, 102, day - 3, 0, 2, 70);
        line(1, 1, 1, 4, 50);  // cost 4 x 10 = 40
        line(2, 2, 1, 5, 6);   // cost 50 > 30: a loss
    }
    rt::test::WindowDriver window() { return ui->window("Отчет продаж по прибыли"_cp); }
};

TEST_F(SalesProfitReportTest, TheMarkedBuyersAsTheGoldenPages) {
    open<SalesProfitReport>();
    auto w = window();
    EXPECT_EQ(w.rows(SalesProfitReport::kClients), 3);
    // Purchase row 4 is Price_U, 10 for the plate, which gives the costs of 40 and 50 noted in
    // SetUp().
    w.pick(SalesProfitReport::kPurchase, 4);
    // In name order: "Второй покупатель", "Покупатель", "Филиал покупателя".
    w.type(SalesProfitReport::kSearch, "по"_cp);
    EXPECT_EQ(w.selected(SalesProfitReport::kClients), 2);
    w.doubleClick(SalesProfitReport::kClients, 2);  // marks "Покупатель"
    w.doubleClick(SalesProfitReport::kClients, 1);  // marks "Второй покупатель"
    EXPECT_EQ(w.cell(SalesProfitReport::kClients, 1, 0), "*");
    w.check(SalesProfitReport::kPrintSelection, true);
    sink.pdf = (std::filesystem::current_path() / "sales_profit.pdf").string();
    w.press("Выполнить"_cp);
    // The pages wait in this window after the run; choosing to print them is what fills the sink.
    ui->window("Печатать страницы"_cp).press("Все"_cp);
    EXPECT_TRUE(done);  // the procedure ends with its run
    ASSERT_EQ(sink.jobs, 1);
    rt::testing_golden::expectGolden("sales_profit", sink.text);
    // Set this variable to a directory to keep a copy of the PDF for viewing.
    if (const char* keep = std::getenv("QUELT_KEEP_PDF"))
        std::filesystem::copy_file(sink.pdf, std::string(keep) + "/sales_profit.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(sink.text.find("\"160.00\""), std::string::npos);  // 200 - 40
    EXPECT_NE(sink.text.find("\"-20.00\""), std::string::npos);  // 30 - 50
    EXPECT_NE(sink.text.find("\"140.00\""), std::string::npos);  // the total
    EXPECT_EQ(sink.text.find("\"70.00\""), std::string::npos);   // the branch was not marked
}

TEST_F(SalesProfitReportTest, NoBuyerMarkedGivesAZeroTotal) {
    open<SalesProfitReport>();
    auto w = window();
    // Marking and then unmarking exercises both buttons and ends with an empty selection.
    w.press(SalesProfitReport::kMarkAll);
    w.press(SalesProfitReport::kUnmarkAll);
    w.check(SalesProfitReport::kPrintSelection, true);
    w.press("Выполнить"_cp);
    ui->window("Печатать страницы"_cp).press("Все"_cp);
    // With no sales taken, the totals band still prints, as does the selection title when it is
    // asked for.
    EXPECT_NE(sink.text.find("\"0.00\""), std::string::npos);
    EXPECT_NE(sink.text.find("Использована выборка:"), std::string::npos);
    // The search is case-sensitive, so the capitalised column heading does not match; only a
    // buyer's name would.
    EXPECT_EQ(sink.text.find("Покупатель"), std::string::npos);
}

}  // namespace
}  // namespace printing::reports
