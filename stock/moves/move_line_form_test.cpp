/*
 * Tests the move line form together with its posting, comparing the sender's stock, the line and
 * the move's totals after each save or refusal. The fixture supplies an open move and one item of
 * goods, and insert() and edit() play the user up to the save button. Tests of accepted moves add
 * move 60 with its own totals and open quantity. Results are read back from the files, so a
 * refusal must show both its message and unchanged records.
 */
#include "stock/moves/move_line_form.h"

#include "stock/moves/moves_test_util.h"

namespace stock::testing {
namespace {

using F = MoveLineForm;
constexpr std::string_view kCaption = "Перемещение товара"_cp;

// Move 50 from warehouse 1 to 3; goods 10 with 10 at warehouse 1 (3 reserved), 100 in all,
// accounting price 12.50; the picker stand-in leaves goods `picked` in the buffer.
class MoveLineFormTest : public MovesTest {
protected:
    void SetUp() override {
        MovesTest::SetUp();
        goods(10, "Лук"_cp, 1, "10", "3", "100", "12.50");
        header = move(50, 1, 1, 3);
        // The form calls its picker by name, so registering this lambda under that name is enough
        // to replace it.
        core::setNamedProcedure("Select:STV:Res", [this] {
            ++picks;
            core::FileUse use{STV};
            STV->ID = picked;
            if (STV.get("BY_ID") != 0) STV.clear();
            core::ResponseCode() = Response::Completed;
        });
    }
    rt::test::WindowDriver form() { return ui->window(kCaption); }
    // No line or goods are passed, since the form clears both buffers on insert and the pick fills
    // the goods. The header is read from the file again because earlier saves change its totals.
    std::shared_ptr<Outcome> insert(std::string_view quantity, bool ignoreReservations = false) {
        auto out = call("Update:Move:STV:Data", Request::Insert, stored(HN, 50));
        auto f = form();
        f.press(F::kPick);
        f.type(F::kQty, quantity);
        if (ignoreReservations) f.check(F::kIgnore, true);
        f.press(F::kSave);
        return out;
    }
    // Change or delete of the stored line, with the quantity typed for a change.
    std::shared_ptr<Outcome> edit(Long request, Long lineId, std::string_view quantity = {}) {
        // The line, its goods and its move are read afresh, so a second edit starts from what the
        // first one stored. With no quantity given the line is saved exactly as it was.
        const core::WaybillLine l = stored(NData, lineId);
        const core::Goods g = stored(STV, l.ID_Tov);
        auto out = call("Update:Move:STV:Data", request, stored(HN, l.ID_HN), &l, &g);
        if (!quantity.empty()) form().type(F::kQty, quantity);
        form().press(F::kSave);
        return out;
    }
    // Finds a new line without knowing its ID by taking the first record in ID order. It does not
    // prove that there is only one; tests that need this check records(NData).
    core::WaybillLine onlyLine() {
        core::FileUse use{NData};
        NData.setOrder("BY_ID");
        EXPECT_EQ(NData.next(), 0);
        return *NData;
    }
    // Restores only warehouse 1, the slot an insert takes from; the reservation of 3 and the
    // overall 100 stay as SetUp left them.
    void resetStock() {
        core::FileUse use{STV};
        STV->ID = 10;
        STV.get("BY_ID");
        STV->Ost[1] = Decimal(10);
        STV.put();
    }

    core::WaybillHeader header{};
    // A test that needs other goods sets this before pressing the pick button.
    Long picked = 10;
    int picks = 0;
};

TEST_F(MoveLineFormTest, InsertChangeAndDeleteMoveTheSendersStockAndKeepTheTotals) {
    auto out = insert("5");
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(picks, 1);
    const core::WaybillLine l = onlyLine();
    EXPECT_GE(l.ID, 10);
    EXPECT_EQ(l.ID_HN, 50);
    EXPECT_EQ(l.ID_Tov, 10);
    EXPECT_EQ(l.Kol.value(), Decimal(5));
    // The open quantity starts equal to the line's quantity, as nothing has been accepted yet.
    EXPECT_EQ(l.OST.value(), Decimal(5));
    EXPECT_EQ(l.Price.value(), dec("12.50"));
    // The sender gives up 5 of its 10, and the totals below become 5 x 12.50 = 62.50.
    EXPECT_EQ(stockAt(10, 1), Decimal(5));
    EXPECT_EQ(stockAt(10, 9), Decimal(100));  // in transit, still in the total
    EXPECT_EQ(stored(HN, 50).Total.value(), dec("62.50"));
    EXPECT_EQ(stored(HN, 50).Current.value(), dec("62.50"));
    EXPECT_EQ(out->header.Current.value(), dec("62.50"));  // the caller's buffer holds the new totals

    // The steps act on the same line in turn, so each starts where the last one ended. Going from
    // 5 to 7 takes 2 more, leaving 3 in stock and 7 x 12.50 = 87.50; going back to 5 returns those
    // 2; the delete returns the remaining 5, so the stock is 10 again and the totals are 0.
    struct Step {
        Long request;
        const char* quantity;
        long stock;
        const char* total;
        long open;
    } steps[] = {{Request::Change, "7", 3, "87.50", 7},
                 {Request::Change, "5", 5, "62.50", 5},
                 {Request::Delete, "", 10, "0", 0}};
    for (const Step& s : steps) {
        auto o = edit(s.request, l.ID, s.quantity);
        ASSERT_TRUE(o->done) << s.quantity;
        EXPECT_EQ(o->response, Response::Completed) << s.quantity;
        EXPECT_EQ(stockAt(10, 1), Decimal(s.stock)) << s.quantity;
        EXPECT_EQ(stockAt(10, 9), Decimal(100));
        EXPECT_EQ(stored(HN, 50).Total.value(), dec(s.total)) << s.quantity;
        EXPECT_EQ(stored(HN, 50).Current.value(), dec(s.total)) << s.quantity;
        // After the delete there is no line left to read, so the open quantity is checked for
        // changes only.
        if (s.request == Request::Change) {
            EXPECT_EQ(stored(NData, l.ID).OST.value(), Decimal(s.open));
        }
    }
    EXPECT_EQ(records(NData), 0);
    EXPECT_TRUE(ui->messages().empty());
}

// Enter in the quantity takes it and saves the line, as in the other line forms.
TEST_F(MoveLineFormTest, EnterInTheQuantitySavesTheLine) {
    auto out = call("Update:Move:STV:Data", Request::Insert, stored(HN, 50));
    auto f = form();
    f.press(F::kPick);
    f.write(F::kQty, "4");
    f.key(F::kQty, rt::Key::Enter);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(onlyLine().Kol.value(), Decimal(4));
}

TEST_F(MoveLineFormTest, ReservationsAndStockLimitTheInsert) {
    const std::string_view reservation =
        "Часть товара входит в заказанный на сегодня! Со склада нельзя перевести указанное количество."_cp;
    const std::string_view noStock = "На складе нет требуемого количества!"_cp;
    // Warehouse 1 holds 10 with 3 reserved, so 7 are free. Seven pass, eight need the reservations
    // ignored, and eleven exceed the whole stock, which ignoring reservations does not lift.
    struct Case {
        const char* quantity;
        bool ignore;
        std::string_view refusal;  // empty: saved
    } cases[] = {{"7", false, ""}, {"8", false, reservation}, {"8", true, ""}, {"11", true, noStock}};
    for (const Case& c : cases) {
        // The answer must be queued first, because insert() itself presses the save button that
        // raises the message.
        if (!c.refusal.empty()) ui->answer(rt::Button::Ok, c.refusal);
        auto out = insert(c.quantity, c.ignore);
        if (c.refusal.empty()) {
            ASSERT_TRUE(out->done) << c.quantity;
            EXPECT_EQ(stockAt(10, 1), Decimal(10) - dec(c.quantity)) << c.quantity;
            EXPECT_EQ(records(NData), 1);
        } else {
            ASSERT_FALSE(out->done) << c.quantity;  // the form stays for correction
            EXPECT_EQ(lastMessage(), c.refusal);
            EXPECT_EQ(stockAt(10, 1), Decimal(10)) << c.quantity;
            EXPECT_EQ(records(NData), 0) << "the line is rolled back";
            EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(0));
            form().press(F::kCancel);
            EXPECT_EQ(out->response, Response::Cancelled);
        }
        {
            // SetUp runs once per test and not per case, so lines, stock and totals are put back
            // by hand. Otherwise the 7 saved first would leave too little stock for the cases of
            // 8.
            core::FileUse use{NData};
            NData.empty();
        }
        resetStock();
        setTotals(50, "0", "0");
    }
    ui->expectAllAnswered();
}

TEST_F(MoveLineFormTest, MissingQuantityOrGoodsBeepBeforeAnyFileWork) {
    // Each case leaves out one thing, and the focus must land on the control that supplies it.
    struct Case {
        bool pick;
        const char* quantity;
        int focus;
    } cases[] = {{true, "0", F::kQty}, {false, "3", F::kPick}};
    for (const Case& c : cases) {
        auto out = call("Update:Move:STV:Data", Request::Insert, header);
        auto f = form();
        if (c.pick) f.press(F::kPick);
        f.type(F::kQty, c.quantity);
        const int beeps = ui->beeps();
        f.press(F::kSave);
        EXPECT_EQ(ui->beeps(), beeps + 1);
        EXPECT_EQ(f.focused(), c.focus);
        EXPECT_FALSE(out->done);
        f.press(F::kCancel);
        EXPECT_EQ(out->response, Response::Cancelled);
    }
    EXPECT_EQ(records(NData), 0);
    EXPECT_EQ(stockAt(10, 1), Decimal(10));
}

TEST_F(MoveLineFormTest, AnUnchangedLineClosesCancelledAndWritesNothing) {
    // line() stores the record without posting it, so the stock stays at 10 and the totals are set
    // by hand to 5 x 12.50 = 62.50.
    setTotals(50, "62.50", "62.50");
    line(70, 50, 10, "5", "12.50");
    // Nothing is typed, so there is no difference to post; the form still closes, but with
    // Cancelled.
    auto out = edit(Request::Change, 70);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(stockAt(10, 1), Decimal(10));
    EXPECT_EQ(stored(HN, 50).Total.value(), dec("62.50"));
    EXPECT_TRUE(ui->messages().empty());
}

TEST_F(MoveLineFormTest, TheFormShowsTheLineAndLocksTheGoodsOnChangeAndDelete) {
    line(70, 50, 10, "4", "12.50");
    const core::WaybillLine l = stored(NData, 70);
    const core::Goods g = stored(STV, 10);
    // Both requests can share one copy of the line and goods, since each form is left through
    // Cancel.
    for (Long request : {Request::Change, Request::Delete}) {
        auto out = call("Update:Move:STV:Data", request, stored(HN, 50), &l, &g);
        auto f = form();
        EXPECT_EQ(clipped(f.text(F::kGoodsName)), "Лук"_cp);
        EXPECT_EQ(clipped(f.text(F::kSum)), "50.00");
        EXPECT_EQ(clipped(f.text(F::kStock)), "10.000");
        // The free quantity is the 10 in stock less the 3 reserved.
        EXPECT_EQ(clipped(f.text(F::kFree)), "7.000");
        EXPECT_FALSE(f.enabled(F::kPick));
        EXPECT_EQ(f.enabled(F::kQty), request == Request::Change);
        EXPECT_EQ(clipped(f.model().text(F::kSave)), request == Request::Delete ? "Удалить"_cp : "Записать"_cp);
        f.press(F::kCancel);
        EXPECT_EQ(out->response, Response::Cancelled);
    }
}

// Move 60 was accepted: HN:Current 0, HN:Total 50, its line's open quantity 0.
TEST_F(MoveLineFormTest, AnAcceptedMoveTakesNoNewChangedOrDeletedLines) {
    move(60, 2, 1, 3, "0", "50");
    line(80, 60, 10, "4", "12.50", "0");
    const core::WaybillLine l = stored(NData, 80);
    const core::Goods g = stored(STV, 10);

    ui->answer(rt::Button::Ok, "Товар был принят получателем!"_cp);
    auto changed = call("Update:Move:STV:Data", Request::Change, stored(HN, 60), &l, &g);
    form().type(F::kQty, "3");
    form().press(F::kSave);
    ASSERT_TRUE(changed->done);
    EXPECT_EQ(changed->response, Response::Cancelled);
    EXPECT_EQ(ui->messages().back().caption, "Операция запрещена"_cp);

    // Deleting would take 4 x 12.50 = 50 off a Current of 0, so this refusal is about the sum. The
    // partly accepted move further down has the 50 and is refused over the line's quantity
    // instead.
    ui->answer(rt::Button::Ok, "Ошибка обновления записи Операция невозможна по превышению суммы оплаты данной накладной."_cp);
    auto deleted = edit(Request::Delete, 80);
    ASSERT_TRUE(deleted->done);
    EXPECT_EQ(deleted->response, Response::Cancelled);

    // A refused insert leaves the form open, unlike the change and delete above, so it has to be
    // cancelled before the final checks.
    ui->answer(rt::Button::Ok, "Накладная уже принята получателем. Изменение запрещено."_cp);
    auto out = call("Update:Move:STV:Data", Request::Insert, stored(HN, 60));
    form().press(F::kPick);
    form().type(F::kQty, "1");
    form().press(F::kSave);
    EXPECT_FALSE(out->done);
    EXPECT_EQ(lastMessage(), "Ошибка записи в файл HN Накладная уже принята получателем. Изменение запрещено."_cp);
    form().press(F::kCancel);

    EXPECT_EQ(records(NData), 1);
    EXPECT_EQ(stored(NData, 80).Kol.value(), Decimal(4));
    EXPECT_EQ(stockAt(10, 1), Decimal(10));
    EXPECT_EQ(stored(HN, 60).Total.value(), Decimal(50));
    EXPECT_EQ(stored(HN, 60).Current.value(), Decimal(0));
    ui->expectAllAnswered();
}

// A move whose lines are priced 0 is open until accepted: its lines still change.
TEST_F(MoveLineFormTest, ALineOfAZeroPricedOpenMoveChanges) {
    // Both totals are 0 here, as 2 x 0 = 0, so a Current of 0 alone must not count as accepted.
    // Move 60 also has a Current of 0, but its Total is 50.
    move(61, 3, 1, 3);
    line(81, 61, 10, "2", "0");
    auto out = edit(Request::Change, 81, "4");
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(stored(NData, 81).Kol.value(), Decimal(4));
    // Going from 2 to 4 takes only the difference of 2 from the 10 in stock.
    EXPECT_EQ(stockAt(10, 1), Decimal(8));
}

// A line amount too large for the move's totals is refused: the form stays, nothing is written.
TEST_F(MoveLineFormTest, AnAmountTooLargeForItsFieldIsRefused) {
    const std::string overflow("Сумма не помещается в поле. Операция запрещена."_cp);
    // The stock of 900000 covers the quantity, so only the amount can be refused: 500000 x 9000000
    // is 4500000000000.
    goods(12, "Сахар"_cp, 1, "900000", "0", "900000", "9000000");
    picked = 12;
    auto out = call("Update:Move:STV:Data", Request::Insert, stored(HN, 50));
    auto f = form();
    f.press(F::kPick);
    // Queued after the pick, which raises nothing while the quantity is still 0. The message comes
    // twice: when the quantity is accepted and again on save.
    ui->answer(rt::Button::Ok, overflow);
    f.type(F::kQty, "500000");
    ui->answer(rt::Button::Ok, overflow);
    f.press(F::kSave);
    ui->expectAllAnswered();
    EXPECT_FALSE(out->done);
    form().press(F::kCancel);
    EXPECT_EQ(records(NData), 0);
    EXPECT_EQ(stockAt(12, 1), Decimal(900000));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(0));
}

// Line 70 of 5 units: warehouse 1 holds the other 5, 3 of them reserved.
TEST_F(MoveLineFormTest, ChangeRefusalsRollBack) {
    setTotals(50, "62.50", "62.50");
    line(70, 50, 10, "5", "12.50");
    {
        // Takes the line's 5 units out of warehouse 1 by hand, as posting the line would have
        // done.
        core::FileUse use{STV};
        STV->ID = 10;
        STV.get("BY_ID");
        STV->Ost[1] = Decimal(5);
        STV.put();
    }
    // Over the reservation: told, the form stays with what was typed.
    ui->answer(rt::Button::Ok,
               "Часть товара входит в заказанный на сегодня ! Со склада нельзя перевести указанное количество."_cp);
    // Going from 5 to 8 needs 3 more, but only 5 - 3 = 2 are free.
    auto out = edit(Request::Change, 70, "8");
    EXPECT_FALSE(out->done);
    EXPECT_EQ(clipped(form().text(F::kQty)), "8.000");
    // Over the stock even with the reservations ignored: the form closes.
    form().check(F::kIgnore, true);
    // Going from 5 to 11 needs 6 more, and the warehouse holds 5 in all.
    form().type(F::kQty, "11");
    ui->answer(rt::Button::Ok, "Ошибка обновления записи Общий остаток товара не позволяет выполнить эту операцию"_cp);
    form().press(F::kSave);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(stockAt(10, 1), Decimal(5));
    EXPECT_EQ(stored(NData, 70).Kol.value(), Decimal(5));
    EXPECT_EQ(stored(HN, 50).Current.value(), dec("62.50"));
    ui->expectAllAnswered();
}

TEST_F(MoveLineFormTest, APartlyAcceptedLineIsNotDeleted) {
    move(60, 2, 1, 3, "50");
    // Three of the 4 units are already accepted, leaving 1 open. The sum check passes, 50 - 50 =
    // 0, but taking 4 from an open quantity of 1 would go below zero.
    line(80, 60, 10, "4", "12.50", "1");
    ui->answer(rt::Button::Ok,
               "Ошибка обновления записи Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp);
    auto out = edit(Request::Delete, 80);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(records(NData), 1);
    EXPECT_EQ(stockAt(10, 1), Decimal(10));
    EXPECT_EQ(stored(HN, 60).Current.value(), Decimal(50));
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace stock::testing
