/*
 * Drives the form of a sale's header through a window driver and checks what it leaves in the
 * files. SetUp writes the records; insert() starts the form for a new sale and open() for a stored
 * waybill, each returning an Outcome whose done turns true only after the form has ended. form()
 * then finds the window by its caption, and stored() reads the record back. Answers to message
 * boxes are queued with ui->answer before the step that raises them, in the order in which they
 * will be asked. Procedures the form calls by name are set inside the tests with
 * core::setNamedProcedure.
 */
#include "stock/sales/sale_header_form.h"

#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "refbooks/managers/manager_form.h"
#include "refbooks/managers/register_managers.h"
#include "stock/sales/sales_test_util.h"

namespace stock::testing {
namespace {

using F = SaleHeaderForm;
using core::KAS;
using core::MN;
// The caption follows the request, so form() finds a change by default and needs the insert or
// delete caption passed for the others.
constexpr std::string_view kInsertCaption = "Создание новой накладной"_cp;
constexpr std::string_view kChangeCaption = "Редактирование заголовка накладной"_cp;
constexpr std::string_view kDeleteCaption = "Удаление накладной"_cp;
constexpr std::string_view kPresentQuestion = "Предъявить накладную к оплате?"_cp;
constexpr std::string_view kOpenQuestion = "Открыть накладную?"_cp;

// Buyers 100 "Альфа" and 200 "Бета"; manager "Сидоров"; sale 50 from warehouse 2 to
// client 100 of 100.00; payment types 2 (pair 5/6) and 32 (due date, pair 15/16).
class SaleHeaderFormTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        refbooks::registerManagers();
        createFiles({&KAS});
        payType(32, 15, "Оплата по сроку"_cp);
        client(100, "Альфа"_cp);
        client(200, "Бета"_cp);
        {
            core::FileUse use{MN};
            MN->NAME = "Сидоров"_cp;
            MN.add();
        }
        sale = waybill(50, 7, 2, 100, 100);
        // The manager must be one that MN holds: OK checks the name and would otherwise stop to
        // ask about adding it.
        setHeader(50, [](core::WaybillHeader& h) { h.Visa_Man = "Сидоров"_cp; });
        sale = stored(HN, 50);
    }
    // Reads the record, lets the callback edit the buffer and puts it back, so fields the callback
    // leaves alone keep their stored values. ASSERT_EQ returns only from this helper, so the
    // calling test runs on after a failed read.
    void setHeader(Long id, const std::function<void(core::WaybillHeader&)>& change) {
        core::FileUse use{HN};
        HN->ID = id;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        change(*HN);
        ASSERT_EQ(HN.put(), 0);
    }
    void setClient(Long id, const std::function<void(core::Client&)>& change) {
        core::FileUse use{CLI};
        CLI->ID = id;
        ASSERT_EQ(CLI.get("BY_ID"), 0);
        change(*CLI);
        ASSERT_EQ(CLI.put(), 0);
    }
    // A new sale from warehouse `w`, the buffer cleared as the list leaves it.
    std::shared_ptr<Outcome> insert(Long w = 1) {
        core::WaybillHeader h{};
        h.From = w;
        return call("Update:HN:Out", Request::Insert, h);
    }
    // The form on the stored waybill, read under watch as the list reads it.
    std::shared_ptr<Outcome> open(Long request, Long id = 50) {
        // The lambda shares ownership of out because the form outlives this call: settle() returns
        // while the window is still open, and the lines after callNamed run when it closes.
        auto out = std::make_shared<Outcome>();
        rt::start([out, request, id] {
            core::FileUse use{HN};
            HN.watch();
            HN->ID = id;
            HN.get("BY_ID");
            // The form takes its arguments from the HN buffer, the current warehouse and the
            // request code, so all three are set on this thread before the call.
            core::No_Quelt() = HN->From;
            core::RequestCode() = request;
            core::callNamed("Update:HN:Out");
            out->response = core::ResponseCode();
            out->header = *HN;
            out->done = true;
        });
        ui->settle();
        return out;
    }
    rt::test::WindowDriver form(std::string_view caption = kChangeCaption) { return ui->window(caption); }

    core::WaybillHeader sale{};
};

TEST_F(SaleHeaderFormTest, ANewSaleTakesItsNumberWarehouseAndDefaultsAndIsSaved) {
    // Three profile entries feed the new form: the next number, 41; the user's payment type, 32;
    // and the sales tax check, 0 for off. Types 2 and 32 are listed in that order, so 32 is row 2.
    rt::putProfileInt(core::kIniFile, "Nakl", "In", 41);
    rt::putProfileInt(core::kIniFile, core::Usr.clip(), "РАСХОД_НАКЛ"_cp, 32);
    rt::putProfileInt(core::kIniFile, core::Usr.clip(), "РАСХОД_НАЛ"_cp, 0);
    core::To_Default = "200";
    auto out = insert(1);
    auto f = form(kInsertCaption);
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Nakl", "In"), 42);  // used up as the form opens
    EXPECT_EQ(clipped(f.text(F::kNo)), "41");
    EXPECT_EQ(clipped(f.text(F::kWarehouse)), "Склад 1"_cp);
    EXPECT_EQ(f.selected(F::kBuyers), 2);  // "Бета", the default buyer
    EXPECT_EQ(f.selected(F::kPayTypes), 2);
    EXPECT_FALSE(f.checked(F::kTax));
    EXPECT_FALSE(f.enabled(F::kLinesTab));
    EXPECT_FALSE(f.enabled(F::kPresent));
    EXPECT_TRUE(f.enabled(F::kDueDate));
    f.key(F::kToMan, rt::Key::alt('3'));  // with the focus in a field, as a user presses it
    EXPECT_EQ(clipped(f.text(F::kWarehouse)), "Склад 3"_cp);

    const int beeps = ui->beeps();
    f.press(F::kOk);  // type 32 without a due date
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(f.focused(), F::kDueDate);
    // Days are counted from today: 10 gives the due date today + 10 that is stored in Date_Pay.
    f.type(F::kDays, "10");
    f.type(F::kToMan, "Иванов"_cp);
    f.type(F::kVisa, "Сидоров"_cp);
    ui->answer(rt::Button::No, kOpenQuestion);
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    ui->expectAllAnswered();

    const core::WaybillHeader h = stored(HN, out->header.ID);
    EXPECT_EQ(h.No, 41);
    EXPECT_EQ(h.From, 3);
    EXPECT_EQ(h.To_, 200);
    EXPECT_EQ(h.Pay_Type, 32);
    EXPECT_EQ(h.Date_Pay, rt::today() + 10);
    EXPECT_EQ(h.Date, rt::today());
    EXPECT_EQ(h.Date_N, rt::today());
    EXPECT_EQ(h.UseNal, 0);
    EXPECT_EQ(h.Is_Pay, 0);
    EXPECT_EQ(clipped(h.To_Man.view()), "Иванов"_cp);
    EXPECT_EQ(clipped(h.From_Man.view()), clipped(core::Usr.view()));
    EXPECT_EQ(clipped(h.Visa_Man.view()), "Сидоров"_cp);
}

TEST_F(SaleHeaderFormTest, ACancelledSaleLeavesAGapInTheNumbers) {
    // Opening the first form uses up number 1 and the cancel does not return it, so the second
    // shows 2. The one record left in HN is the waybill from SetUp.
    auto first = insert();
    form(kInsertCaption).press(F::kExit);
    ASSERT_TRUE(first->done);
    EXPECT_EQ(first->response, Response::Cancelled);
    auto second = insert();
    EXPECT_EQ(clipped(form(kInsertCaption).text(F::kNo)), "2");
    form(kInsertCaption).press(F::kExit);
    EXPECT_EQ(records(HN), 1);
}

TEST_F(SaleHeaderFormTest, AnUnknownManagerIsAddedThroughTheManagerForm) {
    auto out = open(Request::Change);
    auto f = form();
    // Typing the unknown name asks at once. After No the name stays in the field with the focus,
    // and OK asks again; that is why two answers are needed.
    ui->answer(rt::Button::No, "Добавить новую запись?"_cp);
    f.type(F::kVisa, "Петров"_cp);
    EXPECT_FALSE(out->done);
    EXPECT_EQ(f.focused(), F::kVisa);
    ui->answer(rt::Button::Yes, "Добавить новую запись?"_cp);
    f.press(F::kOk);
    // The first OK is still waiting while the manager form is open. Saving the manager lets it go
    // on, so the header is stored without another press.
    ui->window("Редактирование справочника менеджеров"_cp).press(refbooks::ManagerForm::kOk);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(clipped(stored(HN, 50).Visa_Man.view()), "Петров"_cp);
    EXPECT_EQ(records(MN), 2);
}

// The look-up button takes the client the client list leaves; the ditto key (Ctrl with the
// grave accent) copies a field of the waybill saved last.
TEST_F(SaleHeaderFormTest, TheLookUpAndTheDittoKey) {
    Long request = 0;
    // Plays the client list: it leaves client 200 in the CLI buffer and answers Completed, which
    // the form turns into row 2 of its buyers.
    core::setNamedProcedure("Browse:CLI", [&request] {
        request = core::RequestCode();
        core::FileUse use{CLI};
        CLI->ID = 200;
        CLI.get("BY_ID");
        core::ResponseCode() = Response::Completed;
    });
    auto out = open(Request::Change);
    auto f = form();
    f.type(F::kToMan, "Иванов"_cp);
    f.press(F::kLookUp);
    EXPECT_EQ(request, Request::Select);
    EXPECT_EQ(f.selected(F::kBuyers), 2);
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(stored(HN, 50).To_, 200);

    auto fresh = insert();
    auto n = form(kInsertCaption);
    n.focusOn(F::kToMan);
    n.key(F::kToMan, rt::Key::ctrl(rt::Key::Grave));
    EXPECT_EQ(clipped(n.text(F::kToMan)), "Иванов"_cp);
    n.press(F::kExit);
}

TEST_F(SaleHeaderFormTest, OkNeedsABuyerAndAPaymentType) {
    {
        core::FileUse use{CLI};
        CLI.empty();
    }
    auto out = insert();
    auto f = form(kInsertCaption);
    ui->answer(rt::Button::Ok, "Выберите покупателя."_cp);
    f.press(F::kOk);
    EXPECT_FALSE(out->done);
    f.press(F::kExit);

    client(100, "Альфа"_cp);
    // 0 matches no payment type, so none is preselected. Client 100 is back and the buyer test
    // passes, which leaves the payment type to stop OK, this time with a beep and the focus
    // instead of a message.
    rt::putProfileInt(core::kIniFile, core::Usr.clip(), "РАСХОД_НАКЛ"_cp, 0);
    out = insert();
    const int beeps = ui->beeps();
    form(kInsertCaption).press(F::kOk);
    EXPECT_FALSE(out->done);
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(form(kInsertCaption).focused(), F::kPayTypes);
    form(kInsertCaption).press(F::kExit);
}

// What each state of the waybill enables, with and without the sales right.
TEST_F(SaleHeaderFormTest, EachStateEnablesItsControls) {
    // Each row gives the request, the stored Is_Pay and the sales right, then which controls
    // should be enabled. Is_Pay 2 leaves the header as open as 0 does; 1 locks it, while the lines
    // tab stays reachable.
    struct Case {
        const char* name;
        Long request;
        rt::Byte isPay, right;
        bool ok, present, buyer, tax, lines;
    } cases[] = {
        {"open, change", Request::Change, 0, 1, true, true, true, true, true},
        {"paid at the cash desk, change", Request::Change, 2, 1, true, true, true, true, true},
        {"presented, change", Request::Change, 1, 1, false, false, false, false, true},
        {"open, delete: no presenting", Request::Delete, 0, 1, true, false, true, true, true},
        {"open, change, no sales right: nothing writes", Request::Change, 0, 0, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        setHeader(50, [&](core::WaybillHeader& h) { h.Is_Pay = c.isPay; });
        core::UserAccess[3] = c.right;
        auto out = open(c.request);
        auto f = form(c.request == Request::Delete ? kDeleteCaption : kChangeCaption);
        EXPECT_EQ(f.enabled(F::kOk), c.ok) << c.name;
        EXPECT_EQ(f.enabled(F::kPresent), c.present) << c.name;
        EXPECT_EQ(f.enabled(F::kBuyers), c.buyer) << c.name;
        EXPECT_EQ(f.enabled(F::kLookUp), c.buyer) << c.name;
        EXPECT_EQ(f.enabled(F::kTax), c.tax) << c.name;
        EXPECT_EQ(f.enabled(F::kLinesTab), c.lines) << c.name;
        // The cash button follows the sales right alone, so a presented waybill can still be paid.
        EXPECT_EQ(f.enabled(F::kCash), c.right != 0) << c.name;
        EXPECT_FALSE(f.enabled(F::kDueDate)) << c.name;
        EXPECT_EQ(clipped(f.text(F::kWarehouse)), "Склад 2"_cp) << c.name;
        EXPECT_EQ(f.selected(F::kBuyers), 1) << c.name;
        f.press(F::kExit);
        EXPECT_TRUE(out->done) << c.name;
    }
    // UserAccess outlives the loop, and the last case leaves the right at 0.
    core::UserAccess[3] = 1;
}

TEST_F(SaleHeaderFormTest, PresentingPostsTheTotalAndClosesTheWaybill) {
    auto out = open(Request::Change);
    auto f = form();
    f.type(F::kToMan, "Иванов"_cp);
    // Presenting also saves the header, so the name typed above reaches the file without OK. The
    // waybill's 100.00 is posted to Current[2], Current[4] and Current[6] of the client.
    ui->answer(rt::Button::Yes, kPresentQuestion);
    f.press(F::kPresent);
    EXPECT_FALSE(f.enabled(F::kOk));
    EXPECT_FALSE(f.enabled(F::kPresent));
    const core::Client c = stored(CLI, 100);
    EXPECT_EQ(c.Current[2].value(), Decimal(100));
    EXPECT_EQ(c.Current[4].value(), Decimal(100));
    EXPECT_EQ(c.Current[6].value(), Decimal(100));
    const core::WaybillHeader h = stored(HN, 50);
    EXPECT_EQ(h.Is_Pay, 1);
    EXPECT_EQ(clipped(h.To_Man.view()), "Иванов"_cp);
    f.press(F::kExit);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
}

TEST_F(SaleHeaderFormTest, ARefusedPresentingEndsTheFormAndSavesNothing) {
    setClient(100, [](core::Client& c) {
        // The waybill's 100.00 is above a limit of 50, and with Stop_OP[2] set that refuses the
        // posting.
        c.Max[2] = Decimal(50);
        c.Stop_OP[2] = 1;
    });
    auto out = open(Request::Change);
    auto f = form();
    f.type(F::kToMan, "Иванов"_cp);
    ui->answer(rt::Button::Yes, kPresentQuestion);
    ui->answer(rt::Button::Ok, "Операция запрещена по превышению общего кредита покупателя"_cp);
    f.press(F::kPresent);
    // The refusal closes the form by itself, so Exit is not pressed. To_Man stays blank in the
    // file: the header edit is dropped together with the posting.
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    ui->expectAllAnswered();
    const core::WaybillHeader h = stored(HN, 50);
    EXPECT_EQ(h.Is_Pay, 0);
    EXPECT_TRUE(rt::isBlank(h.To_Man.view()));
    EXPECT_EQ(stored(CLI, 100).Current[2].value(), Decimal(0));
}

// Two stations have the waybill open; the second to present is told and posts nothing.
TEST_F(SaleHeaderFormTest, TwoStationsPresentingTheSameWaybillPostOnce) {
    auto first = open(Request::Change);
    // Both windows have the same caption, so each thread number is taken right after its form
    // opens and tells them apart later.
    const int one = form().thread();
    auto second = open(Request::Change);
    const int two = form().thread();
    ASSERT_NE(one, two);
    ui->answer(rt::Button::Yes, kPresentQuestion);
    ui->top(one).press(F::kPresent);
    // The second form still holds the waybill as open and asks its question first; the presenting
    // then goes by the stored record and is refused. Posting twice would have made Current[2] 200.
    ui->answer(rt::Button::Yes, kPresentQuestion);
    ui->answer(rt::Button::Ok, "Накладная уже предъявлена к оплате."_cp);
    ui->top(two).press(F::kPresent);
    ui->expectAllAnswered();
    EXPECT_TRUE(ui->top(two).enabled(F::kPresent));  // the form stays open as it was
    EXPECT_EQ(stored(CLI, 100).Current[2].value(), Decimal(100));
    EXPECT_EQ(stored(HN, 50).Is_Pay, 1);
    ui->top(one).press(F::kExit);
    ui->top(two).press(F::kExit);
    EXPECT_TRUE(first->done && second->done);
}

// The check reprices the stored lines with the header total; on a new waybill it only
// sets HN:UseNal.
TEST_F(SaleHeaderFormTest, TheSalesTaxCheckRepricesTheLines) {
    goods(10, "Лук"_cp, 2, 10);  // sales tax 5%
    line(20, 50, 10, 1, 100);
    auto out = open(Request::Change);
    auto f = form();
    f.tab(F::kSheet, 2);
    // The check writes to the files at once, without OK, which is why Exit below does not undo it.
    f.check(F::kTax, true);
    EXPECT_EQ(stored(NData, 20).Price.value(), Decimal(105));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(105));
    EXPECT_EQ(stored(HN, 50).UseNal, 1);
    EXPECT_EQ(clipped(f.text(F::kTotal)), "105.00");
    // The choice is also kept as the user's default for new sales, so the insert below has to
    // clear the check to end with UseNal 0.
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, core::Usr.clip(), "РАСХОД_НАЛ"_cp), 1);
    f.tab(F::kSheet, 3);
    EXPECT_EQ(clipped(f.cell(F::kLines, 1, 2)), "105.00");
    f.press(F::kExit);  // the header and its lines agree whatever the form does next
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(105));

    auto fresh = insert();
    form(kInsertCaption).check(F::kTax, false);
    form(kInsertCaption).type(F::kVisa, "Сидоров"_cp);
    ui->answer(rt::Button::No, kOpenQuestion);
    form(kInsertCaption).press(F::kOk);
    ASSERT_TRUE(fresh->done);
    EXPECT_EQ(stored(HN, fresh->header.ID).UseNal, 0);
}

TEST_F(SaleHeaderFormTest, ALineSavedFromTheLinesTabKeepsTheHeaderEdits) {
    // Writes the line and the header as a saved line would: 2 × 150 = 300 on top of 100 gives 400.
    // Before the call the form must have set the warehouse and the line's ID_HN.
    core::setNamedProcedure("Update:OutData", [this] {
        EXPECT_EQ(core::No_Quelt(), 2);
        EXPECT_EQ(NData->ID_HN, 50);
        line(20, 50, 10, 2, 150);
        setHeader(50, [](core::WaybillHeader& h) {
            h.Total = Decimal(400);
            h.Current = Decimal(400);
        });
        core::ResponseCode() = Response::Completed;
    });
    auto out = open(Request::Change);
    auto f = form();
    f.type(F::kToMan, "Иванов"_cp);
    f.tab(F::kSheet, 3);
    f.press(F::kAdd);
    EXPECT_EQ(f.rows(F::kLines), 1);
    EXPECT_EQ(clipped(f.text(F::kTotal)), "400.00");
    EXPECT_EQ(clipped(f.text(F::kToMan)), "Иванов"_cp);
    // The form took over the stored total and kept the typed name. OK must write the name without
    // putting the old total of 100 back.
    f.press(F::kOk);
    ASSERT_TRUE(out->done);
    const core::WaybillHeader h = stored(HN, 50);
    EXPECT_EQ(h.Total.value(), Decimal(400));
    EXPECT_EQ(clipped(h.To_Man.view()), "Иванов"_cp);
}

// From the first new line on the counter file stays open on the form's thread, and it is
// closed with the form.
TEST_F(SaleHeaderFormTest, TheCounterFileStaysOpenFromTheFirstNewLineUntilTheFormEnds) {
    std::vector<std::pair<Long, bool>> calls;  // request, IDAUTO open
    core::setNamedProcedure("Update:OutData", [&] {
        calls.emplace_back(core::RequestCode(), core::IDAUTO.isOpen());
        if (core::RequestCode() == Request::Insert) line(20 + static_cast<Long>(calls.size()), 50, 10, 1, 10);
        core::ResponseCode() = Response::Completed;
    });
    bool openAfter = true, done = false;
    // Started here instead of through open() because the file has to be asked about on the form's
    // thread, after callNamed returns. openAfter begins as true, so a false can come only from
    // that line.
    rt::start([&] {
        core::FileUse use{HN};
        HN->ID = 50;
        HN.get("BY_ID");
        core::No_Quelt() = HN->From;
        core::RequestCode() = Request::Change;
        core::callNamed("Update:HN:Out");
        openAfter = core::IDAUTO.isOpen();
        done = true;
    });
    ui->settle();
    auto f = form();
    f.tab(F::kSheet, 3);
    f.press(F::kAdd);
    f.press(F::kAdd);
    EXPECT_EQ(f.rows(F::kLines), 2);
    f.press(F::kExit);
    ASSERT_TRUE(done);
    EXPECT_EQ(calls, (std::vector<std::pair<Long, bool>>{{Request::Insert, true}, {Request::Insert, true}}));
    EXPECT_FALSE(openAfter);
}

TEST_F(SaleHeaderFormTest, TheCashDeskGetsTheAmountAndAnOpenWaybillIsMarkedPaid) {
    core::CashOperation primed{};
    // Keeps a copy of the buffer as the form filled it for the cash desk. Completed stands for a
    // payment entered, and it is this answer that marks the waybill.
    core::setNamedProcedure("Update:KAS", [&primed] {
        primed = *KAS;
        core::ResponseCode() = Response::Completed;
    });
    struct Case {
        const char* name;
        // Is_Pay before and after the payment: an open waybill goes from 0 to 2, a presented one
        // keeps its 1.
        rt::Byte before, after;
    } cases[] = {{"open", 0, 2}, {"presented", 1, 1}};
    for (const Case& c : cases) {
        setHeader(50, [&](core::WaybillHeader& h) {
            h.Is_Pay = c.before;
            h.To_Man = "Иванов"_cp;
        });
        auto out = open(Request::Change);
        auto f = form();
        f.press(F::kCash);
        EXPECT_EQ(primed.Many.value(), Decimal(100)) << c.name;
        EXPECT_EQ(primed.ID_OUT, 100) << c.name;
        EXPECT_EQ(clipped(primed.Family_Out.view()), "Иванов"_cp) << c.name;
        EXPECT_EQ(primed.Prov, 2) << c.name;
        EXPECT_EQ(stored(HN, 50).Is_Pay, c.after) << c.name;
        f.press(F::kExit);
        EXPECT_TRUE(out->done) << c.name;
    }
}

TEST_F(SaleHeaderFormTest, WithoutTheCashBookTheButtonSaysSoAndChangesNothing) {
    auto out = open(Request::Change);
    // No procedure is set for Update:KAS here. The form names it in a message and, with no
    // Completed answer, leaves Is_Pay at 0.
    ui->answer(rt::Button::Ok, "Update:KAS"_cp);  // standard message 6
    form().press(F::kCash);
    EXPECT_EQ(stored(HN, 50).Is_Pay, 0);
    form().press(F::kExit);
}

// A change or delete goes to the form of the waybill's kind.
TEST_F(SaleHeaderFormTest, MovesGoToTheMoveHeaderAndReceiptsAreRefused) {
    Long seen = 0;
    core::setNamedProcedure("Update:Move:STV", [&seen] {
        seen = core::RequestCode();
        core::ResponseCode() = Response::Completed;
    });
    // Warehouse 1 to warehouse 3 makes 51 a move. In 52 the sender is 200, no warehouse, so it is
    // a receipt.
    waybill(51, 8, 1, 3);
    waybill(52, 9, 200, 1);
    auto move = open(Request::Delete, 51);
    ASSERT_TRUE(move->done);
    EXPECT_EQ(seen, Request::Delete);
    EXPECT_EQ(move->response, Response::Completed);

    ui->answer(rt::Button::Ok, "Эта накладная не является накладной продажи."_cp);
    auto receipt = open(Request::Change, 52);
    ASSERT_TRUE(receipt->done);
    EXPECT_EQ(receipt->response, Response::Cancelled);

    ui->answer(rt::Button::Ok, "Не выбран склад"_cp);
    auto nowhere = insert(0);
    ASSERT_TRUE(nowhere->done);
    EXPECT_EQ(nowhere->response, Response::Cancelled);
    EXPECT_FALSE(ui->isOpen(kInsertCaption));
    ui->expectAllAnswered();
}

TEST_F(SaleHeaderFormTest, AWaybillWithLinesIsNotDeletedAnEmptyOneIs) {
    line(20, 50, 10, 1, 100);
    auto out = open(Request::Delete);
    ui->answer(rt::Button::No);  // standard message 18 after the refusal
    form(kDeleteCaption).press(F::kOk);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_TRUE(exists(HN, 50));

    {
        // The header's total is still 100.00, so it is the lines alone that decide whether the
        // waybill may go.
        core::FileUse use{NData};
        NData.empty();
    }
    out = open(Request::Delete);
    form(kDeleteCaption).press(F::kOk);
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_FALSE(exists(HN, 50));
}

}  // namespace
}  // namespace stock::testing
