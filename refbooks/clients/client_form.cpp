/*
 * Edits one client in the shared CLI buffer through a three-tab window, for insert, change and
 * delete. beforeOpen finds the head organisation's name and may refuse a delete; setup then keeps
 * the opening counters in the OOP buffer. The organisations fill the head list once the window is
 * open, and accepting a row there sets the head from which onOk derives a new identifier. After a
 * completed save onCompleted turns the kept counters into differences and writes the log record,
 * so the OOP buffer must stay untouched between setup and that point.
 */
#include "refbooks/clients/client_form.h"

#include "core/data/file_names.h"
#include "core/data/new_id.h"
#include "core/data/records/clients.h"
#include "core/data/records/critical_operations.h"
#include "core/login/login_state.h"
#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "refbooks/clients/client_ids.h"
#include "refbooks/clients/organisations.h"
#include "refbooks/clients/settlement_terms.h"

namespace refbooks {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::OOP;
namespace Request = core::Request;

namespace {

// Counters are indexed from 1, so the loops run from 1 to 20 inclusive. setup and onCompleted must
// cover the same range, or a difference would be taken against a counter that was not kept.
constexpr std::size_t kCounters = 20;

}  // namespace

ClientForm::ClientForm() : UpdateForm(core::Proc::Update_CLI, CLI, {&ACLI, &CLI, &OOP}) {
    useResizer();
    keepDesignedMinimum();
    // Copying a field from the previous record is moved to the right double click.
    setDittoKey(rt::Key::MouseRight2);
    setKeyCaptions({{"BY_ID", std::string("Первичный ключ"_cp)}, {"BY_NAME", std::string("По названию"_cp)}});
}

void ClientForm::layout(rt::Window& w) {
    w.setCaption("Изменение данных клиента"_cp);
    w.setSize(320, 200);
    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTabFirm, "Аттрибуты предприятия"_cp);
    w.into(kTabFirm);
    // Adds a prompt, an entry and the ditto registration for one text field. The prompt takes
    // number n - 1, so the number before each such control has to stay free.
    auto text = [&](int n, std::string_view prompt, auto& field, std::string_view picture, std::string_view tip) {
        w.prompt(n - 1, prompt);
        w.entry(n, rt::bind(field), picture).tooltip = tip;
        dittoField(n, field);
    };
    text(kName, "Подразделение:"_cp, CLI->Name, "@s40", "Наименование подразделения"_cp);
    w.prompt(kHead - 1, "Головная структура"_cp);
    w.dropList(kHead, rt::bind(headName_), organisationRows(heads_),
               "160L(2)~Список головных подразделений~@s40@"_cp);
    text(kAddress, "Адрес:"_cp, CLI->Adress, "@s60", "Юридический (почтовый) адрес."_cp);
    text(kPhone, "Телефон:"_cp, CLI->Telephone, "@p<<<-<<<-##-##p", "Телефон подразделения"_cp);
    w.prompt(kMemo - 1, "Ремарка:"_cp);
    // Bound by hand instead of through text(), so the remark is not registered as a ditto field
    // and is not copied from the previous record.
    w.textBox(kMemo, rt::Binding::text([] { return std::string(CLI->Memo.view()); },
                                       [](std::string_view s) { CLI->Memo = s; }))
        .tooltip = "Ремарка"_cp;

    w.into(kSheet);
    w.tab(kTabBank, "Банковские и налоговые аттрибуты"_cp);
    w.into(kTabBank);
    const std::string_view bank = "Банковские аттрибуты"_cp;
    text(kBCheck, "Расчетный счет:"_cp, CLI->B_Check, "@s20", "Банковские аттрибуты подразделения"_cp);
    text(kBName, "Банк:"_cp, CLI->B_Name, "@s80", bank);
    text(kBKcheck, "Кор. счет:"_cp, CLI->B_kcheck, "@s20", bank);
    text(kBic, "БИК:"_cp, CLI->B_BIC, "@s20", bank);
    text(kCity, "Город:"_cp, CLI->B_City, "@s20", bank);
    text(kInn, "ИНН:"_cp, CLI->INN, "@s20", "Идентификационный номер (ИНН)"_cp);
    text(kOkonh, "Код по ОКОНХ:"_cp, CLI->OKONH, "@s20", "Код по ОКОНХ"_cp);
    text(kOkpo, "Код по ОКПО:"_cp, CLI->OKPO, "@s12", "Код по ОКПО"_cp);

    w.into(kSheet);
    w.tab(kTabSettle, "Расчеты"_cp);
    w.into(kTabSettle);
    w.group(kSaldo, "Сальдо"_cp);
    w.into(kSaldo);
    w.prompt(32, "Текущее"_cp);
    w.sameRow();
    w.prompt(33, "Максимальное"_cp);
    // One saldo line takes four consecutive numbers: the label at first - 1, then the current
    // value, the limit and the stop flag. For kDebit = 35 these are 34 to 37, which match
    // kMaxDebit and kStopDebit. The element is 1 for debit and 2 for credit.
    auto row = [&](int first, std::string_view label, std::size_t element) {
        w.prompt(first - 1, label);
        w.entry(first, rt::bind(CLI->Current[element]), "@n-17.2").tooltip = "Текущее значение дебета (кредита)"_cp;
        w.sameRow();
        w.entry(first + 1, rt::bind(CLI->Max[element]), "@n-17.2").tooltip = "Максимально-допустимое значение"_cp;
        w.sameRow();
        w.check(first + 2, "Остановить операции при превышении лимита"_cp, rt::bind(CLI->Stop_OP[element])).tooltip =
            "Останавливать операции при превышении лимита"_cp;
    };
    row(kDebit, "Дебет"_cp, 1);
    row(kCredit, "Кредит"_cp, 2);

    w.into(0);
    button(kMore, "Дополнительно ..."_cp, [this] { moreTerms(); });
    okButton(kOk, "OK");
    cancelButton(kCancel, "Выход"_cp);
    w.button(kHelp, "Help");
}

bool ClientForm::beforeOpen() {
    // An organisation has no head, so its headName_ stays blank. For a subdivision the head is
    // read through ACLI, which leaves the client being edited in the CLI buffer; if the read
    // fails, the name is blank.
    if ((ProcRequest == Request::Change || ProcRequest == Request::Delete) && !isOrganisation(CLI->ID)) {
        ACLI->ID = organisationOf(CLI->ID);
        headName_ = ACLI.get("BY_ID") == 0 ? ACLI->Name.view() : std::string_view{};
    }
    // False ends the procedure before the window opens, with the response Cancelled.
    return ProcRequest != Request::Delete || deleteAllowed();
}

bool ClientForm::deleteAllowed() {
    // Tested before the question, so the user is not asked to confirm a delete that would be
    // refused anyway.
    if (isOrganisation(CLI->ID) && hasSubdivisions(CLI->ID)) {
        rt::message("Существуют подчиненные подразделения. Удаление запрещено"_cp, "Информация"_cp, rt::Icon::Stop);
        return false;
    }
    return rt::message("Удаление клиента сделает невозможным идентификацию продавца или покупателя на различные "
                       "виды товаров. Вы все-таки хотите удалить запись?"_cp,
                       "Важная информация!"_cp, rt::Icon::Stop, rt::Button::Yes | rt::Button::No) == rt::Button::Yes;
}

// The counters before editing, for the log record.
void ClientForm::setup() {
    OOP.clear();
    OOP->ID_CLI = CLI->ID;
    // ChangeM holds the opening values for now; onCompleted replaces them with differences.
    for (std::size_t i = 1; i <= kCounters; ++i) OOP->ChangeM[i] = CLI->Current[i].value();
    rt::Window& w = window();
    // The head determines the identifier, which is given once at insert, so the list is locked for
    // change and delete.
    w.setEnabled(kHead, ProcRequest == Request::Insert);
    w.setEnabled(kMore, core::UserAccess[core::Right::Critical] != 0);
}

void ClientForm::onOpened() { fillHeads(); }

// The organisations by name; the row of the client's organisation selected.
void ClientForm::fillHeads() {
    if (!readOrganisations(heads_)) leave();
    // Rows count from 1 and 0 means no selection, hence the + 1. The loop stops at the first
    // organisation of that name.
    int selected = 0;
    for (std::size_t i = 0; i < heads_.size() && !selected; ++i)
        if (!headName_.blank() && heads_[i].name == headName_) selected = static_cast<int>(i) + 1;
    rt::Window& w = window();
    // The list has to be handed over again, because layout built its rows from heads_ before it
    // was read here.
    w.setRows(kHead, organisationRows(heads_));
    w.setSelected(kHead, selected);
    w.display(kHead);
}

void ClientForm::onEvent(const rt::WindowEvent& ev) {
    if (ev.control == kHead && ev.event == rt::Ev::Accepted) {
        const int row = window().selected(kHead);
        // The range check also covers row 0, no selection. If no row is accepted, chosenHead_
        // stays 0 and newIdentifier treats the client as a new organisation.
        if (row >= 1 && row <= static_cast<int>(heads_.size())) chosenHead_ = heads_[static_cast<std::size_t>(row - 1)].id;
    }
}

void ClientForm::moreTerms() {
    core::callProcedure<SettlementTerms>(ProcRequest);
    // onOk and onCompleted branch on ProcRequest, so it is restored after the called procedure.
    ProcRequest = ProcOriginalRequest;
    // The terms window edits the same CLI buffer, so the debit and credit shown here must be
    // redrawn.
    window().display();
}

// A client without a name would show in no list: the name entry gets the focus, nothing is saved.
bool ClientForm::onOk() {
    // A delete skips the check, so a client whose name is blank can still be removed.
    if (ProcRequest != Request::Delete && CLI->Name.clip().empty()) {
        window().select(kName);
        return false;
    }
    return ProcRequest != Request::Insert || newIdentifier();
}

// The new client's identifier, before every save of an insert (OK and toolbar 2000 alike).
bool ClientForm::newIdentifier() {
    // With a head chosen the next number in its block is taken: for head 300 with 301 and 305
    // stored, the client becomes 306. Free numbers below the greatest are not reused.
    if (chosenHead_ != 0) {
        const auto id = nextSubdivisionId(chosenHead_);
        if (!id) {
            rt::stop("Превышен лимит подчиненных предприятий"_cp);
            return false;  // never saved with the next organisation's identifier
        }
        CLI->ID = *id;
        return true;
    }
    // A Yes is remembered, so a save that fails afterwards, for instance on a duplicate name, does
    // not bring the question back. After a No the flag stays false and the focus moves to the head
    // list.
    if (!asked_) {
        if (rt::message("Создается самостоятельная структура?"_cp, "Уточнение ввода."_cp, rt::Icon::Question,
                        rt::Button::Yes | rt::Button::No, rt::Button::Yes) != rt::Button::Yes) {
            window().select(kHead);
            return false;
        }
        asked_ = true;
    }
    // Found again on every press: an identifier another station took meanwhile is passed over.
    CLI->ID = nextOrganisationId();
    return true;
}

void ClientForm::onCompleted() {
    OOP->Place = core::ConsoleNo;
    OOP->Man = core::Usr.view();
    OOP->Date = rt::today();
    OOP->Time = rt::clockTime();
    // Returns before the subtraction, so a delete logs the counters as they stood at opening.
    if (ProcRequest == Request::Delete) {
        writeLog();
        return;
    }
    bool changed = false;
    for (std::size_t i = 1; i <= kCounters; ++i) {
        // Opening minus saved: a counter that went from 10 to 300 is logged as -290. The loop must
        // not break early, since the remaining elements still hold opening values.
        OOP->ChangeM[i] = OOP->ChangeM[i].value() - CLI->Current[i].value();
        changed = changed || OOP->ChangeM[i].value() != rt::Decimal(0);
    }
    // An insert is logged even when its counters are zero.
    if (ProcRequest == Request::Insert || changed) writeLog();
}

void ClientForm::writeLog() {
    // Set again because at setup a new client had no identifier yet; it was assigned in
    // newIdentifier.
    OOP->ID_CLI = CLI->ID;
    OOP->ID = core::GetNewID(OOP);
    // A failed add shows the error and undoes nothing.
    if (OOP.add() != 0) rt::stop(rt::errorText() + " " + core::OOP_file);
}

}  // namespace refbooks
