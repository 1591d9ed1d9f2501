/*
 * Opens the goods picker on a thread of its own over three goods in two warehouses and drives it
 * through its window. The tests cover the change of warehouse, the type tab, the calls to the
 * goods form and what the caller gets back on a pick or a close. The goods form is the fixture's
 * stub, so those checks read its log of calls.
 */
#include "stock/pickers/move_picker.h"

#include "stock/pickers/pickers_test_util.h"
#include "stock/pickers/warehouse_choice.h"

#include <memory>

namespace stock::testing {
namespace {

using P = MovePicker;
constexpr std::string_view kCaption = "Выбор товара"_cp;
// Column numbers count from 0 in the order the picker adds its columns.
constexpr int kType = 0, kName = 1, kHere = 3;

// What the call left on its thread. It is filled after the picker returns, so the values mean
// something only once a test has picked or closed.
struct Outcome {
    Long response = 0;
    core::Goods goods{};
    int warehouse = 0;
};

class MovePickerTest : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        type(1, "Овощи"_cp);
        type(2, "Крупы"_cp);
        // Mask bit 0x80 is warehouse 1 and 0x08 is warehouse 5, so 0x88 puts these goods in both.
        // Stock key 9 is the total: 4 + 6 = 10.
        goods({10, "Гречка"_cp, 0x88, {{9, 10}, {1, 4}, {5, 6}}, {{5, 2}}, 2});  // warehouses 1 and 5
        goods({11, "Лук"_cp, 0x80, {{9, 30}, {1, 30}}, {}, 1});                   // warehouse 1
        goods({12, "Рис"_cp, 0x08, {{9, 40}, {5, 40}}, {{5, 40}}, 2});            // warehouse 5
    }
    std::shared_ptr<Outcome> open(Long request) {
        auto out = std::make_shared<Outcome>();
        // The pointer is captured by value, so the thread can still write its result when a test
        // has dropped its own copy.
        rt::start([=] {
            // Starting from an empty buffer lets a test tell goods that were picked from a buffer
            // left alone.
            STV.clear();
            core::RequestCode() = request;
            core::callNamed("Select:STV:Res");
            out->response = core::ResponseCode();
            out->goods = *STV;
            out->warehouse = core::No_Quelt();
        });
        ui->settle();
        return out;
    }
    rt::test::WindowDriver picker() { return ui->window(kCaption); }
};

TEST_F(MovePickerTest, AnotherWarehouseListsItsGoodsAndStock) {
    auto out = open(Request::Select);
    auto p = picker();
    // The thread starts at warehouse 1, whose bit the third item lacks.
    EXPECT_EQ(column(p, P::kList, kName), texts({"Гречка"_cp, "Лук"_cp}));
    EXPECT_EQ(column(p, P::kList, kType), texts({"Крупы"_cp, "Овощи"_cp}));
    EXPECT_EQ(column(p, P::kList, kHere), texts({"4.000", "30.000"}));
    p.press(P::kWarehouse);
    // The first radio is warehouse 1, so an offset of 4 is warehouse 5.
    ui->window("Выбор склада"_cp).choose(WarehouseChoice::kFirstRadio + 4);
    EXPECT_EQ(column(p, P::kList, kName), texts({"Гречка"_cp, "Рис"_cp}));
    // 6 - 2 = 4 and 40 - 40 = 0. The second item stays listed because the filter tests its overall
    // stock of 40, not what is free here.
    EXPECT_EQ(column(p, P::kList, kHere), texts({"4.000", "0.000"}));  // net of reservations
    EXPECT_EQ(p.text(P::kWarehouseName), "Склад 05"_cp);
    p.check(P::kNet, false);
    EXPECT_EQ(column(p, P::kList, kHere), texts({"6.000", "40.000"}));
    p.selectRow(P::kList, 2);
    p.press(P::kSelect);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(out->goods.ID, 12);
    EXPECT_EQ(out->warehouse, 5);  // the thread keeps the warehouse
}

TEST_F(MovePickerTest, TheTypeTabIgnoresTheWarehouseAndAddsGoodsOfItsType) {
    open(Request::None);
    auto p = picker();
    p.tab(P::kSheet, 2);
    p.pick(P::kTypeList, 1);  // "Крупы"
    // The third item appears although the thread is at warehouse 1: this tab goes by type alone.
    EXPECT_EQ(column(p, P::kList, kName), texts({"Гречка"_cp, "Рис"_cp}));
    p.key(P::kList, rt::Key::Insert);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request, Request::Insert);
    // The type is already in the record when the form is called, as primeInsert sets it
    // beforehand.
    EXPECT_EQ(calls[0].type, "2");
    p.close();
}

TEST_F(MovePickerTest, TheFormButtonsCallTheGoodsForm) {
    open(Request::Select);
    auto p = picker();
    const struct {
        int button;
        Long request;
        // Row 2 is the item with id 11. An insert reports 0, since the form gets a new record and
        // not the highlighted one.
        Long id;
    } cases[] = {{P::kInsert, Request::Insert, 0}, {P::kChange, Request::Change, 11}, {P::kDelete, Request::Delete, 11}};
    for (const auto& c : cases) {
        calls.clear();
        // Selected anew in each round, so that a case does not rest on where the previous call
        // left the highlight.
        p.selectRow(P::kList, 2);
        p.press(c.button);
        ASSERT_EQ(calls.size(), 1u) << c.button;
        EXPECT_EQ(calls[0].request, c.request) << c.button;
        EXPECT_EQ(calls[0].id, c.id) << c.button;
    }
    p.close();
}

TEST_F(MovePickerTest, ClosingLeavesTheCallersBuffer) {
    auto out = open(Request::Select);
    auto p = picker();
    p.selectRow(P::kList, 2);
    p.press(P::kClose);
    EXPECT_EQ(out->response, Response::Cancelled);
    // Highlighting a row reads goods for the list, yet closing must not hand them to the caller.
    EXPECT_EQ(out->goods.ID, 0);
    EXPECT_EQ(clipped(out->goods.Name.view()), "");
}

}  // namespace
}  // namespace stock::testing
