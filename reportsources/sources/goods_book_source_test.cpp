/*
 * Checks the price-list rule, full runs of the report, its dictionary and its parameter window.
 * The rule is called directly over a table of cases, while the report reads goods that the fixture
 * adds to the files and leaves its rows in printed. In those runs GivenChoices answers in place of
 * the window, so only the last test opens the real one and presses its controls.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/login/login_state.h"
#include "core/preview_reports.h"
#include "core/names/procedure_names.h"
#include "reportsources/sources/goods_book_source.h"
#include "reportsources/sources/price_list_window.h"
#include "reportsources/sources/source_test_util.h"

namespace reportsources::testing {
namespace {

// The same amount goes into Ost[9] and Ost[2], and Ost[1] stays zero, so a case that picks
// warehouse 1 finds no stock. Price_[3] is fixed at 7 to differ from the Price_R values used here,
// which shows which price the rule took. The texts must parse as numbers, since the results are
// dereferenced unchecked.
core::Goods goodsOf(const char* ost9, const char* priceR, const char* kolO = "0") {
    core::Goods g{};
    g.Ost[9] = *Decimal::parse(ost9);
    g.Ost[2] = *Decimal::parse(ost9);
    g.Price_R = *Decimal::parse(priceR);
    g.Price_[3] = Decimal(7);
    g.Kol_O = *Decimal::parse(kolO);
    return g;
}

TEST(PriceListRuleTest, TheChoicesMakeFilterPriceAndNumber) {
    // Each case starts from these choices and changes at most one of them, so a failing name
    // points at a single choice.
    const PriceListChoices retail{.listType = 1, .priceColumn = 1, .selection = 0, .warehouse = 9, .zeroPrices = 0};
    auto with = [&](auto change) {
        PriceListChoices c = retail;
        change(c);
        return c;
    };
    // A failing goods still gets its price: "no stock" expects Filter 0 with 10. Selection 10
    // passes even a goods with no stock and no price.
    const struct {
        const char* name;
        PriceListChoices choices;
        core::Goods goods;
        bool inSelection;
        rt::Long filter;
        const char* price;
    } cases[] = {
        {"in stock at a price", retail, goodsOf("3", "10"), false, 1, "10"},
        {"no stock", retail, goodsOf("0", "10"), false, 0, "10"},
        {"a negative stock passes", retail, goodsOf("-1", "10"), false, 1, "10"},
        {"a zero price fails", retail, goodsOf("3", "0"), false, 0, "0"},
        {"a zero price printed", with([](auto& c) { c.zeroPrices = 1; }), goodsOf("3", "0"), false, 1, "0"},
        {"an extra price", with([](auto& c) { c.priceColumn = 7; }), goodsOf("3", "10"), false, 1, "7"},
        {"wholesale without a package", with([](auto& c) { c.listType = 2; }), goodsOf("3", "10"), false, 0, "10"},
        {"wholesale with a package", with([](auto& c) { c.listType = 2; }), goodsOf("3", "10", "12"), false, 1, "10"},
        {"not in the selection", with([](auto& c) { c.selection = 1; }), goodsOf("3", "10"), false, 0, "10"},
        {"in the selection", with([](auto& c) { c.selection = 1; }), goodsOf("3", "10"), true, 1, "10"},
        {"the warehouse's own stock", with([](auto& c) { c.warehouse = 1; }), goodsOf("3", "10"), false, 0, "10"},
        {"every filter off", with([](auto& c) { c.selection = 10; }), goodsOf("0", "0"), false, 1, "0"},
    };
    for (const auto& c : cases) {
        // The starting values differ from what is expected: No goes from 4 to 5 only when the
        // goods passes, and the price 99 must be overwritten in every case.
        PriceListValues v{.Filter = 0, .No = 4, .Price = Decimal(99)};
        priceListStep(c.choices, c.goods, c.inSelection, v);
        EXPECT_EQ(v.Filter, c.filter) << c.name;
        EXPECT_EQ(v.No, c.filter ? 5 : 4) << c.name;  // the failing goods keeps the last number
        EXPECT_EQ(v.Price, *Decimal::parse(c.price)) << c.name;
    }
}

class GoodsBookSourceTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        createFiles({&core::SEL, &core::TTV});
        core::GoodsType t{};
        t.ID = 9;
        t.Name = "Крепеж"_cp;
        add(core::TTV, t);
        // With the retail choices goods 1 and 4 pass, goods 2 fails on its stock and goods 3 on
        // its price.
        for (const auto& [id, ost, price] : {std::tuple{1, "5", "10"}, {2, "0", "11"}, {3, "2", "0"}, {4, "1", "13"}}) {
            core::Goods g = goodsOf(ost, price);
            g.ID = id;
            // The goods holds its type as text while the type's own ID is a number; the two must
            // agree for the type name to be printed.
            g.ID_TTV = "9";
            add(core::STV, g);
        }
        // This is the order of the fields in each printed row, so the expected rows change with
        // it.
        columns = {"STV:ID", "TTV:Name", "Filter", "No", "Price", "NoQLT", "Qlt_Name[2]"};
    }
};

TEST_F(GoodsBookSourceTest, EveryGoodsComesWithItsFilterAndNumber) {
    report(core::Proc::TVK_PriceList, "");
    core::PreviewReports = 0;
    GivenChoices source(face(), {.listType = 1, .priceColumn = 1, .selection = 0, .warehouse = 0, .zeroPrices = 0},
                        true);
    EXPECT_EQ(source.start(), 1);
    EXPECT_EQ(source.PRINTPREVIEWFLAG, 1);  // always previews
    const std::string type = "Крепеж"_cp.data(), w2 = "Склад 2"_cp.data();
    // Goods 2 and 3 reach the report with Filter 0 and repeat number 1, so goods 4 gets number 2.
    // The chosen warehouse 0 is printed as 9.
    EXPECT_EQ(printed, (std::vector<std::string>{"1|" + type + "|1|1|10|9|" + w2, "2|" + type + "|0|1|11|9|" + w2,
                                                 "3|" + type + "|0|1|0|9|" + w2, "4|" + type + "|1|2|13|9|" + w2}));
    EXPECT_EQ(calls, protocolCalls(4));

    // A window left without consent makes start return 2, and no report is run.
    GivenChoices left(face(), {}, false);
    runs = 0;
    core::ReportFileName = "r.rpt";
    EXPECT_EQ(left.start(), 2);
    EXPECT_EQ(runs, 0);
}

TEST_F(GoodsBookSourceTest, TheDictionaryOffersWhatIsBound) {
    core::ReportDesignMode = 1;
    GivenChoices source(face(), {}, true);
    source.start();
    EXPECT_EQ(source.asked, 0);  // no window before a design
    expectOffersWhatItBinds(source);
    // The size covers the whole dictionary text, so offering another name changes this number.
    EXPECT_EQ(source.dictionaryText().size(), 3155u);
}

TEST_F(GoodsBookSourceTest, ThePriceListWindowWantsAPrice) {
    PriceListChoices choices;
    bool accepted = false, done = false;
    // The window call returns only when the window is left, so it runs beside the test, and done
    // tells whether it has returned.
    rt::start([&] {
        core::callProcedure<PriceListWindow>(0, choices, accepted);
        done = true;
    });
    ui->settle();
    auto w = ui->window("Подготовка прайс-листа"_cp);
    EXPECT_TRUE(w.hidden(PriceListWindow::kSelection));
    w.check(PriceListWindow::kNoFilters, true);
    EXPECT_FALSE(w.enabled(PriceListWindow::kPrices));
    w.press(PriceListWindow::kContinue);  // no price accepted
    EXPECT_FALSE(done);
    EXPECT_EQ(w.focused(), PriceListWindow::kPrices);
    w.check(PriceListWindow::kNoFilters, false);
    w.selectRow(PriceListWindow::kPrices, 2);
    // Row 3 gives warehouse 2, one less than the row, whereas the price column equals its row.
    w.selectRow(PriceListWindow::kWarehouses, 3);
    w.choose(PriceListWindow::kWholesale);
    w.press(PriceListWindow::kContinue);
    ui->settle();
    EXPECT_TRUE(done);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(choices.priceColumn, 2);
    EXPECT_EQ(choices.warehouse, 2);
    EXPECT_EQ(choices.listType, 2);
    EXPECT_EQ(choices.selection, 0);
}

}  // namespace
}  // namespace reportsources::testing
