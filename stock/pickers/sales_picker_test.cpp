/*
 * Drives the sale picker through its window and checks what is listed, how the stock cells are
 * computed and coloured, and what is left in the STV and ASTV buffers. SetUp stores four goods
 * that differ in warehouse mask, stock, type and pack size, so each filter condition has an item
 * that fails it. open runs the picker on a separate thread while the test works its controls; the
 * Outcome is filled only when the picker returns.
 */
#include "stock/pickers/sales_picker.h"

#include "core/framework/shared_toolbar.h"
#include "stock/pickers/pickers_test_util.h"

#include <memory>

namespace stock::testing {
namespace {

using P = SalesPicker;
constexpr std::string_view kCaption = "Выбор товара"_cp;
// Columns.
constexpr int kName = 0, kPrice = 1, kOst = 3, kHere = 4, kPacksHere = 7, kReserv = 10;

// Copied on the picker's thread once the call has returned. Until the window closes the fields
// keep their defaults, so a test reads them only after closing or choosing.
struct Outcome {
    Long response = 0;
    core::Goods goods{};
    core::Goods copy{};  // ASTV
};

class SalesPickerTest : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        type(1, "Овощи"_cp);
        type(2, "Крупы"_cp);
        // After the mask come the stock and the reservations as {warehouse, amount} pairs, 9 being
        // the total, then the type and, for some goods, the units in a pack.
        goods({10, "Гречка"_cp, 0xE0, {{9, 10}, {3, 10}}, {{9, 10}, {3, 4}}, 2});  // warehouses 1..3
        goods({11, "Капуста"_cp, 0xFF, {}, {}, 1});                       // no stock
        goods({12, "Лук"_cp, 0x80, {{9, 30}, {3, 25}}, {}, 1, 10});       // warehouse 1 only
        goods({13, "Рис"_cp, 0x20, {{9, 40}, {3, 25}}, {}, 2, 10});       // warehouse 3 only
    }
    // The shared_ptr is captured by value, so the Outcome outlives whichever side finishes first.
    // The defaults are warehouse 3 and price column 4.
    std::shared_ptr<Outcome> open(Long request, int warehouse = 3, Long priceNo = 4, std::string_view name = {}) {
        auto out = std::make_shared<Outcome>();
        rt::start([=] {
            // Has to be set before the call, because the picker's constructor derives its
            // warehouse mask from it.
            core::No_Quelt() = static_cast<rt::Byte>(warehouse);
            core::PriceNo() = priceNo;
            STV.clear();
            STV->Name = name;
            core::RequestCode() = request;
            core::callNamed("Select:STV:Out");
            out->response = core::ResponseCode();
            out->goods = *STV;
            out->copy = *ASTV;
        });
        ui->settle();
        return out;
    }
    rt::test::WindowDriver picker() { return ui->window(kCaption); }
};

// Warehouse 3 has mask 32: 0xE0, 0xFF and 0x20 contain it, 0x80 does not. That leaves out item 12,
// and item 11 stays hidden for lack of stock until the zero box is ticked. For warehouse 1 the
// mask is 128, so item 12 comes in and item 13 drops out.
TEST_F(SalesPickerTest, TheNameTabListsTheWarehousesGoodsWithStock) {
    open(Request::None, 3);
    auto p = picker();
    EXPECT_EQ(column(p, P::kList, kName), texts({"Гречка"_cp, "Рис"_cp}));
    EXPECT_EQ(p.text(P::kWarehouseName), "Склад 03"_cp);
    p.check(P::kZero, true);
    EXPECT_EQ(column(p, P::kList, kName), texts({"Гречка"_cp, "Капуста"_cp, "Рис"_cp}));
    p.close();
    open(Request::None, 1);
    EXPECT_EQ(column(picker(), P::kList, kName), texts({"Гречка"_cp, "Лук"_cp}));
    picker().close();
}

TEST_F(SalesPickerTest, TheTypeTabListsTheTypesGoodsWhateverTheirStock) {
    open(Request::None, 3);
    auto p = picker();
    p.tab(P::kSheet, 2);
    EXPECT_EQ(column(p, P::kTypeList, 0), texts({"Крупы"_cp, "Овощи"_cp}));
    // The types are listed by name, so the second row is type 1. Its goods are one without stock
    // and one of warehouse 1 only, both of which the name tab would hide here.
    p.pick(P::kTypeList, 2);
    std::vector<std::string> seen = column(p, P::kList, kName);
    // Sorted first, so the test does not depend on the order of goods within a type.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, texts({"Капуста"_cp, "Лук"_cp}));
    p.close();
}

// Ticked on opening: stock less reservations; red for the total, blue (yellow highlighted)
// for the warehouse, when not above 0.
TEST_F(SalesPickerTest, StockIsNetOfReservationsWhileTheBoxIsTicked) {
    open(Request::None, 3);
    auto p = picker();
    EXPECT_TRUE(p.checked(P::kNet));
    // Item 10 has 10 in total with 10 reserved, giving 0, and 10 less 4 in warehouse 3, giving 6.
    // Item 13 has no reservations, and its 25 units in packs of 10 make 2 whole packs.
    EXPECT_EQ(column(p, P::kList, kOst), texts({"0.000", "40.000"}));
    EXPECT_EQ(column(p, P::kList, kHere), texts({"6.000", "25.000"}));
    EXPECT_EQ(column(p, P::kList, kReserv), texts({"10.000", "0.000"}));
    EXPECT_EQ(column(p, P::kList, kPacksHere), texts({"0", "2"}));
    const rt::ListCell red = rawCell(p, P::kList, 1, kOst);
    EXPECT_EQ(red.fg, P::kRed);
    EXPECT_EQ(red.selectedFg, P::kRed);
    EXPECT_EQ(rawCell(p, P::kList, 2, kOst).fg, rt::kNoColour);
    p.check(P::kNet, false);
    EXPECT_EQ(column(p, P::kList, kOst), texts({"10.000", "40.000"}));
    EXPECT_EQ(column(p, P::kList, kHere), texts({"10.000", "25.000"}));
    EXPECT_EQ(rawCell(p, P::kList, 1, kOst).fg, rt::kNoColour);
    p.close();

    // Mask 64 is found in 0xE0 but not in 0x20, so item 10 is the first row; its stock of 0 in
    // warehouse 2 is enough for the colour.
    open(Request::None, 2);  // no stock in warehouse 2
    const rt::ListCell blue = rawCell(picker(), P::kList, 1, kHere);
    EXPECT_EQ(blue.fg, P::kBlue);
    EXPECT_EQ(blue.selectedFg, P::kYellow);
    picker().close();
}

TEST_F(SalesPickerTest, ThePriceOfTheThreadsColumn) {
    const struct {
        Long priceNo;
        const char* price;
    } cases[] = {{4, "10.00"}, {0, "0.00"}, {9, "0.00"}};
    // Column 4 reads Price_U, while 0 and 9 lie just outside the valid range 1..8 and give a price
    // of 0.
    for (const auto& c : cases) {
        open(Request::None, 3, c.priceNo);
        EXPECT_EQ(trimmed(picker().cell(P::kList, 1, kPrice)), c.price) << c.priceNo;
        picker().close();
    }
}

TEST_F(SalesPickerTest, ChoosingLeavesTheGoodsInBothBuffers) {
    // No name begins with this letter. It sorts between the two listed names, so the locator lands
    // on the later one, item 13.
    auto out = open(Request::Select, 3, 4, "Д"_cp);
    auto p = picker();
    EXPECT_EQ(p.rows(P::kList), 2);
    EXPECT_EQ(trimmed(p.cell(P::kList, p.selected(P::kList), kName)), "Рис"_cp);
    ui->answerPopup(1);
    p.key(P::kList, rt::Key::MouseRight);
    EXPECT_EQ(ui->popups().back(), "Выбрать"_cp);
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->goods.ID, 13);
    EXPECT_EQ(clipped(out->copy.Name.view()), "Рис"_cp);
    // The warehouse stock is checked as well, to show that ASTV received the whole record and not
    // just its ID and name.
    EXPECT_EQ(out->copy.Ost[3].value(), rt::Decimal(25));
    EXPECT_EQ(ui->beeps(), 0);
}

// Close hands the caller's buffer back: the highlighted goods replace nothing.
TEST_F(SalesPickerTest, ClosingLeavesTheCallersBuffer) {
    auto out = open(Request::Select, 3, 4, "Гр"_cp);
    auto p = picker();
    // Moves the highlight off the row it opened on, so a picker that kept the highlighted record
    // would fail the checks below.
    p.selectRow(P::kList, 2);
    p.press(P::kClose);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(out->goods.ID, 0);
    EXPECT_EQ(clipped(out->goods.Name.view()), "Гр"_cp);
    EXPECT_EQ(out->copy.ID, 0);
    EXPECT_EQ(clipped(out->copy.Name.view()), "Гр"_cp);
}

TEST_F(SalesPickerTest, AnEmptyListChoosesNothingAndLeavesClearedBuffers) {
    // Mask 8 occurs only in 0xFF, the item without stock, so no row passes the filter.
    auto out = open(Request::Select, 5);
    auto p = picker();
    EXPECT_EQ(p.rows(P::kList), 0);
    EXPECT_FALSE(p.enabled(P::kSelect));
    ui->answerPopup(1);
    p.key(P::kList, rt::Key::MouseRight);
    EXPECT_EQ(ui->popups().back(), "Выбрать"_cp);  // as shown (disabled): choosing it does nothing
    EXPECT_TRUE(ui->isOpen(kCaption));
    p.close();
    EXPECT_EQ(out->response, Response::Cancelled);
    // The response is Cancelled, so these zeros come from the caller's own cleared buffer being
    // put back.
    EXPECT_EQ(out->goods.ID, 0);
    EXPECT_EQ(out->copy.ID, 0);
}

TEST_F(SalesPickerTest, OutsideSelectModeItOnlyBrowses) {
    open(Request::None);
    auto p = picker();
    EXPECT_FALSE(p.enabled(P::kSelect));
    EXPECT_FALSE(core::sharedToolbar().enabled(core::Tool::Insert));
    EXPECT_FALSE(core::sharedToolbar().enabled(core::Tool::Change));
    // Neither the insert key nor a double click may start a call or close the window in this mode.
    p.key(P::kList, rt::Key::Insert);
    p.doubleClick(P::kList, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ui->isOpen(kCaption));
    p.close();
}

// "Пересчитать" recounts the highlighted goods and shows the new figures.
TEST_F(SalesPickerTest, RecountShowsTheNewReservations) {
    // With the day fixed at 81000, a reservation dated 81001 still holds. The recount replaces the
    // stored 10 in total and 4 in warehouse 3 with 2 each, so the net stock there becomes 10 - 2 =
    // 8.
    rt::setClockOverride(81000, 100);
    reservation(10, 3, 2, 81001, 1);
    open(Request::None, 3);
    auto p = picker();
    p.selectRow(P::kList, 1);
    p.press(P::kRecount);
    auto r = ui->window("Перерасчет зарезервированного товара"_cp);
    // The first tick scans to the end of the goods' reservations, the second writes the sums.
    r.timer();
    r.timer();
    ui->settle();
    EXPECT_EQ(trimmed(p.cell(P::kList, 1, kReserv)), "2.000");
    EXPECT_EQ(trimmed(p.cell(P::kList, 1, kHere)), "8.000");
    EXPECT_EQ(trimmed(p.cell(P::kList, p.selected(P::kList), kName)), "Гречка"_cp);
    p.close();
}

}  // namespace
}  // namespace stock::testing
