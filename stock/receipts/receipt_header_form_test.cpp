/*
 * Runs the receipt header form on test files and a driven screen. SetUp stores two clients, a
 * manager and receipt 60; open() calls the procedure on its own thread, the test works the
 * controls, and the thread notes the response and the header when the call returns. The checks
 * read records again through stored(), so they see what reached the files and not what the form
 * holds. Where the form calls another procedure, a test may register its own under that name to
 * watch what is passed.
 */
#include "stock/receipts/receipt_header_form.h"

#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "stock/receipts/receipts_test_util.h"

namespace stock::testing {
namespace {

using F = ReceiptHeaderForm;
using core::KAS;
using core::MN;
constexpr std::string_view kInsertCaption = "Создание новой накладной"_cp;
constexpr std::string_view kChangeCaption = "Редактирование заголовка накладной"_cp;
constexpr std::string_view kOpenQuestion = "Открыть накладную?"_cp;

// Suppliers 300 "Альфа" and 400 "Бета"; manager "Сидоров"; receipt 60 from 300 into
// warehouse 2 of 200.00.
class ReceiptHeaderFormTest : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        createFiles({&KAS, &MN});
        client(300, "Альфа"_cp);
        client(400, "Бета"_cp);
        {
            // Keeps MN open for this block only.
            core::FileUse use{MN};
            MN->NAME = "Сидоров"_cp;
            MN.add();
        }
        waybill(60, 5, 300, 2, 200);
        core::From_Default = "";
    }
    // Changes a stored header in place, as another user or an earlier step might have. A failed
    // read leaves the function at the assertion, so neither the change nor the put runs on a wrong
    // record.
    void setHeader(Long id, const std::function<void(core::WaybillHeader&)>& change) {
        core::FileUse use{HN};
        HN->ID = id;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        change(*HN);
        ASSERT_EQ(HN.put(), 0);
    }
    // Calls the form as the receipts list does, with the record in HN and the request code set.
    // The thread's warehouse is 1 while receipt 60 goes into 2, so a test can tell the two apart.
    // done is set last: whoever sees it true finds the response and the header filled in.
    std::shared_ptr<Outcome> open(Long request, Long id = 60) {
        auto out = std::make_shared<Outcome>();
        rt::start([out, request, id] {
            core::FileUse use{HN};
            HN.watch();
            HN->ID = id;
            HN.get("BY_ID");
            core::No_Quelt() = 1;
            core::RequestCode() = request;
            core::callNamed("Update:HN");
            out->response = core::ResponseCode();
            out->header = *HN;
            out->done = true;
        });
        ui->settle();
        return out;
    }
    rt::test::WindowDriver form(std::string_view caption = kChangeCaption) { return ui->window(caption); }
};

TEST_F(ReceiptHeaderFormTest, ANewReceiptTakesTheWarehouseTheOperatorAndThePrimedSupplier) {
    // The number series starts at 7; the receipt must take 7 and leave 8, as checked at the end.
    rt::putProfileInt(core::kIniFile, "Nakl", "In", 7);
    core::WaybillHeader primed{};
    primed.From = 400;  // the list's supplier tab
    // Counted beforehand, because only the difference belongs to this opening.
    const int beeps = ui->beeps();
    // The last argument is the thread's warehouse, which the form then shows as the receiver,
    // "Склад 3".
    auto out = call("Update:HN", Request::Insert, primed, nullptr, nullptr, 3);
    auto f = form(kInsertCaption);
    EXPECT_EQ(ui->beeps(), beeps + 1);  // no default supplier
    EXPECT_EQ(clipped(f.text(F::kNo)), "7");
    EXPECT_EQ(clipped(f.text(F::kReceiver)), "Склад 3"_cp);
    // Row 2 is client 400, the primed supplier; client 300 is row 1.
    EXPECT_EQ(f.selected(F::kSuppliers), 2);
    EXPECT_EQ(clipped(f.text(F::kToMan)), clipped(core::Usr.view()));
    EXPECT_FALSE(f.enabled(F::kPresent));
    EXPECT_FALSE(f.enabled(F::kLinesTab));
    f.key(F::kNo, rt::Key::alt('5'));  // with the focus in a field, as a user presses it
    EXPECT_EQ(clipped(f.text(F::kReceiver)), "Склад 5"_cp);
    f.type(F::kVisa, "Сидоров"_cp);
    // Prepared before OK is pressed, since the question comes up before the procedure returns and
    // the thread would wait on it.
    ui->answer(rt::Button::No, kOpenQuestion);
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    const core::WaybillHeader h = stored(HN, out->header.ID);
    EXPECT_EQ(h.No, 7);
    EXPECT_EQ(h.From, 400);
    EXPECT_EQ(h.To_, 5);
    EXPECT_EQ(h.Pay_Type, 2);  // type 1 is not in the file: the first type listed
    EXPECT_EQ(h.UseNal, 1);
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Nakl", "In"), 8);
}

// Both sources name a supplier here: "300" from the default must beat the primed 400, so row 1 is
// selected and not row 2.
TEST_F(ReceiptHeaderFormTest, TheDefaultSupplierWinsOverThePrimedOne) {
    core::From_Default = "300";
    core::WaybillHeader primed{};
    primed.From = 400;
    auto out = call("Update:HN", Request::Insert, primed);
    EXPECT_EQ(form(kInsertCaption).selected(F::kSuppliers), 1);
    form(kInsertCaption).press(F::kExit);
    EXPECT_EQ(out->response, Response::Cancelled);
}

// Opens receipt 60 once for each case with its own request, Is_Pay and right. The manager field
// stays disabled and the lines tab enabled in all four, because none of them is a new receipt.
TEST_F(ReceiptHeaderFormTest, EachStateEnablesItsControls) {
    struct Case {
        const char* name;
        Long request;
        rt::Byte isPay, right;
        bool ok, present, supplier;
    } cases[] = {
        {"open, change", Request::Change, 0, 1, true, true, true},
        {"presented, change", Request::Change, 1, 1, false, false, false},
        {"open, delete: no presenting", Request::Delete, 0, 1, true, false, true},
        {"no receipts right", Request::Change, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        setHeader(60, [&](core::WaybillHeader& h) { h.Is_Pay = c.isPay; });
        // Element 2 is the right to receipts, on which OK and presenting depend.
        core::UserAccess[2] = c.right;
        auto out = open(c.request);
        auto f = form(c.request == Request::Delete ? "Удаление накладной"_cp : kChangeCaption);
        EXPECT_EQ(f.enabled(F::kOk), c.ok) << c.name;
        EXPECT_EQ(f.enabled(F::kPresent), c.present) << c.name;
        EXPECT_EQ(f.enabled(F::kSuppliers), c.supplier) << c.name;
        EXPECT_EQ(f.enabled(F::kPick), c.supplier) << c.name;
        EXPECT_FALSE(f.enabled(F::kVisa)) << c.name;
        EXPECT_TRUE(f.enabled(F::kLinesTab)) << c.name;
        EXPECT_EQ(clipped(f.text(F::kReceiver)), "Склад 2"_cp) << c.name;
        // The form must be gone before the next case changes the header and opens it again.
        f.press(F::kExit);
        EXPECT_TRUE(out->done) << c.name;
    }
    // Gives back the right that the last case took away.
    core::UserAccess[2] = 1;
}

// Receipt 60 totals 200, and that amount is expected in elements 1, 3 and 5 of the supplier's
// Current. Leaving by kExit still answers Completed, because presenting has already written the
// receipt.
TEST_F(ReceiptHeaderFormTest, PresentingPostsTheTotalToTheSuppliersDebit) {
    auto out = open(Request::Change);
    auto f = form();
    f.press(F::kPresent);
    EXPECT_FALSE(f.enabled(F::kOk));
    EXPECT_FALSE(f.enabled(F::kPresent));
    const core::Client c = stored(CLI, 300);
    EXPECT_EQ(c.Current[1].value(), Decimal(200));
    EXPECT_EQ(c.Current[3].value(), Decimal(200));
    EXPECT_EQ(c.Current[5].value(), Decimal(200));
    EXPECT_EQ(stored(HN, 60).Is_Pay, 1);
    f.press(F::kExit);
    EXPECT_EQ(out->response, Response::Completed);
}

// Two units at 100 make the total of 200. Clearing the check leaves the file alone until OK, which
// stores UseNal as 0, keeps the price at 100 and the total at 200, and remembers 0 as the
// operator's choice.
TEST_F(ReceiptHeaderFormTest, OkAppliesAChangedSalesTaxToTheLines) {
    goods(10, "Лук"_cp, 2, 5);  // sales tax 5%
    line(20, 60, 10, 2, 100);
    setHeader(60, [](core::WaybillHeader& h) { h.UseNal = 1; });
    auto out = open(Request::Change);
    auto f = form();
    // Tabs count from 1 in the order of layout: 1 is the header, 2 the payment and 3 the lines.
    f.tab(F::kSheet, 2);
    f.check(F::kTax, false);
    EXPECT_EQ(stored(NData, 20).Price.value(), Decimal(100));  // the check alone does nothing
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    const core::WaybillHeader h = stored(HN, 60);
    EXPECT_EQ(h.UseNal, 0);
    EXPECT_EQ(h.Total.value(), Decimal(200));
    EXPECT_EQ(stored(NData, 20).Price.value(), Decimal(100));
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, core::Usr.clip(), "ПРИХОД_НАЛ"_cp, 1), 0);
}

// OK names the operator who saved the receipt, though "Оператор:" showed another name.
TEST_F(ReceiptHeaderFormTest, OkStoresTheOperatorOverTheShownName) {
    setHeader(60, [](core::WaybillHeader& h) { h.To_Man = "Кладовщик"_cp; });
    auto out = open(Request::Change);
    auto f = form();
    // An unrelated edit, to show that it is saved along with the replaced name.
    f.type(F::kChNo, "12");
    f.tab(F::kSheet, 2);
    EXPECT_EQ(clipped(f.text(F::kOperator)), "Кладовщик"_cp);
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    const core::WaybillHeader h = stored(HN, 60);
    EXPECT_EQ(h.N_Ch, 12);
    EXPECT_EQ(clipped(h.To_Man.view()), clipped(core::Usr.view()));
    // Without this the comparison above would also pass with two empty names.
    EXPECT_FALSE(clipped(core::Usr.view()).empty());
}

// The receipt line form runs on the thread's warehouse (the sender is a client); the header
// takes the stored total and "Через кого" and keeps its other edits.
TEST_F(ReceiptHeaderFormTest, ALineFromTheLinesTabLeavesTheWarehouseAndKeepsTheEdits) {
    Long warehouse = 0;
    // Takes the place of the line form: notes the warehouse it is called with, stores a line and
    // rewrites the header's total and name, as a posting from another form would.
    core::setNamedProcedure("Update:InData", [this, &warehouse] {
        warehouse = core::No_Quelt();
        line(20, 60, 10, 2, 150);
        setHeader(60, [](core::WaybillHeader& h) {
            h.Total = Decimal(500);
            h.To_Man = "Кладовщик"_cp;
        });
        core::ResponseCode() = Response::Completed;
    });
    auto out = open(Request::Change);
    auto f = form();
    // Typed before the line is added, so taking over the stored header has something to lose: 77
    // must stay while the total becomes 500.00.
    f.type(F::kChNo, "77");
    f.tab(F::kSheet, 3);
    f.press(F::kAdd);
    // The 1 set by open(), not the receiver 2 of the receipt.
    EXPECT_EQ(warehouse, 1);
    EXPECT_EQ(clipped(f.text(F::kTotal)), "500.00");
    EXPECT_EQ(clipped(f.text(F::kChNo)), "77");
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    const core::WaybillHeader h = stored(HN, 60);
    EXPECT_EQ(h.N_Ch, 77);
    EXPECT_EQ(h.Total.value(), Decimal(500));
}

TEST_F(ReceiptHeaderFormTest, TheCashDeskIsAskedToPayTheSupplier) {
    core::CashOperation primed{};
    // Copies the KAS buffer at the moment of the call, which is the only time the primed values
    // can be seen.
    core::setNamedProcedure("Update:KAS", [&primed] {
        primed = *KAS;
        core::ResponseCode() = Response::Completed;
    });
    setHeader(60, [](core::WaybillHeader& h) { h.To_Man = "Петров"_cp; });
    auto out = open(Request::Change);
    form().press(F::kCash);
    EXPECT_EQ(primed.Many.value(), Decimal(-200));
    EXPECT_EQ(primed.ID_IN, 300);
    EXPECT_EQ(clipped(primed.Family_In.view()), "Петров"_cp);
    EXPECT_EQ(stored(HN, 60).Is_Pay, 0);  // a receipt is not marked
    form().press(F::kExit);
}

TEST_F(ReceiptHeaderFormTest, MovesGoToTheMoveHeaderAndSalesAreRefused) {
    Long seen = 0;
    core::setNamedProcedure("Update:Move:STV", [&seen] {
        seen = core::RequestCode();
        core::ResponseCode() = Response::Completed;
    });
    // Waybill 61 runs from warehouse 1 to warehouse 3 and is a move; 62 runs from warehouse 1 to
    // client 300 and is a sale.
    waybill(61, 6, 1, 3);
    waybill(62, 7, 1, 300);
    auto move = open(Request::Change, 61);
    ASSERT_TRUE(move->done);
    EXPECT_EQ(seen, Request::Change);
    EXPECT_EQ(move->response, Response::Completed);
    // Queued before the sale is opened, as the refusal waits for an answer; expectAllAnswered at
    // the end shows that the message did appear.
    ui->answer(rt::Button::Ok, "Эта накладная не является накладной поступления."_cp);
    auto sale = open(Request::Delete, 62);
    ASSERT_TRUE(sale->done);
    EXPECT_EQ(sale->response, Response::Cancelled);
    // The request was a delete, so the refusal must leave the sale in the file.
    EXPECT_TRUE(exists(HN, 62));
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace stock::testing
