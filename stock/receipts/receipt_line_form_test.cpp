/*
 * Drives Update:InData through its window and compares what is stored in STV, HN and NData
 * afterwards with hand-worked figures. Each test opens the form with call(), types into the
 * controls and presses "Записать"; the returned outcome carries the response and the header buffer
 * as the procedure left it. Goods selection is replaced by a stub that hands over the fixture's
 * picked record, so picked must be set before the pick button is pressed. Answers to message boxes
 * are queued before the step that raises them.
 */
#include "stock/receipts/receipt_line_form.h"

#include "core/params/parameter_globals.h"
#include "platform/profile/profile.h"
#include "platform/window/message_box.h"
#include "stock/receipts/receipts_test_util.h"

#include <functional>

namespace stock::testing {
namespace {

using F = ReceiptLineForm;
constexpr std::string_view kCaption = "Поступление товаров"_cp;

// Receipt 50 from supplier 100 into warehouse 3, total 200 from line 20 (2 × 100 of goods 510,
// which has 10 in warehouse 3 and 15 in all); goods 511 has no stock.
class ReceiptLineFormTest : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        client(100, "Поставщик"_cp);
        onion = goods(510, "Лук"_cp, 3, 10, 15);
        rice = goods(511, "Рис"_cp, 3, 0);
        header = waybill(50, 7, 100, 3, 200);
        stored20 = line(20, 50, 510, 2, 100);
        // The stub copies picked when it runs, not when it is registered, so a test may still
        // replace picked after SetUp.
        core::setNamedProcedure("Select:STV", [this] {
            *STV = picked;
            core::ResponseCode() = Response::Completed;
        });
        // Goods without stock are the default choice, so the stock after an insert equals the
        // quantity of the new line.
        picked = rice;
    }
    // A new line: pick, type the quantity and price, "Записать".
    std::shared_ptr<Outcome> insert(const char* qty, const char* price, bool duplicate = false) {
        auto out = call("Update:InData", Request::Insert, header);
        auto f = ui->window(kCaption);
        f.press(F::kPick);
        // The box is ticked before the price is typed; the duplicate test depends on this order,
        // because the typed price then has to end up in the new goods record.
        if (duplicate) f.check(F::kDuplicate, true);
        f.type(F::kQty, qty);
        f.type(F::kPrice, price);
        f.press(F::kSave);
        return out;
    }
    // A change passes the stored line and its goods along with the header, so nothing is picked.
    // The save runs inside this call, so an expected refusal must have its answer queued
    // beforehand.
    std::shared_ptr<Outcome> change(const char* qty, const char* price) {
        auto out = call("Update:InData", Request::Change, header, &stored20, &onion);
        auto f = ui->window(kCaption);
        f.type(F::kQty, qty);
        f.type(F::kPrice, price);
        f.press(F::kSave);
        return out;
    }
    core::Goods onion{}, rice{}, picked{};
    core::WaybillHeader header{};
    core::WaybillLine stored20{};
};

TEST_F(ReceiptLineFormTest, InsertPostsStockPricesLineAndHeader) {
    // The flag is set in the local header and in the stored record alike, so the buffer given to
    // the form agrees with the file.
    header.UseNal = 1;
    {
        core::FileUse use{HN};
        *HN = header;
        HN.put();
    }
    const core::Client before = stored(CLI, 100);
    auto out = call("Update:InData", Request::Insert, header);
    auto f = ui->window(kCaption);
    f.press(F::kPick);
    f.type(F::kQty, "3");
    f.type(F::kPrice, "105");
    // 3 × 105 = 315.00 appears as soon as the price is accepted, before anything is saved.
    EXPECT_EQ(clipped(f.text(F::kCost)), "315.00");
    f.type(F::kRetail, "150");
    f.press(F::kSave);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    const core::Goods g = stored(STV, 511);
    EXPECT_EQ(g.Ost[3].value(), Decimal(3));
    EXPECT_EQ(g.Ost[9].value(), Decimal(3));
    EXPECT_EQ(g.Price_R.value(), Decimal(150));
    // 105 lies below the maximum of 200, so the maximum stays; only a higher price would move it.
    EXPECT_EQ(g.Price_M.value(), Decimal(200));
    const core::WaybillHeader h = stored(HN, 50);
    // The old total of 200 plus the new line's 315 gives 515.
    EXPECT_EQ(h.Total.value(), Decimal(515));
    EXPECT_EQ(h.Current.value(), Decimal(515));
    EXPECT_EQ(clipped(h.To_Man.view()), clipped(core::Usr.view()));
    // The caller's header buffer must carry the new total too, since the lines list shows its sum
    // from that buffer.
    EXPECT_EQ(out->header.Total.value(), Decimal(515));
    EXPECT_EQ(records(NData), 2);
    bool found = false;
    for (const core::WaybillLine& l : all(NData)) {
        if (l.ID_Tov != 511) continue;
        found = true;
        EXPECT_EQ(l.ID_HN, 50);
        EXPECT_EQ(l.Kol.value(), Decimal(3));
        EXPECT_EQ(l.OST.value(), Decimal(3));
        EXPECT_EQ(l.Price_.value().toString(2), "100.00");  // 105 includes the 5% tax
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(stored(CLI, 100).Current[1].value(), before.Current[1].value());  // never written
}

TEST_F(ReceiptLineFormTest, PriceAboveTheMaximumIsRefusedOrBecomesTheMaximum) {
    struct Case {
        rt::Byte stop;
        // The refusing case comes first because it leaves stock 0 and maximum 200, the state from
        // which the second case starts. There 250 exceeds 200, so the maximum becomes 250 and the
        // stock 2.
        Long response;
        long stock, maxPrice;
    } cases[] = {{1, Response::Cancelled, 0, 200}, {0, Response::Completed, 2, 250}};
    for (const Case& c : cases) {
        {
            core::FileUse use{STV};
            STV->ID = 511;
            STV.get("BY_ID");
            STV->Stop_M = c.stop;
            STV.put();
            // The changed record is copied to picked; otherwise the stub would hand the form goods
            // with the old Stop_M.
            picked = *STV;
        }
        // Only the refusal shows a message, so an answer is queued for that case alone.
        if (c.stop) ui->answer(rt::Button::Ok);
        auto out = insert("2", "250");
        ASSERT_TRUE(out->done);
        EXPECT_EQ(out->response, c.response);
        const core::Goods g = stored(STV, 511);
        EXPECT_EQ(g.Ost[3].value(), Decimal(c.stock)) << int(c.stop);
        EXPECT_EQ(g.Price_M.value(), Decimal(c.maxPrice));
        if (c.stop) {
            EXPECT_EQ(lastMessage(), std::string("Запрешено принимать этот товар по цене выше "_cp) + "200.00");
            EXPECT_EQ(out->header.Total.value(), Decimal(200));  // the caller's buffer as before
        }
    }
}

TEST_F(ReceiptLineFormTest, DuplicateMakesNewGoodsHoldingOnlyThisLine) {
    picked = onion;
    auto out = insert("4", "80", true);
    ASSERT_EQ(out->response, Response::Completed);
    EXPECT_EQ(records(STV), 3);
    // The goods that were picked keep their stock and prices; the whole receipt of 4 goes to the
    // copy.
    const core::Goods kept = stored(STV, 510);
    EXPECT_EQ(kept.Ost[3].value(), Decimal(10));
    EXPECT_EQ(kept.Price_U.value(), Decimal(90));
    core::Goods copy{};
    // The new record's ID is not known in advance, so the copy is found as the goods that are
    // neither of the two from SetUp.
    for (const core::Goods& g : all(STV))
        if (g.ID != 510 && g.ID != 511) copy = g;
    EXPECT_EQ(clipped(copy.Name.view()), "Лук"_cp);
    EXPECT_EQ(copy.Ost[3].value(), Decimal(4));
    // The overall stock is also 4, not 15 + 4: the copy must not inherit the quantities of its
    // source.
    EXPECT_EQ(copy.Ost[9].value(), Decimal(4));
    EXPECT_EQ(copy.Price_M.value(), Decimal(80));
    EXPECT_EQ(copy.Price_U.value(), Decimal(80));  // the price typed while the box was ticked
}

TEST_F(ReceiptLineFormTest, OverallDebitLimitRefusesTheInsertAndWritesNothing) {
    {
        core::FileUse use{CLI};
        CLI->ID = 100;
        CLI.get("BY_ID");
        // A limit counts only together with its ban flag, so both are set. The line costs 2 × 60 =
        // 120 against a limit of 100.
        CLI->Max[1] = Decimal(100);
        CLI->Stop_OP[1] = 1;
        CLI.put();
    }
    ui->answer(rt::Button::Ok);
    auto out = insert("2", "60");
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(lastMessage(), "Операция запрещена по превышению общего дебета поставщика"_cp);
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(200));
    EXPECT_EQ(out->header.Total.value(), Decimal(200));
    EXPECT_EQ(stored(STV, 511).Ost[3].value(), Decimal(0));
    EXPECT_EQ(records(NData), 1);
}

TEST_F(ReceiptLineFormTest, ChangeMovesStockTotalsAndOpenQuantity) {
    // The quantity goes from 2 to 5, so both stocks rise by the difference of 3: 10 to 13 in the
    // warehouse and 15 to 18 overall. The total loses the old 200 and gains 5 × 110 = 550.
    auto out = change("5", "110");
    ASSERT_EQ(out->response, Response::Completed);
    const core::Goods g = stored(STV, 510);
    EXPECT_EQ(g.Ost[3].value(), Decimal(13));
    EXPECT_EQ(g.Ost[9].value(), Decimal(18));
    const core::WaybillLine l = stored(NData, 20);
    EXPECT_EQ(l.Kol.value(), Decimal(5));
    EXPECT_EQ(l.OST.value(), Decimal(5));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(550));
}

TEST_F(ReceiptLineFormTest, ChangeAndDeleteRefuseWhatTheStockNoLongerHolds) {
    {  // 9 of the 10 already issued
        core::FileUse use{STV};
        STV->ID = 510;
        STV.get("BY_ID");
        // The line brought in 2 but only 1 is left. Lowering it to 0.5 would take back 1.5 and
        // deleting it would take back 2, so both must be refused.
        STV->Ost[3] = Decimal(1);
        STV.put();
        onion = *STV;
    }
    const std::string refusal = std::string("Ошибка обновления записи "_cp) +
                                std::string("Общий остаток товара не позволяет выполнить эту операцию"_cp);
    // One answer for each of the two refusals that follow.
    ui->answer(rt::Button::Ok);
    ui->answer(rt::Button::Ok);
    auto changed = change("0.5", "100");
    EXPECT_EQ(changed->response, Response::Cancelled);
    EXPECT_EQ(lastMessage(), refusal);
    // The same line and goods buffers serve again, because the refused change must have left the
    // stored records as they were.
    auto deleted = call("Update:InData", Request::Delete, header, &stored20, &onion);
    ui->window(kCaption).press(F::kSave);
    EXPECT_EQ(deleted->response, Response::Cancelled);
    EXPECT_EQ(lastMessage(), refusal);
    EXPECT_TRUE(exists(NData, 20));
    EXPECT_EQ(stored(STV, 510).Ost[3].value(), Decimal(1));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(200));
}

TEST_F(ReceiptLineFormTest, DeleteTakesTheLineBack) {
    // Deleting takes back the line's 2 and its cost of 200: the stock falls from 10 to 8 and from
    // 15 to 13, and the total to 0.
    auto out = call("Update:InData", Request::Delete, header, &stored20, &onion);
    auto f = ui->window(kCaption);
    EXPECT_EQ(f.text(F::kSave), "Удалить"_cp);
    f.press(F::kSave);
    ASSERT_EQ(out->response, Response::Completed);
    EXPECT_FALSE(exists(NData, 20));
    EXPECT_EQ(stored(STV, 510).Ost[3].value(), Decimal(8));
    EXPECT_EQ(stored(STV, 510).Ost[9].value(), Decimal(13));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(0));
}

TEST_F(ReceiptLineFormTest, NothingIsSavedWithoutQuantityPriceOrOnAPresentedReceipt) {
    auto out = call("Update:InData", Request::Insert, header);
    auto f = ui->window(kCaption);
    f.press(F::kPick);
    f.type(F::kPrice, "10");
    // The count is read just before the save, so only the beep of the refused save is measured.
    const int beeps = ui->beeps();
    f.press(F::kSave);  // no quantity
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(f.focused(), F::kQty);
    f.type(F::kQty, "1");
    f.type(F::kPrice, "0");
    f.press(F::kSave);
    // A typed zero is refused like a missing price, and the focus goes to the field to correct.
    EXPECT_EQ(f.focused(), F::kPrice);
    EXPECT_FALSE(out->done);
    f.press(F::kCancel);
    EXPECT_EQ(records(NData), 1);

    // Only the local header is marked; the form judges by the buffer it is given and opens with
    // "Записать" disabled.
    header.Is_Pay = 1;
    auto presented = call("Update:InData", Request::Change, header, &stored20, &onion);
    EXPECT_FALSE(ui->window(kCaption).enabled(F::kSave));
    ui->window(kCaption).press(F::kCancel);
    EXPECT_EQ(presented->response, Response::Cancelled);
}

// What refuses a new line on saving: nothing is written and the HN buffer stays as it was.
TEST_F(ReceiptLineFormTest, RefusedInsertsWriteNothing) {
    const std::string overflow("Сумма не помещается в поле. Операция запрещена."_cp);
    struct Case {
        const char* name;
        const char *qty, *price;
        bool toldAsTyped;
        // Runs after the form has opened on a good receipt, so only a test made while saving can
        // notice the change.
        std::function<void()> meanwhile;  // another station, before "Записать"
        std::string_view message;         // its start
        bool formStays;
    } cases[] = {
        {"the receipt is gone", "3", "10", false, [this] {
             core::FileUse use{HN};
             HN->ID = 50;
             if (HN.get("BY_ID") == 0) HN.erase();
         }, "Ошибка записи в файл HN "_cp, true},
        {"the receipt was presented", "3", "10", false, [this] {
             core::FileUse use{HN};
             HN->ID = 50;
             HN.get("BY_ID");
             HN->Is_Pay = 1;
             HN.put();
         }, "Накладная предъявленая к оплате. Изменение данных запрещено!"_cp, false},
        {"the amount overflows", "2000", "9000000", true, [] {}, overflow, true},
    };
    for (const Case& c : cases) {
        {
            // The previous case has erased or presented the receipt, so each round starts with an
            // empty HN and a new receipt 50.
            core::FileUse use{HN};
            HN.empty();
        }
        header = waybill(50, 7, 100, 3, 200);
        auto out = call("Update:InData", Request::Insert, header);
        auto f = ui->window(kCaption);
        f.press(F::kPick);
        f.type(F::kQty, c.qty);
        // 2000 × 9000000 = 18000000000 does not fit the cost field of eleven digits with two
        // decimals. The form says so when the price is accepted and again on saving, hence two
        // answers.
        if (c.toldAsTyped) ui->answer(rt::Button::Ok, overflow);
        f.type(F::kPrice, c.price);
        // The first answer must be used up here, or it would serve the save and hide a missing
        // message while typing.
        ui->expectAllAnswered();
        c.meanwhile();
        ui->answer(rt::Button::Ok);
        f.press(F::kSave);
        ui->expectAllAnswered();
        // Only the start is compared, since a file error's text may go on after it.
        EXPECT_EQ(lastMessage().substr(0, c.message.size()), c.message) << c.name;
        EXPECT_EQ(ui->isOpen(kCaption), c.formStays) << c.name;
        // A form that stays open has not returned yet; cancelling it completes the outcome checked
        // below.
        if (c.formStays) ui->window(kCaption).press(F::kCancel);
        ASSERT_TRUE(out->done) << c.name;
        EXPECT_EQ(out->response, Response::Cancelled) << c.name;
        EXPECT_EQ(out->header.Total.value(), Decimal(200)) << c.name;
        EXPECT_EQ(records(NData), 1) << c.name;
        EXPECT_EQ(stored(STV, 511).Ost[3].value(), Decimal(0)) << c.name;
        EXPECT_EQ(stored(STV, 511).Price_M.value(), rice.Price_M.value()) << c.name;
    }
}

TEST_F(ReceiptLineFormTest, CalculatorShowsParameterRowsAndRemembersItsState) {
    // Row 3002 is left out on purpose: its label must be blank and its value 0.00, without
    // shifting row 3003 up.
    payType(3001, 150, "Наценка полуторная"_cp);
    payType(3003, 50, "Половина"_cp);
    auto out = call("Update:InData", Request::Change, header, &stored20, &onion);
    auto f = ui->window(kCaption);
    EXPECT_EQ(f.model().height(), F::kShortHeight);
    // The label field holds ten characters, so the name is cut.
    EXPECT_EQ(clipped(f.text(F::kCalcLabel)), "Наценка по"_cp);
    EXPECT_EQ(clipped(f.text(F::kCalcValue)), "135.00");  // 90 × 150%
    EXPECT_EQ(clipped(f.text(F::kCalcLabel + 1)), "");
    EXPECT_EQ(clipped(f.text(F::kCalcValue + 1)), "0.00");
    // A new book price recalculates the rows even while the calculator is hidden: 100 × 50% =
    // 50.00.
    f.type(F::kBook, "100");
    EXPECT_EQ(clipped(f.text(F::kCalcValue + 2)), "50.00");
    f.press(F::kCalc);
    EXPECT_EQ(f.model().height(), F::kTallHeight);
    EXPECT_EQ(f.text(F::kCalc), "<<<");
    // The state is already in the profile, under the user's name, before the form closes.
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, core::Usr.view(), "CalcViewIn", 0), 1);
    f.press(F::kCancel);
}

}  // namespace
}  // namespace stock::testing
