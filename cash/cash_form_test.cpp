/*
 * Drives the cash form through a simulated user interface and checks the stored operations, the
 * running totals and the profile. Each test opens the form on a thread of its own with open(),
 * types and presses through a window handle, and reads the shared FormResult, which is filled once
 * the form's procedure returns. Answers to message boxes are set before the action that raises
 * them. The client list is replaced by a stub, so a test decides whether a pick succeeds.
 */
#include "cash/cash_form.h"

#include "cash/cash_test_util.h"
#include "cash/register_cash.h"
#include "platform/profile/profile.h"

namespace cash::testing {
namespace {

using F = CashForm;
using Totals = std::array<std::string, 3>;
// The tests find the form by its caption, which differs with the request.
constexpr std::string_view kInsert = "Внесение новой записи"_cp;
constexpr std::string_view kChange = "Изменение данных записи"_cp;

// Written by the form's thread after Update:KAS returns. While done is false the form is still
// open, and the other members mean nothing yet.
struct FormResult {
    bool done = false;
    Long response = 0;
    core::CashOperation kas{};
};

class CashFormTest : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        registerCash();
        // Station 3 is what the tests expect on the firm's side of a saved operation.
        core::ConsoleNo = 3;
        // The two balances differ, so a test can tell which one the form proposes: 75 for a payer,
        // 40 for a receiver.
        clientWith(200, "Бета"_cp, {{1, "40"}, {2, "75"}});
        // Stands in for the client list: it counts its calls, gives the answer set by the test
        // and, when that is Completed, leaves client 200 in CLI as the choice.
        core::setNamedProcedure("Browse:CLI", [this] {
            ++pickerCalls;
            core::ResponseCode() = pickerAnswer;
            if (pickerAnswer == Response::Completed) {
                CLI->ID = 200;
                CLI.get("BY_ID");
            }
        });
    }
    // Update:KAS on a thread of its own with the buffer as the caller leaves it.
    std::shared_ptr<FormResult> open(Long request, const core::CashOperation& primed) {
        // The thread holds its own share of the result, so the result outlives a test that stops
        // at a failed assertion with the form still open.
        auto out = std::make_shared<FormResult>();
        rt::start([out, request, primed] {
            core::FileUse use{KAS, CLI};
            *KAS = primed;
            core::RequestCode() = request;
            core::callNamed("Update:KAS");
            out->response = core::ResponseCode();
            out->kas = *KAS;
            out->done = true;
        });
        // Lets the form come up and wait for input before the test looks for its window.
        ui->settle();
        return out;
    }
    // The "-" is returned for a counter with no entry, which tells a number never drawn from any
    // real one.
    std::string counter(std::string_view key) {
        return rt::getProfileString(core::kIniFile, "Номер_документа"_cp, key, "-");
    }
    int pickerCalls = 0;
    Long pickerAnswer = Response::Completed;
};

TEST_F(CashFormTest, EachKindTakesItsSignItsCounterAndItsTotals) {
    // With 41 stored the next receipt order must be 42. The other counters have no entry, so their
    // first number is 1.
    rt::putProfileString(core::kIniFile, "Номер_документа"_cp, "Приходный_ордер"_cp, "41");
    struct Case {
        const char* name;
        int tab, party;
        const char* typed;
        const char* many;
        rt::Byte nal;
        const char* number;  // drawn, or "" for none
        Totals totals;
    } cases[] = {
        {"cash income typed with a minus", 1, F::kPayer1, "-500", "500.00", 0, "42", {"500.00", "0.00", "500.00"}},
        {"non-cash income draws no number", 2, F::kPayer2, "300", "300.00", 1, "", {"500.00", "300.00", "800.00"}},
        {"cash expense typed without a sign", 3, F::kReceiver3, "200", "-200.00", 0, "1", {"300.00", "300.00", "600.00"}},
        {"non-cash expense", 4, F::kReceiver4, "50", "-50.00", 1, "1", {"300.00", "250.00", "550.00"}},
    };
    // The cases build on each other and must keep their order. The totals are cash, non-cash and
    // their sum: 500 cash, then 300 non-cash make 800; the cash expense of 200 leaves 300, 300 and
    // 600, and the last 50 leaves 300, 250 and 550.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = open(Request::Insert, {});
        auto f = ui->window(kInsert);
        f.tab(F::kSheet, c.tab);
        f.type(c.party, "200");
        EXPECT_EQ(clipped(f.text(F::kClientName)), "Бета"_cp);
        f.type(F::kMany, c.typed);
        f.press(F::kOk);
        ASSERT_TRUE(r->done);
        EXPECT_EQ(r->response, Response::Completed);
        const core::CashOperation saved = stored(KAS, r->kas.ID);
        EXPECT_EQ(Decimal(saved.Many).toString(), c.many);
        EXPECT_EQ(saved.Nal, c.nal);
        EXPECT_EQ(clipped(saved.No_Kas.view()), c.number);
        const bool income = c.tab <= 2;
        // Client and station change places with the direction: an income has the client in ID_OUT
        // and the station in ID_IN, an expense the reverse.
        EXPECT_EQ(income ? saved.ID_OUT : saved.ID_IN, 200);
        EXPECT_EQ(income ? saved.ID_IN : saved.ID_OUT, 3);
        EXPECT_EQ(clipped((income ? saved.Family_In : saved.Family_Out).view()), "Петрова А.А."_cp);
        EXPECT_EQ(saved.Date, rt::today());
        EXPECT_EQ(totals(), c.totals);
    }
    EXPECT_EQ(counter("Приходный_ордер"_cp), "42");
    EXPECT_EQ(counter("Расходный_ордер"_cp), "1");
    EXPECT_EQ(counter("Платежное_поручение"_cp), "1");
}

// The amount is left empty on purpose, since the form proposes a balance only while it is 0.
TEST_F(CashFormTest, ATypedNumberStaysAndAPartyPickedFromTheBookProposesItsBalance) {
    auto r = open(Request::Insert, {});
    auto f = ui->window(kInsert);
    f.type(F::kNoKas, "777");
    f.type(F::kPayer1, "555");  // no such client: the picker
    EXPECT_EQ(pickerCalls, 1);
    EXPECT_EQ(f.text(F::kPayer1), "200");
    EXPECT_EQ(Decimal::parse(clipped(f.text(F::kMany))).value_or(Decimal(-1)), dec("75"));  // the client's credit
    f.press(F::kOk);
    ASSERT_TRUE(r->done);
    EXPECT_EQ(clipped(stored(KAS, r->kas.ID).No_Kas.view()), "777");
    // A typed number must leave the counter untouched, here still without an entry.
    EXPECT_EQ(counter("Приходный_ордер"_cp), "-");
}

TEST_F(CashFormTest, NothingIsSavedWithoutAnAmountOrAParty) {
    pickerAnswer = Response::Cancelled;
    auto r = open(Request::Insert, {});
    auto f = ui->window(kInsert);
    // Amount and party are both missing; the amount is checked first, so the focus goes there and
    // reaches the picker button only on the second try.
    f.press(F::kOk);
    EXPECT_FALSE(r->done);
    EXPECT_EQ(f.focused(), F::kMany);
    f.type(F::kMany, "10");
    f.press(F::kOk);
    EXPECT_FALSE(r->done);
    EXPECT_EQ(f.focused(), F::kPick1);
    f.type(F::kPayer1, "555");
    EXPECT_EQ(f.focused(), F::kPayer1);  // the picker was cancelled
    // No keeps the form open when it is closed by its box; Yes then lets it go through the exit
    // button.
    ui->answer(rt::Button::No, "отменить изменения"_cp);
    f.close();  // the close box asks as well
    EXPECT_FALSE(r->done);
    ui->answer(rt::Button::Yes, "отменить изменения"_cp);
    f.press(F::kCancel);
    ASSERT_TRUE(r->done);
    EXPECT_EQ(r->response, Response::Cancelled);
    EXPECT_EQ(records(KAS), 3);
}

// The engine books differences: 1000 changed to 1200 brings the total to 1200, not 2200, and the
// delete takes it back to 0.
TEST_F(CashFormTest, ChangeAndDeleteMoveTheTotalsByTheDifference) {
    auto r = open(Request::Insert, {});
    auto f = ui->window(kInsert);
    f.type(F::kPayer1, "200");
    f.type(F::kMany, "1000");
    f.press(F::kOk);
    ASSERT_TRUE(r->done);
    const core::CashOperation first = stored(KAS, r->kas.ID);

    r = open(Request::Change, first);
    auto c = ui->window(kChange);
    EXPECT_FALSE(c.enabled(F::kTabCashOut));
    EXPECT_TRUE(c.enabled(F::kTabCashIn));
    c.type(F::kMany, "1200");
    c.press(F::kOk);
    ASSERT_TRUE(r->done);
    EXPECT_EQ(totals(), (Totals{"1200.00", "0.00", "1200.00"}));

    // The operation is read again, because the earlier copy still has 1000 and the delete is
    // checked against the record the form opens with.
    r = open(Request::Delete, stored(KAS, first.ID));
    ui->window("Удаление записи"_cp).press(F::kOk);
    ASSERT_TRUE(r->done);
    EXPECT_EQ(r->response, Response::Completed);
    EXPECT_FALSE(exists(KAS, first.ID));
    EXPECT_EQ(totals(), (Totals{"0.00", "0.00", "0.00"}));
}

// Another station saves the operation while the form is open: the save is refused, told with
// message 15, and the form shows the stored version.
TEST_F(CashFormTest, AnOperationChangedByAnotherStationIsShownNotOverwritten) {
    const core::CashOperation op = operation(11, 0, "100", 3, 200, 2);
    auto r = open(Request::Change, op);
    auto f = ui->window(kChange);
    {
        // Writes 130 straight to the file while the form still compares with 100, just as another
        // station would.
        core::FileUse use{KAS};
        KAS->ID = 11;
        ASSERT_EQ(KAS.get("BY_ID"), 0);
        KAS->Many = dec("130");
        ASSERT_EQ(KAS.put(), 0);
    }
    f.type(F::kMany, "150");
    ui->answer(rt::Button::Ok, "изменена с другой станции"_cp);
    f.press(F::kOk);
    EXPECT_FALSE(r->done);
    EXPECT_EQ(clipped(f.text(F::kMany)), "130.00");
    EXPECT_EQ(Decimal(stored(KAS, 11).Many), dec("130"));
    // The refused save has made 130 the form's base, so the same 150 is accepted this time.
    f.type(F::kMany, "150");
    f.press(F::kOk);  // now over the version shown
    ASSERT_TRUE(r->done);
    EXPECT_EQ(Decimal(stored(KAS, 11).Many), dec("150"));
    // The direct write went past the engine and left the totals alone, so only the step from 130
    // to 150 is booked: 20.
    EXPECT_EQ(totals(), (Totals{"20.00", "0.00", "20.00"}));
}

TEST_F(CashFormTest, AnExpenseOpensOnItsOwnTabWithoutItsSign) {
    const core::CashOperation op = operation(11, 1, "-250", 200, 3, 2);
    auto r = open(Request::Change, op);
    auto f = ui->window(kChange);
    EXPECT_EQ(f.selected(F::kSheet), 4);
    // Only tab 4 stays enabled, the one that fits a negative amount with Nal 1.
    for (int tab : {F::kTabCashIn, F::kTabBankIn, F::kTabCashOut}) EXPECT_FALSE(f.enabled(tab));
    EXPECT_EQ(clipped(f.text(F::kMany)), "250.00");
    EXPECT_EQ(clipped(f.text(F::kClientName)), "Бета"_cp);
    f.press(F::kOk);  // unchanged: nothing written
    ASSERT_TRUE(r->done);
    EXPECT_EQ(Decimal(stored(KAS, 11).Many), dec("-250"));
    // The operation was put in place without booking its -250, so zero totals show that OK booked
    // nothing either.
    EXPECT_EQ(totals(), (Totals{"0.00", "0.00", "0.00"}));
}

TEST_F(CashFormTest, PostedOperationsAndUsersWithoutTheRightCannotSave) {
    // Both nonzero values of Prov must lock the form. The added 10 gives each round an ID of its
    // own, 11 and 12.
    for (rt::Byte prov : {rt::Byte{1}, rt::Byte{2}}) {
        SCOPED_TRACE(static_cast<int>(prov));
        auto r = open(Request::Change, operation(10 + prov, 0, "100", 3, 200, 2, prov));
        auto f = ui->window(kChange);
        EXPECT_FALSE(f.enabled(F::kOk));
        EXPECT_FALSE(f.enabled(F::kAccount));
        // No answer is prepared here, since an untouched change closes without a question.
        f.press(F::kCancel);
        EXPECT_TRUE(r->done);
    }
    core::UserAccess[4] = 0;
    auto r = open(Request::Insert, {});
    EXPECT_FALSE(ui->window(kInsert).enabled(F::kOk));
    // An insert asks even when nothing was typed, because its new ID and dates already differ from
    // the record it opened with.
    ui->answer(rt::Button::Yes, "отменить изменения"_cp);
    ui->window(kInsert).press(F::kCancel);
    EXPECT_TRUE(r->done);
}

// The buffer as a sale's "В кассу" primes it: the amount, the buyer, KAS:Prov 2.
TEST_F(CashFormTest, AnOperationPrimedFromASaleKeepsWhatTheCallerGave) {
    core::CashOperation primed{};
    primed.Many = dec("1500");
    // The positive amount makes the form look for the client in ID_OUT, so the buyer's name shows
    // without anything being typed.
    primed.ID_OUT = 200;
    primed.Family_Out = "Иванов"_cp;
    primed.Prov = 2;
    rt::putProfileInt(core::kIniFile, "Петрова А.А."_cp, "КАСС_ОП"_cp, 4);
    auto r = open(Request::Insert, primed);
    auto f = ui->window(kInsert);
    EXPECT_EQ(f.selected(F::kSheet), 1);
    EXPECT_EQ(clipped(f.text(F::kClientName)), "Бета"_cp);
    // The profile holds the type's id and the list selects by row: id 4 stands in row 3.
    EXPECT_EQ(f.selected(F::kAccount), 3);  // the user's last account: type 4
    f.press(F::kOk);
    ASSERT_TRUE(r->done);
    EXPECT_EQ(r->response, Response::Completed);
    const core::CashOperation saved = stored(KAS, r->kas.ID);
    // Prov 2 locks a change but not an insert, and it must reach the stored record as the caller
    // set it.
    EXPECT_EQ(saved.Prov, 2);
    EXPECT_EQ(saved.CHECK, 4);
    EXPECT_EQ(clipped(saved.Family_Out.view()), "Иванов"_cp);
    EXPECT_EQ(Decimal(saved.Many), dec("1500"));
    EXPECT_GE(saved.ID, 10);
}

TEST_F(CashFormTest, TheVatButtonsAndTheRemarkOfAPaymentOrder) {
    auto r = open(Request::Insert, {});
    auto f = ui->window(kInsert);
    f.type(F::kMany, "1000");
    f.press(F::kVat20);
    EXPECT_EQ(clipped(f.text(F::kNds)), "188.70");
    f.press(F::kVat10);
    EXPECT_EQ(clipped(f.text(F::kNds)), "90.90");
    // Tab 1 is selected so far, and only a non-cash expense gets the remark.
    EXPECT_EQ(clipped(f.text(F::kPlat)), "");
    f.pick(F::kAccount, 2);
    // The account is in the profile already, although this form is cancelled at the end.
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Петрова А.А."_cp, "КАСС_ОП"_cp), 2);
    f.tab(F::kSheet, 4);
    // The same button now fills the blank remark too, with the 188.70 spelled out.
    f.press(F::kVat20);
    EXPECT_EQ(rt::toUtf8(clipped(f.text(F::kPlat))), "В том числе НДС 20% :  Сто восемьдесят восемь рублей 70 копеек");
    ui->answer(rt::Button::Yes, "отменить изменения"_cp);
    f.press(F::kCancel);
    EXPECT_TRUE(r->done);
}

// "Сумма:" and "НДС:" admit more digits than KAS:Many and KAS:NDS hold: such a value is refused
// where it is typed, a VAT computed too large is told, and the form with its typed operation
// stays to be corrected and saved.
TEST_F(CashFormTest, AmountsTooLargeForTheirFieldsAreRefusedAndTheFormStays) {
    auto r = open(Request::Insert, {});
    auto f = ui->window(kInsert);
    f.type(F::kPayer1, "200");
    // The file is in use only inside the lambda, which returns a plain count to compare with
    // later.
    const long before = [] {
        core::FileUse use{KAS};
        return static_cast<long>(KAS.records());
    }();
    const int beeps = ui->beeps();
    // One digit group too many for the field: the entry beeps, keeps the focus and leaves the text
    // for correction.
    f.type(F::kMany, "999999999999.99");
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(f.focused(), F::kMany);
    EXPECT_EQ(clipped(f.text(F::kMany)), "999999999999.99");
    f.type(F::kNds, "9999999999.99");
    EXPECT_EQ(ui->beeps(), beeps + 2);
    EXPECT_EQ(f.focused(), F::kNds);
    f.type(F::kNds, "0");
    // The product is about 18 869 999 999.998, larger than the 9999999999.99 that the VAT entry
    // has just refused.
    f.type(F::kMany, "99999999999.99");  // fits KAS:Many; its 20 % does not fit KAS:NDS
    ui->answer(rt::Button::Ok, "не помещается в поле"_cp);
    f.press(F::kVat20);
    EXPECT_TRUE(ui->isOpen(kInsert));
    // The failed calculation must leave the earlier VAT in place and the form open.
    EXPECT_EQ(clipped(f.text(F::kNds)), "0.00");
    {
        core::FileUse use{KAS};
        EXPECT_EQ(static_cast<long>(KAS.records()), before);
    }
    // The same form must still work after the refusals: 1000 gives a VAT of 188.70, and the
    // operation is saved with it.
    f.type(F::kMany, "1000");
    f.press(F::kVat20);
    f.press(F::kOk);
    ASSERT_TRUE(r->done);
    EXPECT_EQ(r->response, Response::Completed);
    EXPECT_EQ(r->kas.NDS.value(), *rt::Decimal::parse("188.70"));
}

}  // namespace
}  // namespace cash::testing
