/*
 * Drives the receipts list through its window and checks rows, icons, buttons and outgoing calls.
 * SetUp stores the waybills and puts recording lambdas in place of the procedures the list calls.
 * Each test then opens the list on a thread of its own, works the controls and compares the rows
 * shown or the recorded calls.
 */
#include "stock/receipts/receipts_list.h"

#include "stock/receipts/receipts_test_util.h"

#include <algorithm>

namespace stock::testing {
namespace {

using L = ReceiptsList;
// Must equal the caption set in ReceiptsList::layout, since open() finds the window by it.
constexpr std::string_view kCaption = "Поступления на склад"_cp;

// Warehouse 3 is chosen on entry. Waybills: 1 a presented receipt into 3, 2 a receipt into 4,
// 3 a move from 2 into 3 (not accepted), 4 a sale from 3, 5 a receipt into warehouse 1.
class ReceiptsListTest : public ReceiptsTest {
protected:
    void SetUp() override {
        // The base registers the real receipt procedures, so it has to run before the lambdas
        // below take over their names.
        ReceiptsTest::SetUp();
        client(100, "Бета"_cp);
        client(101, "Альфа"_cp);
        core::WaybillHeader presented = waybill(50, 1, 100, 3, 100);
        {
            core::FileUse use{HN};
            *HN = presented;
            // The stored row is read back by its ID, marked as presented and put again.
            HN.get("BY_ID");
            HN->Is_Pay = 1;
            HN.put();
        }
        waybill(51, 2, 100, 4);
        waybill(52, 3, 2, 3, 10);
        waybill(53, 4, 3, 101);
        waybill(54, 5, 101, 1);
        // Reads the member at the time of the call, so a test can set chosen and then press the
        // warehouse button.
        core::setNamedProcedure("Select:Warehouse", [this] { core::No_Quelt() = chosen; });
        // Records what the form would have found in RequestCode and HN, and answers Cancelled as
        // if the user had left it.
        core::setNamedProcedure("Update:HN", [this] {
            formCalls.push_back({core::RequestCode(), HN->ID, HN->From});
            core::ResponseCode() = Response::Cancelled;
        });
        core::setNamedProcedure("Browse:InData", [this] {
            formCalls.push_back({core::RequestCode(), HN->ID, HN->From});
            core::ResponseCode() = Response::Cancelled;
        });
    }
    rt::test::WindowDriver open() {
        rt::start([] {
            core::RequestCode() = Request::None;
            core::callNamed("Browse:In");
        });
        ui->settle();
        return ui->window(kCaption);
    }
    static std::vector<std::string> numbers(const rt::test::WindowDriver& l) {
        std::vector<std::string> out = columnTexts(l, L::kList, 1);
        // Sorted, so that the comparison does not depend on the order of the tab.
        std::sort(out.begin(), out.end());
        return out;
    }
    struct Call {
        Long request, waybill, from;
    };
    rt::Byte chosen = 3;
    std::vector<Call> formCalls;
};

TEST_F(ReceiptsListTest, TabsAndTheFilterBoxChooseTheWaybills) {
    auto l = open();
    EXPECT_EQ(clipped(l.text(L::kCurrent)), "Склад 3"_cp);
    // Waybill 4 goes to client 101, which is not below 10, so only the unfiltered tab 5 shows it.
    // On tab 4 the widened bound is 2: waybill 5 into warehouse 1 joins, waybill 2 into warehouse
    // 4 does not.
    struct Case {
        int tab;
        bool filterOff;
        std::vector<std::string> expected;
    } cases[] = {
        {1, false, {"1", "3"}},           {2, false, {"1", "3"}},
        {1, true, {"1", "2", "3", "5"}},  {4, false, {"1", "3"}},
        {4, true, {"1", "3", "5"}},       {5, false, {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        // The box keeps its state from one case to the next and is clicked only when the case
        // needs the other state.
        if (l.checked(L::kFilterOff) != c.filterOff) l.check(L::kFilterOff, c.filterOff);
        l.tab(L::kSheet, c.tab);
        EXPECT_EQ(numbers(l), c.expected) << "tab " << c.tab << " filter off " << c.filterOff;
    }
    l.press(L::kClose);
}

TEST_F(ReceiptsListTest, RowsShowSupplierIconAndTheButtonThatFits) {
    auto l = open();
    // The tab by number fixes the order: row 1 is the receipt, row 2 the move.
    l.tab(L::kSheet, 2);
    ASSERT_EQ(columnTexts(l, L::kList, 1), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(clipped(l.cell(L::kList, 1, 2)), "Бета"_cp);
    EXPECT_EQ(clipped(l.cell(L::kList, 2, 2)), "Склад 2"_cp);  // a move: the sending warehouse
    l.selectRow(L::kList, 1);
    EXPECT_FALSE(l.hidden(L::kData));
    EXPECT_TRUE(l.hidden(L::kAccept));
    l.selectRow(L::kList, 2);
    EXPECT_TRUE(l.hidden(L::kData));
    EXPECT_FALSE(l.hidden(L::kAccept));
    EXPECT_TRUE(l.enabled(L::kAccept));
    const rt::RowSource& rows = *l.model().at(L::kList).rows;
    // Rows count from 1 here and columns from 0.
    EXPECT_EQ(rows.cell(1, 0).icon, 2);  // presented
    EXPECT_EQ(rows.cell(2, 0).icon, 1);
    l.press(L::kClose);
}

TEST_F(ReceiptsListTest, DataButtonAndTheSupplierTabPrimeTheCalls) {
    auto l = open();
    l.tab(L::kSheet, 2);
    l.selectRow(L::kList, 1);
    l.press(L::kData);
    ASSERT_EQ(formCalls.size(), 1u);
    EXPECT_EQ(formCalls[0].request, Request::Change);
    // 50 is the record's ID; the number shown in the list is 1.
    EXPECT_EQ(formCalls[0].waybill, 50);

    l.tab(L::kSheet, 3);
    l.pick(L::kSuppliers, 2);  // "Бета", by name after "Альфа"
    // Waybill 2 comes from the same supplier but goes to warehouse 4, so the warehouse filter
    // drops it.
    EXPECT_EQ(numbers(l), (std::vector<std::string>{"1"}));
    l.press(L::kInsert);
    ASSERT_EQ(formCalls.size(), 2u);
    EXPECT_EQ(formCalls[1].request, Request::Insert);
    // primeInsert cleared the buffer, so no ID is left, and From then took the supplier picked on
    // the tab.
    EXPECT_EQ(formCalls[1].waybill, 0);
    EXPECT_EQ(formCalls[1].from, 100);
    l.press(L::kClose);
}

TEST_F(ReceiptsListTest, ChangingTheWarehouseReloadsTheList) {
    auto l = open();
    // The list was opened with 3, so the rows below can only come from the second choice.
    chosen = 4;
    l.press(L::kWarehouse);
    EXPECT_EQ(clipped(l.text(L::kCurrent)), "Склад 4"_cp);
    EXPECT_EQ(numbers(l), (std::vector<std::string>{"2"}));
    l.press(L::kClose);
}

}  // namespace
}  // namespace stock::testing
