/*
 * Drives the sale line form through its window and checks the line, the goods stock and the
 * waybill totals it leaves in the files. SetUp writes one waybill, one client and goods with known
 * stock, and puts a named procedure in the picker's place that chooses whatever `picked` and
 * `pickerResponse` say at that moment. call() starts the form on a given header and, to change or
 * delete, a line; the returned Outcome is done once the form has ended. A refused save can leave
 * the form open, and the test then cancels it.
 */
#include "stock/sales/sale_line_form.h"

#include "platform/profile/profile.h"
#include "stock/sales/sales_test_util.h"

namespace stock::testing {
namespace {

using F = SaleLineForm;
constexpr std::string_view kCaption = "Регистрация продажи товаров"_cp;

// Waybill 50 from warehouse 2 to client 100; goods 10 with 10 at warehouse 2 (4 reserved),
// 15 in all; the picker stand-in leaves goods `picked` in the buffer.
class SaleLineFormTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        goods(10, "Лук"_cp, 2, 10, 4, 15);
        client(100, "Покупатель"_cp);
        header = waybill(50, 1, 2, 100);
        core::setNamedProcedure("Select:STV:Out", [this] {
            pickerOpenedAt = std::string(rt::clip(STV->Name.view()));
            if (pickerResponse != Response::Completed) {  // the picker's buffer stays the caller's
                core::ResponseCode() = pickerResponse;
                return;
            }
            STV->ID = picked;
            core::FileUse use{STV};
            if (STV.get("BY_ID") != 0) STV.clear();
            *ASTV = *STV;
            core::ResponseCode() = Response::Completed;
        });
    }
    rt::test::WindowDriver form() { return ui->window(kCaption); }
    // Adds a line through the form: goods picked, the quantity typed, "Записать".
    std::shared_ptr<Outcome> insert(long quantity, bool ignoreReservations = false) {
        // When the save is refused for lack of stock the form is still open on return, and the
        // caller has to cancel it.
        auto out = call("Update:OutData", Request::Insert, header);
        auto f = form();
        f.press(F::kPick);
        f.type(F::kQty, std::to_string(quantity));
        if (ignoreReservations) f.check(F::kIgnore, true);
        f.press(F::kSave);
        return out;
    }
    // A new line gets its ID during posting, so the test finds it as the first record by ID.
    core::WaybillLine onlyLine() {
        core::FileUse use{NData};
        NData.setOrder("BY_ID");
        EXPECT_EQ(NData.next(), 0);
        return *NData;
    }

    core::WaybillHeader header{};
    Long picked = 10;
    Long pickerResponse = Response::Completed;
    std::string pickerOpenedAt;
};

TEST_F(SaleLineFormTest, InsertWritesTheLineTakesTheStockAndAddsToTheWaybill) {
    header.UseNal = 1;
    {
        core::FileUse use{HN};
        *HN = header;
        // The read replaces the whole buffer, so UseNal is set again before the put. The stored
        // waybill and the header handed to the form then agree on the tax.
        HN.get("BY_ID");
        HN->UseNal = 1;
        HN.put();
    }
    auto out = call("Update:OutData", Request::Insert, header, nullptr, 2);
    auto f = form();
    f.press(F::kPick);
    EXPECT_EQ(clipped(f.text(F::kGoodsName)), "Лук"_cp);
    EXPECT_EQ(clipped(f.text(F::kStock)), "10.000");
    // The 5% tax makes the price 105: 3 × 105 = 315 in all and 3 × 100 = 300 without tax.
    f.type(F::kQty, "3");
    EXPECT_EQ(clipped(f.text(F::kSum)), "315.00");
    EXPECT_EQ(clipped(f.text(F::kNet)), "300.00");
    f.press(F::kSave);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);

    const core::WaybillLine l = onlyLine();
    EXPECT_GE(l.ID, 10);
    EXPECT_EQ(l.ID_HN, 50);
    EXPECT_EQ(l.ID_Tov, 10);
    EXPECT_EQ(l.Kol.value(), Decimal(3));
    EXPECT_EQ(l.OST.value(), Decimal(3));
    EXPECT_EQ(l.Price_.value(), Decimal(100));
    EXPECT_EQ(l.Price.value(), Decimal(105));
    // The quantity leaves both the warehouse and the total in Ost[9]: 10 - 3 = 7 and 15 - 3 = 12.
    const core::Goods g = stored(STV, 10);
    EXPECT_EQ(g.Ost[2].value(), Decimal(7));
    EXPECT_EQ(g.Ost[9].value(), Decimal(12));
    const core::WaybillHeader h = stored(HN, 50);
    EXPECT_EQ(h.Total.value(), Decimal(315));
    EXPECT_EQ(h.Current.value(), Decimal(315));
    EXPECT_EQ(clipped(h.From_Man.view()), clipped(core::Usr.view()));
    EXPECT_EQ(out->header.Total.value(), Decimal(315));  // the caller's buffer holds the new total
    EXPECT_EQ(stored(CLI, 100).Current[2].value(), Decimal(0));  // the client is only tested
}

TEST_F(SaleLineFormTest, StockTestsRefuseBeforeTheTransaction) {
    // Of the 10 in warehouse 2, 4 are reserved, so 6 passes and 7 does not. With reservations
    // ignored the whole 10 may go, and 11 is still too many.
    struct Case {
        long quantity;
        bool ignore, saved;
    } cases[] = {{6, false, true}, {7, false, false}, {10, true, true}, {11, true, false}};
    for (const Case& c : cases) {
        const int beeps = ui->beeps();
        auto out = insert(c.quantity, c.ignore);
        EXPECT_EQ(out->done, c.saved) << c.quantity;
        if (!c.saved) {
            EXPECT_EQ(ui->beeps(), beeps + 1) << c.quantity;
            EXPECT_EQ(form().focused(), F::kQty);
            form().press(F::kCancel);
            EXPECT_EQ(out->response, Response::Cancelled);
        }
        {
            // A saved case takes stock and adds a line. Both are put back so that each case starts
            // from 10 in the warehouse and 15 in all.
            core::FileUse use{NData};
            NData.empty();
        }
        {
            core::FileUse use{STV};
            STV->ID = 10;
            STV.get("BY_ID");
            STV->Ost[2] = Decimal(10);
            STV->Ost[9] = Decimal(15);
            STV.put();
        }
    }
}

TEST_F(SaleLineFormTest, ABuyerAtHisCreditLimitIsRefusedAndNothingIsWritten) {
    {
        core::FileUse use{CLI};
        CLI->ID = 100;
        CLI.get("BY_ID");
        // Current[2] already equals Max[2] at 500, so a line of 100 would make 600. With
        // Stop_OP[2] set, that is refused.
        CLI->Current[2] = Decimal(500);
        CLI->Max[2] = Decimal(500);
        CLI->Stop_OP[2] = 1;
        CLI.put();
    }
    ui->answer(rt::Button::Ok, "Операция запрещена по превышению общего кредита покупателя"_cp);
    auto out = insert(1);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(records(NData), 0);
    EXPECT_EQ(stored(STV, 10).Ost[2].value(), Decimal(10));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(0));
    ui->expectAllAnswered();
}

TEST_F(SaleLineFormTest, ChangeMayTakeTheOpeningQuantityPlusTheFreeStock) {
    {
        core::FileUse use{STV};
        STV->ID = 10;
        STV.get("BY_ID");
        STV->Ost[2] = Decimal(7);  // 3 free after the reservations
        STV->Ost[9] = Decimal(12);
        STV.put();
    }
    // The 5 on the line plus 3 free allow exactly 8. Three more units then take the warehouse from
    // 7 to 4, all warehouses from 12 to 9 and the total from 500 to 800.
    const core::WaybillLine l = line(20, 50, 10, 5, 100);
    {
        core::FileUse use{HN};
        HN->ID = 50;
        HN.get("BY_ID");
        HN->Total = Decimal(500);
        HN.put();
        header = *HN;
    }
    auto out = call("Update:OutData", Request::Change, header, &l);
    auto f = form();
    EXPECT_FALSE(f.enabled(F::kPick));
    f.type(F::kQty, "8");
    f.press(F::kSave);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    const core::WaybillLine now = stored(NData, 20);
    EXPECT_EQ(now.Kol.value(), Decimal(8));
    EXPECT_EQ(now.OST.value(), Decimal(8));
    EXPECT_EQ(stored(STV, 10).Ost[2].value(), Decimal(4));
    EXPECT_EQ(stored(STV, 10).Ost[9].value(), Decimal(9));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(800));
}

TEST_F(SaleLineFormTest, AnUnchangedLineIsNotWritten) {
    const core::WaybillLine l = line(20, 50, 10, 5, 100);
    auto out = call("Update:OutData", Request::Change, header, &l);
    // Nothing was edited, so the form ends with Cancelled and posts nothing. The stored total is 0
    // beside a line of 500, and it stays so because no total is rewritten.
    form().press(F::kSave);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(stored(STV, 10).Ost[2].value(), Decimal(10));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(0));
}

TEST_F(SaleLineFormTest, DeleteGivesTheQuantityBack) {
    const core::WaybillLine l = line(20, 50, 10, 5, 100);
    {
        core::FileUse use{HN};
        HN->ID = 50;
        HN.get("BY_ID");
        // 600 less the line's 5 × 100 leaves 100. The 5 units go back, to 15 in the warehouse and
        // 20 in all.
        HN->Total = Decimal(600);
        HN.put();
        header = *HN;
    }
    auto out = call("Update:OutData", Request::Delete, header, &l);
    auto f = form();
    EXPECT_FALSE(f.enabled(F::kQty));
    f.press(F::kSave);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_FALSE(exists(NData, 20));
    EXPECT_EQ(stored(STV, 10).Ost[2].value(), Decimal(15));
    EXPECT_EQ(stored(STV, 10).Ost[9].value(), Decimal(20));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(100));
}

TEST_F(SaleLineFormTest, ALineOfAPresentedWaybillCannotBeSaved) {
    // Set only in the caller's header, not in the file: the form disables saving by the buffer it
    // is given.
    header.Is_Pay = 1;
    const core::WaybillLine l = line(20, 50, 10, 5, 100);
    auto out = call("Update:OutData", Request::Delete, header, &l);
    EXPECT_FALSE(form().enabled(F::kSave));
    form().press(F::kCancel);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_TRUE(exists(NData, 20));
}

// Amounts too large for their fields are refused where they are typed or saved: nothing is
// written, the form stays open and keeps no window position.
TEST_F(SaleLineFormTest, AnAmountTooLargeForItsFieldIsRefused) {
    const std::string overflow("Сумма не помещается в поле. Операция запрещена."_cp);
    // 100 × 200000 = 20000000 fits the line's amounts and overflows only in the waybill's total,
    // which is met on saving. 9000000 × 1000 = 9000000000 has ten digits before the point where
    // the net amount's field holds nine, so it is told as soon as the quantity is typed.
    struct Case {
        const char* name;
        long price, quantity;
        bool toldAsTyped;
    } cases[] = {{"the waybill's total overflows", 100, 200000, false},
                 {"the line's amount overflows", 9000000, 1000, true}};
    Long id = 11;
    for (const Case& c : cases) {
        // 300000 in stock lets either quantity past the stock test, so it is the amount that
        // refuses.
        core::Goods g = goods(id, "Сахар"_cp, 2, 300000);
        {
            core::FileUse use{STV};
            STV->ID = id;
            STV.get("BY_ID");
            STV->Price_O = Decimal(c.price);
            STV.put();
        }
        picked = id++;
        auto out = call("Update:OutData", Request::Insert, header);
        auto f = form();
        f.press(F::kPick);
        if (c.toldAsTyped) ui->answer(rt::Button::Ok, overflow);
        f.type(F::kQty, std::to_string(c.quantity));
        // Checked before saving, which shows that the first message came from the typing and the
        // next one from the save.
        ui->expectAllAnswered();
        ui->answer(rt::Button::Ok, overflow);
        f.press(F::kSave);
        ui->expectAllAnswered();
        EXPECT_EQ(lastMessage(), overflow) << c.name;
        EXPECT_FALSE(out->done) << c.name;
        ASSERT_TRUE(ui->isOpen(kCaption)) << c.name;
        form().press(F::kCancel);
        EXPECT_EQ(out->response, Response::Cancelled) << c.name;
        EXPECT_EQ(records(NData), 0) << c.name;
        EXPECT_EQ(stored(STV, g.ID).Ost[2].value(), Decimal(300000)) << c.name;
        EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(0)) << c.name;
    }
    EXPECT_TRUE(rt::profileKeys(core::kIniFile, "Update:OutData").empty());
}

// Another station presents the waybill while the form is open: the line is refused.
TEST_F(SaleLineFormTest, AWaybillPresentedMeanwhileTakesNoLine) {
    auto out = call("Update:OutData", Request::Insert, header);
    auto f = form();
    f.press(F::kPick);
    f.type(F::kQty, "2");
    {
        // The file changes behind the form, whose own buffer still has Is_Pay at 0 and keeps
        // saving enabled. The posting goes by the stored record, so it refuses.
        core::FileUse use{HN};
        HN->ID = 50;
        HN.get("BY_ID");
        HN->Is_Pay = 1;
        HN.put();
    }
    ui->answer(rt::Button::Ok, "Накладная предъявленая к оплате. Изменение данных запрещено!"_cp);
    f.press(F::kSave);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(records(NData), 0);
    EXPECT_EQ(stored(STV, 10).Ost[2].value(), Decimal(10));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(0));
    ui->expectAllAnswered();
}

TEST_F(SaleLineFormTest, APickerOpensAtTheGoodsLastChosen) {
    core::Goods last{};
    last.Name = "Капуста"_cp;
    auto out = std::make_shared<Outcome>();
    // Started by hand to set ASTV and the price number on the form's own thread. The picker opens
    // at the name in ASTV, and price column 1 gives 120.00.
    rt::start([this, last] {
        *HN = header;
        core::No_Quelt() = 2;
        core::PriceNo() = 1;  // retail
        *ASTV = last;
        core::RequestCode() = Request::Insert;
        core::callNamed("Update:OutData");
    });
    ui->settle();
    form().press(F::kPick);
    EXPECT_EQ(pickerOpenedAt, "Капуста"_cp);
    EXPECT_EQ(clipped(form().text(F::kPrice)), "120.00");
    form().press(F::kCancel);
}

// A picker left without a choice changes nothing of the line: its goods and typed price stay.
TEST_F(SaleLineFormTest, APickerClosedWithoutAChoiceKeepsTheLinesGoods) {
    goods(11, "Капуста"_cp, 2, 10, 0, 15);
    auto out = call("Update:OutData", Request::Insert, header);
    auto f = form();
    f.press(F::kPick);
    f.type(F::kPrice, "77");
    // The picker now leaves the STV buffer alone and answers Cancelled. Taking its result anyway
    // would put the goods' own price over the typed 77.
    picked = 11;
    pickerResponse = Response::Cancelled;
    f.press(F::kPick);
    EXPECT_EQ(clipped(f.text(F::kPrice)), "77.00");
    f.type(F::kQty, "2");
    f.press(F::kSave);
    ASSERT_TRUE(out->done);
    const core::WaybillLine l = onlyLine();
    EXPECT_EQ(l.ID_Tov, 10);
    EXPECT_EQ(l.Price_.value(), Decimal(77));
}

TEST_F(SaleLineFormTest, ALineOfAMoveGoesToTheMoveLineForm) {
    Long seen = 0;
    core::setNamedProcedure("Update:Move:STV:Data", [&seen] {
        seen = core::RequestCode();
        core::ResponseCode() = Response::Completed;
    });
    // Sender 1 and receiver 3 are both warehouses, so the call is passed on with its request and
    // the sale line form does not open.
    const core::WaybillHeader move = waybill(51, 2, 1, 3);
    const core::WaybillLine l = line(20, 51, 10, 5, 100);
    auto out = call("Update:OutData", Request::Change, move, &l);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(seen, Request::Change);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_FALSE(ui->isOpen(kCaption));
}

}  // namespace
}  // namespace stock::testing
