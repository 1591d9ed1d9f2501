/*
 * Runs the dialog that inserts, changes or deletes one cash operation, edited directly in the
 * shared KAS buffer with its client in CLI. Opening keeps a copy in original_, chooses the tab
 * from the sign and Nal, and then strips the sign for display. onOk works the other way: the
 * selected tab gives Nal, the sign and the firm's side, and only then may save hand the record to
 * the cash engine. original_ serves both to notice unsaved edits and to let the engine detect a
 * change made by another station.
 */
#include "cash/cash_form.h"

#include "cash/document_numbers.h"
#include "cash/engine/operation_writes.h"
#include "core/amount_in_words.h"
#include "core/data/new_id.h"
#include "core/data/records/clients.h"
#include "core/data/records/parameters.h"
#include "core/login/login_state.h"
#include "core/names/messages.h"
#include "core/names/rights.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "core/posting_message.h"
#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

#include <optional>

namespace cash {

using namespace rt::literals;
using core::AKAS;
using core::CLI;
using core::KAS;
using core::STP;
namespace Request = core::Request;
namespace Response = core::Response;

namespace {

// The profile key of the last account chosen, read by primeInsert and written by accountChosen.
constexpr std::string_view kAccountKey = "КАСС_ОП"_cp;

rt::Decimal absolute(const rt::Decimal& d) { return d < rt::Decimal(0) ? -d : d; }

}  // namespace

CashForm::CashForm() : UpdateForm(core::Proc::Update_KAS, KAS, {&AKAS, &CLI, &KAS, &STP}) {
    keepDesignedMinimum();
    setOtherStationMessage(false);
    setKeyCaptions({{"BY_ID", std::string("Первичный ключ"_cp)}});
}

void CashForm::layout(rt::Window& w) {
    w.setCaption("Кассовая операция"_cp);
    w.setSize(400, 250);
    // An entry numbered n uses n - 1 for its prompt, so each such field takes two numbers: kMany
    // is 8 and its prompt 7. A new control must leave that gap.
    auto entry = [&](int n, std::string_view prompt, auto& variable, std::string_view picture) -> rt::Control& {
        w.prompt(n - 1, prompt);
        return w.entry(n, rt::bind(variable), picture);
    };
    auto shown = [&](int n, std::string_view prompt, auto& variable, std::string_view picture) {
        w.prompt(n - 1, prompt);
        w.readOnlyEntry(n, rt::bind(variable), picture);
    };
    entry(kDateKas, "Дата операции:"_cp, KAS->Date_Kas, "@d6");
    entry(kNoKas, "Номер документа:"_cp, KAS->No_Kas, "@s10");
    w.prompt(kAccount - 1, "Зачислять на счет:"_cp);
    w.dropList(kAccount, rt::bind(accountText_), core::paymentTypeRows(accounts_, 255), "160L(2)@s255@");
    entry(kMany, "Сумма:"_cp, KAS->Many, "@n-18.2");
    entry(kNds, "НДС:"_cp, KAS->NDS, "@n-15.2");
    w.sameRow();
    button(kVat20, "20 %"_cp, [this] { vat("0.1887", "20%"); });
    w.sameRow();
    button(kVat10, "10%", [this] { vat("0.0909", "10%"); });
    w.readOnlyEntry(kClientName, rt::bind(CLI->Name), "@s40");
    w.prompt(kPlat - 1, "Примечание:"_cp);
    w.textBox(kPlat, rt::bind(KAS->Plat));
    shown(kDate, "Дата внесения операции:"_cp, KAS->Date, "@d6");
    shown(kTime, "Время внесения операции:"_cp, KAS->Time, "@t1");

    w.sheet(kSheet);
    // The second into() leaves the window inside the new tab, so the controls made next land on
    // that page. The label takes n + 1: kTabCashIn is 21, its label 22, and the payer's prompt and
    // entry follow as 23 and 24.
    auto tab = [&](int n, std::string_view text, std::string_view numberLabel) {
        w.into(kSheet);
        w.tab(n, text);
        w.into(n);
        w.prompt(n + 1, numberLabel);
    };
    // The picker button takes the number after the entry, which has to agree with kPick1 to
    // kPick4: entry 24, button 25.
    auto partyRow = [&](int n, std::string_view prompt, rt::Long& variable) {
        entry(n, prompt, variable, "@n-13");
        w.sameRow();
        button(n + 1, "...", [this] { pickParty(); });
    };
    // Seven fields, two numbers apart, counted from the first: kDatePol2 at 36 leads to kRez2 at
    // 48. The flag changes captions only, not the fields bound.
    auto bankFields = [&](int first, bool latinKod) {
        entry(first, latinKod ? "Срок платежа:"_cp : "Срок платежа"_cp, KAS->DATE_POL, "@d6");
        entry(first + 2, latinKod ? "Вид операции:"_cp : "Вид операции"_cp, KAS->VID_OP, "@s10");
        entry(first + 4, "Вид платежа"_cp, KAS->VID_Plateg, "@s20");
        entry(first + 6, "Назначение платежа:"_cp, KAS->NAZN_PL, "@s10");
        entry(first + 8, latinKod ? "Koд:"_cp : "Код:"_cp, KAS->Kod, "@s10");
        entry(first + 10, "Очередность платежа:"_cp, KAS->OCH, "@s10");
        entry(first + 12, "Рез. поле:"_cp, KAS->REZ, "@s10");
    };
    // A kind's page: the party (the payer of an income, the receiver of an expense), the
    // kind's own fields, the operator.
    auto page = [&](int n, std::string_view text, std::string_view numberLabel, bool income, int partyAt,
                    auto fields, int operatorAt) {
        tab(n, text, numberLabel);
        // Both income pages bind ID_OUT and both expense pages ID_IN, so a party entered on one
        // page is still there on the other page of the same direction.
        partyRow(partyAt, income ? "Плательщик"_cp : "Получатель"_cp, income ? KAS->ID_OUT : KAS->ID_IN);
        fields();
        shown(operatorAt, "Оператор:"_cp, income ? KAS->Family_In : KAS->Family_Out, "@s40");
    };
    // The order of these four calls gives the tab positions 1 to 4 on which kind(), setup() and
    // onOk() depend.
    page(kTabCashIn, "Приход наличными"_cp, "Номер приходного ордера:"_cp, true, kPayer1,
         [&] { entry(kFamilyOut1, "Фамилия плательщика:"_cp, KAS->Family_Out, "@s40"); }, kOperator1);
    page(kTabBankIn, "Приход безналичными"_cp, "Номер платежного поручения:"_cp, true, kPayer2,
         [&] { bankFields(kDatePol2, true); }, kOperator2);
    page(kTabCashOut, "Расход наличными"_cp, "Номер расходного ордера:"_cp, false, kReceiver3,
         [&] { entry(kFamilyIn3, "Фамилия получателя:"_cp, KAS->Family_In, "@s40"); }, kOperator3);
    page(kTabBankOut, "Расход безналичными"_cp, "Номер платежного поручения:"_cp, false, kReceiver4,
         [&] { bankFields(kDatePol4, false); }, kOperator4);

    // Back to the window itself; otherwise the buttons would belong to the last page.
    w.into(0);
    okButton(kOk, "OK");
    button(kCancel, "Выход"_cp, [this] { cancel(); });
    cancelButton(kCancel + 1).hidden = true;  // leaving goes through "Выход", which asks first
}

bool CashForm::beforeOpen() {
    // Taken while Many still has its sign. onOk restores the sign before save compares, so an
    // expense confirmed without edits counts as unchanged.
    original_ = *KAS;
    return true;
}

void CashForm::primeInsert() {
    // The section is the user's name, so the account is remembered for each user; 1 is used when
    // nothing is stored.
    KAS->CHECK = rt::getProfileInt(core::kIniFile, rt::clip(core::Usr.view()), kAccountKey, 1);
    KAS->ID = core::GetNewID(KAS);
    KAS->Date = rt::today();
    KAS->Time = rt::clockTime();
    KAS->Date_Kas = rt::today();
}

// The sign of Many picks the tab and the party here, so it is read first and stripped last.
void CashForm::setup() {
    rt::Window& w = window();
    w.setEnabled(kOk, core::UserAccess[core::Right::Cash] != 0);
    const rt::Decimal many = KAS->Many;
    if (ProcRequest != Request::Insert) {
        amountAtOpening_ = many;
        // This comes after the check of the right, so a Prov other than 0 disables OK even for a
        // user who has it. An insert doesn't pass here and can be saved with Prov 2.
        if (KAS->Prov != 0) {
            w.setEnabled(kOk, false);
            w.setEnabled(kAccount, false);
        }
        // Many -250 with Nal 1 gives 4, the non-cash expense tab. The other three tabs are
        // disabled, so a change can't turn the operation into another kind.
        const int own = many > rt::Decimal(0) ? (KAS->Nal == 0 ? 1 : 2) : (KAS->Nal == 0 ? 3 : 4);
        const int tabs[] = {kTabCashIn, kTabBankIn, kTabCashOut, kTabBankOut};
        for (int t = 1; t <= 4; ++t) w.setEnabled(tabs[t - 1], t == own);
        w.setSelected(kSheet, own);
    } else {
        w.setSelected(kSheet, 1);
    }
    CLI->ID = many > rt::Decimal(0) ? KAS->ID_OUT : KAS->ID_IN;
    // Without the clear, a failed read would leave the sought ID, and whatever else the buffer
    // held, to be shown as the client.
    if (CLI.get("BY_ID") != 0) CLI.clear();
    // From here until onOk the amount carries no direction; code in between must ask kind() or
    // payerSide(), not the sign.
    KAS->Many = absolute(many);
}

void CashForm::onOpened() { FillAccountList(); }

// The account list: every payment type, the operation's account highlighted.
void CashForm::FillAccountList() {
    if (!core::readPaymentTypes(accounts_)) leave();
    rt::Window& w = window();
    w.setRows(kAccount, core::paymentTypeRows(accounts_, 255));
    // Rows count from 1 and 0 means the account isn't in the list, hence the row - 1 below and the
    // empty text for 0.
    const int row = core::paymentTypeRow(accounts_, KAS->CHECK);
    w.setSelected(kAccount, row);
    accountText_ = row ? accounts_[static_cast<std::size_t>(row - 1)].name : std::string();
    w.display();
}

// A selection outside 1 to 4 counts as tab 1, so callers needn't handle a fifth case.
int CashForm::kind() const {
    const int t = window().selected(kSheet);
    return t >= 1 && t <= 4 ? t : 1;
}

// Returns a reference into the KAS buffer, so assigning to party() changes the operation. Which
// field it is depends on the tab selected at the moment of the call.
rt::Long& CashForm::party() const { return payerSide() ? KAS->ID_OUT : KAS->ID_IN; }

void CashForm::onEvent(const rt::WindowEvent& ev) {
    switch (ev.event) {
    case rt::Ev::Accepted:
        if (ev.control == kAccount) accountChosen();
        else if (ev.control == kPayer1 || ev.control == kPayer2 || ev.control == kReceiver3 || ev.control == kReceiver4)
            partyTyped(ev.control);
        break;
    case rt::Ev::NewSelection:
        if (ev.control == kSheet) {
            // Only the client shown is cleared. ID_OUT and ID_IN keep their values, and onOk looks
            // at those, not at CLI.
            CLI.clear();
            window().display(kClientName);
        }
        break;
    case rt::Ev::CloseRequest:
        if (!confirmLeave()) window().refuse();
        break;
    default: break;
    }
}

// CHECK receives the payment type's id, not the row. The choice goes to the profile at once, so it
// is remembered even if the form is then cancelled.
void CashForm::accountChosen() {
    const int row = window().selected(kAccount);
    if (row < 1 || row > static_cast<int>(accounts_.size())) return;
    KAS->CHECK = accounts_[static_cast<std::size_t>(row - 1)].id;
    rt::putProfileInt(core::kIniFile, rt::clip(core::Usr.view()), kAccountKey, KAS->CHECK);
}

void CashForm::showParty() {
    CLI->ID = party();
    if (CLI.get("BY_ID") != 0) CLI.clear();
}

// The client list answers through shared state: ResponseCode tells whether a client was chosen,
// CLI->ID which one. The operation's party is therefore replaced only on Completed.
void CashForm::pickParty() {
    CLI->ID = party();
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Browse_CLI);
    if (core::ResponseCode() == Response::Completed) party() = CLI->ID;
    window().display();
}

// A known ID is accepted as typed, an unknown one opens the client list, and a cancelled list puts
// the focus back on the entry. A zero is let through, since onOk refuses an operation without a
// party.
void CashForm::partyTyped(int control) {
    if (window().inAcceptAll() || party() == 0) return;
    CLI->ID = party();
    if (CLI.get("BY_ID") != 0) {
        core::RequestCode() = Request::Select;
        core::callNamed(core::Proc::Browse_CLI);
        if (core::ResponseCode() != Response::Completed) {
            window().select(control);
            return;
        }
        party() = CLI->ID;
    }
    showParty();
    // The client's balance is proposed only while the amount is 0, so an amount already typed is
    // never replaced. With Current[1] at 40 and Current[2] at 75 a payer is offered 75, a receiver
    // 40.
    if (rt::Decimal(KAS->Many) == rt::Decimal(0) && CLI->ID != 0)
        KAS->Many = payerSide() ? CLI->Current[2].value() : CLI->Current[1].value();
    window().display();
}

// The VAT within the amount by the factor; a non-cash expense without a remark gets the VAT
// in words as its remark.
void CashForm::vat(const char* factor, std::string_view percent) {
    // The tax is part of the amount, not added to it: 1000 with the factor 0.1887 gives 188.70 and
    // leaves Many at 1000.
    KAS->NDS = rt::Decimal(KAS->Many) * rt::Decimal::parse(factor).value();
    // The words are made from NDS as the field holds it, so they agree with the figure shown. A
    // remark already there is kept.
    if (kind() == 4 && rt::isBlank(KAS->Plat.view()))
        KAS->Plat = std::string("В том числе НДС "_cp) + std::string(percent) + " : " +
                    core::amountInWords(rt::Decimal(KAS->NDS));
    window().display();
}

bool CashForm::onOk() {
    // A delete needs no checks or derived fields, because save passes original_ to the engine, not
    // the buffer.
    if (ProcRequest == Request::Delete) return true;
    rt::Window& w = window();
    // A typed minus has no effect, as the tab decides: -500 on tab 1 becomes 500, and 200 on tab 3
    // becomes -200. It also makes OK repeatable, since an earlier refused attempt may have left
    // Many negative.
    const rt::Decimal amount = absolute(KAS->Many);
    if (amount == rt::Decimal(0)) {
        w.select(kMany);
        return false;
    }
    const int k = kind();
    const bool income = k <= 2;
    KAS->Nal = (k == 2 || k == 4) ? 1 : 0;
    KAS->Many = income ? amount : -amount;
    if (party() == 0) {
        w.select(k == 1 ? kPick1 : k == 2 ? kPick2 : k == 3 ? kPick3 : kPick4);
        return false;
    }
    // Drawn after the amount and party checks, so a refused OK uses up no number. Once drawn it is
    // no longer blank, and a retry after a failed save keeps it.
    if (k != 2 && rt::isBlank(KAS->No_Kas.view()))
        KAS->No_Kas = NextDocumentNumber(k == 1   ? "Приходный_ордер"_cp
                                         : k == 3 ? "Расходный_ордер"_cp
                                                  : "Платежное_поручение"_cp);
    // This runs for a change as well, so the firm's side becomes the station and operator now
    // saving.
    if (income) {
        KAS->ID_IN = core::ConsoleNo;
        KAS->Family_In = core::Usr.view();
    } else {
        KAS->ID_OUT = core::ConsoleNo;
        KAS->Family_Out = core::Usr.view();
    }
    w.display();
    return true;
}

void CashForm::save() {
    rt::Window& w = window();
    // Cancelled stands until a path below succeeds, so giving up after a failure needs no further
    // assignment.
    ProcResponse = Response::Cancelled;
    if (ProcRequest == Request::Insert) {
        const Result o = insertCashOperation(*KAS);
        if (o.done()) {
            ProcResponse = Response::Completed;
            w.close();
            return;
        }
        // A duplicate key has its own message, a refusal without a caption gets the general one,
        // and the others are told in the engine's words. The form then stays open with the typed
        // data.
        if (o.why == Refusal::DuplicateKey) core::StandardMessage(core::Msg::DuplicateKey, o.text);
        else if (o.caption.empty()) core::StandardMessage(core::Msg::InsertFailed);
        else core::posting::tell(o);
        w.display();
        w.select(firstControl());
        core::NavigationCode() = core::Navigation::None;
        return;
    }
    // Goes round again only when the user answers Yes to the retry question; each other path
    // returns.
    for (;;) {
        const bool deleting = ProcRequest == Request::Delete;
        // An unchanged record is closed without calling the engine, so neither the operation nor
        // the totals are written.
        if (!deleting && core::sameRecord(core::cashOperationRecord, KAS.operator->(), &original_)) {
            if (core::NavigationCode() == core::Navigation::None) ProcResponse = Response::Completed;
            w.close();
            return;
        }
        const core::CashOperation edited = *KAS;
        std::optional<core::CashOperation> stored;  // another station's version, when there is one
        core::CashOperation now{};
        // ID 0 marks the record as not filled. A different value after the call means the engine
        // has returned the stored version.
        now.ID = 0;
        const Result o = deleting ? deleteCashOperation(original_) : changeCashOperation(original_, edited, &now);
        if (now.ID != 0) stored = now;
        if (o.done()) {
            ProcResponse = Response::Completed;
            w.close();
            return;
        }
        if (o.why == Refusal::ChangedElsewhere) {
            core::StandardMessage(core::Msg::UpdateFailed, o.text);
            // A delete doesn't pass the record to be filled, so after this refusal it closes here
            // too.
            if (!stored) {  // gone meanwhile
                w.close();
                return;
            }
            showStored(*stored);
            return;
        }
        // A posted operation ends the form, as a retry can't help. Other captioned refusals are
        // told first and then reach the retry question.
        if (o.why == Refusal::AlreadyPosted || !o.caption.empty()) {
            core::posting::tell(o);
            if (o.why == Refusal::AlreadyPosted) {
                w.close();
                return;
            }
        }
        const long answer = core::StandardMessage(deleting ? core::Msg::DeleteFailedRetry : core::Msg::ChangeFailedRetry);
        if (answer == rt::Button::Yes) continue;
        if (answer == rt::Button::No) {
            w.close();
            return;
        }
        w.display();
        core::NavigationCode() = core::Navigation::None;
        return;
    }
}

// Another station's version of the operation, shown as the form shows one when it opens.
void CashForm::showStored(const core::CashOperation& stored) {
    // The stored version, with its sign, becomes the new base of comparison, so the next OK is
    // checked against it. The user's own edits are dropped and must be typed again.
    original_ = stored;
    *KAS = stored;
    amountAtOpening_ = stored.Many;
    KAS->Many = absolute(stored.Many);
    showParty();
    window().display();
    core::NavigationCode() = core::Navigation::None;
}

// Leaving an insert or a change whose record differs from what the form opened with asks
// standard message 23 (an insert always differs: its identifier and dates are new).
bool CashForm::confirmLeave() {
    // A finished save has set Completed before it closes the window, so no question follows it.
    if (leaving_ || ProcResponse == Response::Completed) return true;
    if (ProcRequest != Request::Insert && ProcRequest != Request::Change) return true;
    if (core::sameRecord(core::cashOperationRecord, KAS.operator->(), &original_)) return true;
    if (core::StandardMessage(core::Msg::CancelEditing) != rt::Button::Yes) return false;
    // Remembers the Yes, so a close request that follows cancel() isn't met with the same question
    // again.
    leaving_ = true;
    return true;
}

void CashForm::cancel() {
    if (!confirmLeave()) return;
    ProcResponse = Response::Cancelled;
    core::NavigationCode() = core::Navigation::None;
    window().close();
}

}  // namespace cash
