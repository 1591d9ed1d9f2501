/*
 * Runs the sales list from its start by name and checks tabs, warehouse choice, price choice and
 * refusals. The header form and the warehouse picker are replaced by fakes: the first records the
 * shared state it is called with, the second answers 3 at once. The tests then compare the visible
 * rows with those records.
 */
#include "stock/sales/sales_list.h"

#include "platform/profile/profile.h"
#include "stock/sales/sales_test_util.h"

namespace stock::testing {
namespace {

using S = SalesList;
constexpr std::string_view kCaption = "Отпуск товара"_cp;

// Sales 50 (warehouse 1, today), 51 (warehouse 2, an older day), a receipt 52 from client 200.
class SalesListTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        client(100, "Альфа"_cp);
        client(200, "Бета"_cp);
        waybill(50, 1, 1, 100, 10);
        core::WaybillHeader old = waybill(51, 2, 2, 200, 20);
        {
            core::FileUse use{HN};
            HN->ID = 51;
            HN.get("BY_ID");
            // Five days back takes 51 off the tab for today, while the other tabs can still list
            // it.
            HN->Date = old.Date - 5;
            HN.put();
        }
        // Sender 200 is a client and receiver 1 a warehouse, which makes this a receipt.
        waybill(52, 3, 200, 1, 30);
        core::setNamedProcedure("Update:HN:Out", [this] {
            // Records the state as the list left it; the Cancelled answer below tells the list
            // that nothing was saved.
            headerCalls.push_back({core::RequestCode(), core::No_Quelt(), core::PriceNo(), HN->ID, HN->To_});
            core::ResponseCode() = Response::Cancelled;
        });
        core::setNamedProcedure("Select:Warehouse", [] { core::No_Quelt() = 3; });
    }
    rt::test::WindowDriver open() {
        core::startNamed("Browse:Out");
        ui->settle();
        return ui->window(kCaption);
    }
    struct HeaderCall {
        Long request, warehouse, price, id, to;
    };
    std::vector<HeaderCall> headerCalls;
};

TEST_F(SalesListTest, TabsFilterByTheChosenWarehouse) {
    auto l = open();
    // Tab 1 shows only number 1 even for all warehouses, since 51 is old and 52 came from a
    // client. Tab 2 then includes the receipt, tab 5 drops it through its From < 100 condition,
    // and tab 6 ignores the warehouse row.
    struct Case {
        int tab;
        int warehouseRow;  // 1 "Все", n+1 warehouse n
        std::vector<std::string> numbers;
    } cases[] = {{1, 2, {"1"}},           {1, 1, {"1"}},           {2, 2, {"1"}},
                 {2, 3, {"2"}},           {2, 1, {"1", "2", "3"}}, {5, 1, {"1", "2"}},
                 {6, 2, {"1", "2", "3"}}, {4, 1, {"1", "3", "2"}}};  // newest first
    for (const Case& c : cases) {
        l.pick(S::kWarehouses, c.warehouseRow);
        l.tab(S::kSheet, c.tab);
        EXPECT_EQ(columnTexts(l, S::kList, 1), c.numbers) << "tab " << c.tab << " row " << c.warehouseRow;
    }
    l.close();
}

TEST_F(SalesListTest, ShowsBuyersAndTheSender) {
    auto l = open();
    l.pick(S::kWarehouses, 1);
    l.tab(S::kSheet, 2);
    // The third buyer is warehouse 1, so its name comes from the warehouse table and not from a
    // client record.
    EXPECT_EQ(columnTexts(l, S::kList, 2), names({"Альфа", "Бета", "Склад 1"}));
    EXPECT_EQ(columnTexts(l, S::kList, 4), names({"Оплата наличными", "Оплата наличными", "Оплата наличными"}));
    l.selectRow(S::kList, 2);
    EXPECT_EQ(clipped(l.text(S::kSender)), "Склад 2"_cp);
    l.selectRow(S::kList, 3);
    // The receipt's sender is a client, for which the field stays blank.
    EXPECT_EQ(clipped(l.text(S::kSender)), "");
    l.close();
}

TEST_F(SalesListTest, TheBuyerTabListsNothingUntilAPartyIsChosenAndPrimesNewWaybills) {
    auto l = open();
    l.pick(S::kWarehouses, 1);
    l.tab(S::kSheet, 3);
    // Id_Post is still 0 and no waybill goes to 0.
    EXPECT_EQ(l.rows(S::kList), 0);
    l.pick(S::kParties, 2);  // "Бета"
    EXPECT_EQ(columnTexts(l, S::kList, 1), (std::vector<std::string>{"2"}));
    // Row 2 is warehouse 1; with a definite warehouse the insert does not go through the picker,
    // and the form must receive 1.
    l.pick(S::kWarehouses, 2);
    l.press(S::kInsert);
    ASSERT_EQ(headerCalls.size(), 1u);
    EXPECT_EQ(headerCalls[0].request, Request::Insert);
    EXPECT_EQ(headerCalls[0].to, 200);
    EXPECT_EQ(headerCalls[0].warehouse, 1);
    l.close();
}

TEST_F(SalesListTest, AllWarehousesAskForTheSendingWarehouseBeforeANewWaybill) {
    auto l = open();
    l.pick(S::kWarehouses, 1);
    l.press(S::kInsert);
    ASSERT_EQ(headerCalls.size(), 1u);
    // The fake picker's answer reaches the header form, although the list itself stays on all
    // warehouses.
    EXPECT_EQ(headerCalls[0].warehouse, 3);
    l.key(S::kList, rt::Key::alt('5'));  // with the focus in the list, as a user presses it
    // Alt+5 means warehouse 5, which is row 6 because row 1 is all warehouses.
    EXPECT_EQ(l.selected(S::kWarehouses), 6);
    l.press(S::kInsert);
    ASSERT_EQ(headerCalls.size(), 2u);
    EXPECT_EQ(headerCalls[1].warehouse, 5);
    l.close();
}

TEST_F(SalesListTest, ThePriceColumnIsKeptPerOperator) {
    auto l = open();
    EXPECT_EQ(l.selected(S::kPrices), 2);  // a new operator: wholesale
    l.pick(S::kPrices, 4);
    // Read while the list is still open, which shows that the choice is saved on picking.
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Цены"_cp, core::Usr.view()), 4);
    l.press(S::kChange);
    ASSERT_EQ(headerCalls.size(), 1u);
    EXPECT_EQ(headerCalls[0].price, 4);
    EXPECT_EQ(headerCalls[0].request, Request::Change);
    l.close();
    // A second list has to take the price from the profile, not from the closed window.
    EXPECT_EQ(open().selected(S::kPrices), 4);
}

TEST_F(SalesListTest, AReceiptIsNotOpenedInTheSaleForms) {
    auto l = open();
    l.pick(S::kWarehouses, 1);
    l.tab(S::kSheet, 2);
    l.selectRow(S::kList, 3);
    // Counted from here, so that earlier beeps do not matter.
    const int beeps = ui->beeps();
    l.press(S::kChange);
    l.press(S::kData);
    // One beep from the refused header form and one from the data button.
    EXPECT_EQ(ui->beeps(), beeps + 2);
    EXPECT_TRUE(headerCalls.empty());
    l.close();
}

TEST_F(SalesListTest, TheDataButtonOpensTheLinesOfTheHighlightedWaybill) {
    Long seen = 0, request = 0;
    core::setNamedProcedure("Browse:OutData", [&] {
        seen = HN->ID;
        request = core::RequestCode();
    });
    auto l = open();
    l.press(S::kData);
    // The list opens on warehouse 1 and the tab for today, where waybill 50 is the single row and
    // so the highlighted one.
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(request, Request::Change);
    l.close();
}

}  // namespace
}  // namespace stock::testing
