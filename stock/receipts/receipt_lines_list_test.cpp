/*
 * Opens Browse:InData on prepared receipts and checks the rows, header fields and buttons it
 * shows, as well as the two cases in which no list opens. One test goes through the real line
 * form, so it also covers the way a new line and its sum come back to the list. Goods selection is
 * a stub that always picks goods 511.
 */
#include "stock/receipts/receipt_lines_list.h"

#include "stock/receipts/receipt_line_form.h"
#include "stock/receipts/receipts_test_util.h"

namespace stock::testing {
namespace {

using L = ReceiptLinesList;
constexpr std::string_view kCaption = "Данные накладной"_cp;

// Receipt 50 (supplier 100 into warehouse 3) with two lines, receipt 51 with one.
class ReceiptLinesListTest : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        core::GoodsType t{};
        t.ID = 7;
        t.Name = "Овощи"_cp;
        add(core::TTV, t);
        goods(510, "Лук"_cp, 3, 10);
        {
            core::FileUse use{STV};
            STV->ID = 510;
            ASSERT_EQ(STV.get("BY_ID"), 0);
            // Only goods 510 get a type, written as digits the way the list reads it; goods 511
            // stay without one to show an empty cell.
            STV->ID_TTV = "7";
            ASSERT_EQ(STV.put(), 0);
        }
        goods(511, "Рис"_cp, 3, 10);
        client(100, "Поставщик"_cp);
        // The total agrees with the lines below: 2 × 100 + 3 × 50 = 350.
        header = waybill(50, 7, 100, 3, 350);
        waybill(51, 8, 100, 3, 10);
        line(20, 50, 510, 2, 100);
        line(21, 50, 511, 3, 50);
        // Belongs to receipt 51 and must not appear in the list of receipt 50.
        line(22, 51, 510, 1, 10);
        core::setNamedProcedure("Select:STV", [] {
            STV->ID = 511;
            STV.get("BY_ID");
            core::ResponseCode() = Response::Completed;
        });
    }
    core::WaybillHeader header{};
};

TEST_F(ReceiptLinesListTest, ShowsTheReceiptWithItsSupplierAndOnlyItsLines) {
    auto out = call("Browse:InData", Request::Change, header);
    auto l = ui->window(kCaption);
    EXPECT_EQ(clipped(l.text(L::kNo)), "7");
    EXPECT_EQ(clipped(l.text(L::kSupplier)), "Поставщик"_cp);
    EXPECT_EQ(clipped(l.text(L::kTotal)), "350.00");
    EXPECT_EQ(columnTexts(l, L::kList, 0), names({"Лук", "Рис"}));
    EXPECT_EQ(columnTexts(l, L::kList, 3), names({"Овощи", ""}));
    // The list was opened for change, not for selection, so it offers no choice button.
    EXPECT_TRUE(l.hidden(L::kSelect));
    l.press(L::kClose);
    EXPECT_EQ(out->response, Response::Cancelled);
}

TEST_F(ReceiptLinesListTest, AnAddedLineShowsWithTheNewSum) {
    auto out = call("Browse:InData", Request::Change, header);
    auto l = ui->window(kCaption);
    l.press(L::kInsert);
    auto f = ui->window("Поступление товаров"_cp);
    f.press(ReceiptLineForm::kPick);
    f.type(ReceiptLineForm::kQty, "1");
    f.type(ReceiptLineForm::kPrice, "25");
    f.press(ReceiptLineForm::kSave);
    // The open list must pick up the third row by itself, and the sum follows from the shared
    // header buffer: 350 + 1 × 25 = 375.
    EXPECT_EQ(l.rows(L::kList), 3);
    EXPECT_EQ(clipped(l.text(L::kTotal)), "375.00");
    l.press(L::kClose);
}

TEST_F(ReceiptLinesListTest, AnEmptyReceiptOffersOnlyAdding) {
    // This receipt has no lines, so there is nothing to change or delete.
    auto out = call("Browse:InData", Request::Change, waybill(52, 9, 100, 3));
    auto l = ui->window(kCaption);
    EXPECT_EQ(l.rows(L::kList), 0);
    EXPECT_TRUE(l.enabled(L::kInsert));
    EXPECT_FALSE(l.enabled(L::kChange));
    EXPECT_FALSE(l.enabled(L::kDelete));
    l.press(L::kClose);
}

TEST_F(ReceiptLinesListTest, AMoveOpensTheMoveHeaderAndAMissingSupplierIsTold) {
    Long moveRequest = 0;
    core::setNamedProcedure("Update:Move:STV", [&] { moveRequest = core::RequestCode(); });
    // Parties 2 and 3 are both below 100, which makes this a move. The request None must reach the
    // move header as Change.
    auto move = call("Browse:InData", Request::None, waybill(53, 10, 2, 3));
    EXPECT_TRUE(move->done);
    EXPECT_EQ(moveRequest, Request::Change);
    EXPECT_FALSE(ui->isOpen(kCaption));

    ui->answer(rt::Button::Ok, "Ошибка в базе данных. Обратитесь к разработчику."_cp);
    // Supplier 999 is not below 100, so this counts as a receipt, but no such client is stored.
    // The procedure must return as cancelled after the message.
    auto orphan = call("Browse:InData", Request::Change, waybill(54, 11, 999, 3));
    EXPECT_TRUE(orphan->done);
    EXPECT_EQ(orphan->response, Response::Cancelled);
    EXPECT_FALSE(ui->isOpen(kCaption));
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace stock::testing
