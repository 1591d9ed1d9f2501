/*
 * Checks the lines window with a fake Update:OutData that records what it was called with. On an
 * insert the fake also adds a line and stores a new header total, so the tests can see whether the
 * list picks up both. The fixture's data is shared by every test here.
 */
#include "stock/sales/sale_lines_list.h"

#include "stock/sales/sales_test_util.h"

namespace stock::testing {
namespace {

using L = SaleLinesList;
constexpr std::string_view kCaption = "Данные накладной"_cp;

// Waybill 50 (from warehouse 3 to client 100) with two lines, waybill 51 with one.
class SaleLinesListTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        goods(10, "Лук"_cp, 3, 10);
        goods(11, "Рис"_cp, 3, 10);
        client(100, "Покупатель"_cp);
        // The total of 350 agrees with the two lines below: 2 x 100 plus 3 x 50.
        header = waybill(50, 7, 3, 100, 350);
        waybill(51, 8, 3, 100, 10);
        line(20, 50, 10, 2, 100);
        line(21, 50, 11, 3, 50);
        line(22, 51, 10, 1, 10);
        core::setNamedProcedure("Update:OutData", [this] {
            // Taken on entry, before the fake writes anything, so it shows exactly what the list
            // prepared for the form.
            FormCall c{core::RequestCode(), core::No_Quelt(), ASTV->ID, NData->ID_HN};
            calls.push_back(c);
            if (c.request == Request::Insert) {  // the form's work: a line and the new total
                add(NData, core::WaybillLine{.ID = 23, .ID_HN = 50, .ID_Tov = 11, .Kol = {}, .OST = {}, .Price = {},
                                             .Price_ = {}});
                core::FileUse use{HN};
                HN.get("BY_ID");
                // 999 matches no sum of the lines, so seeing it in the window proves that the
                // stored header was read.
                HN->Total = Decimal(999);
                HN.put();
                // The store now holds 999 and the buffer 0; a list that trusted the buffer would
                // show 0.00.
                HN->Total = Decimal(0);  // the buffer as the header form left it
            }
            core::ResponseCode() = Response::Completed;
        });
    }
    struct FormCall {
        Long request, warehouse, pickerGoods, waybill;
    };
    core::WaybillHeader header{};
    std::vector<FormCall> calls;
};

TEST_F(SaleLinesListTest, ShowsTheWaybillAndOnlyItsLines) {
    auto out = call("Browse:OutData", Request::Change, header);
    auto l = ui->window(kCaption);
    EXPECT_EQ(clipped(l.text(L::kNo)), "7");
    EXPECT_EQ(clipped(l.text(L::kBuyer)), "Покупатель"_cp);
    EXPECT_EQ(clipped(l.text(L::kTotal)), "350.00");
    EXPECT_EQ(columnTexts(l, L::kList, 0), names({"Лук", "Рис"}));
    EXPECT_EQ(columnTexts(l, L::kList, 4), (std::vector<std::string>{"200.00", "150.00"}));
    // Opened for Change rather than Select, the list has nothing to return, so the select button
    // is hidden.
    EXPECT_TRUE(l.hidden(L::kSelect));
    l.press(L::kClose);
    EXPECT_EQ(out->response, Response::Cancelled);
}

TEST_F(SaleLinesListTest, AddingWorksOnTheWaybillsWarehouseAtTheHighlightedGoodsAndShowsTheNewTotal) {
    auto out = std::make_shared<Outcome>();
    // The start is written out here so that No_Quelt can be 1 before the list opens, different
    // from the waybill's sender, 3.
    rt::start([this] {
        *HN = header;
        core::No_Quelt() = 1;  // the list's own warehouse is another
        core::RequestCode() = Request::Change;
        core::callNamed("Browse:OutData");
    });
    ui->settle();
    auto l = ui->window(kCaption);
    // Row 2 is goods 11, which the picker is expected to start at.
    l.selectRow(L::kList, 2);
    l.press(L::kInsert);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request, Request::Insert);
    EXPECT_EQ(calls[0].warehouse, 3);
    EXPECT_EQ(calls[0].pickerGoods, 11);
    EXPECT_EQ(calls[0].waybill, 50);
    EXPECT_EQ(clipped(l.text(L::kTotal)), "999.00");
    // The two original lines and the one the fake form added.
    EXPECT_EQ(l.rows(L::kList), 3);
    l.press(L::kClose);
}

TEST_F(SaleLinesListTest, AnEmptyWaybillOffersOnlyAdding) {
    // No lines are created for waybill 52; adding must stay possible, while changing and deleting
    // have no row to work on.
    const core::WaybillHeader empty = waybill(52, 9, 3, 100);
    auto out = call("Browse:OutData", Request::Change, empty);
    auto l = ui->window(kCaption);
    EXPECT_EQ(l.rows(L::kList), 0);
    EXPECT_TRUE(l.enabled(L::kInsert));
    EXPECT_FALSE(l.enabled(L::kChange));
    EXPECT_FALSE(l.enabled(L::kDelete));
    l.press(L::kClose);
}

}  // namespace
}  // namespace stock::testing
