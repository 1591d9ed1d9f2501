/*
 * Carries a client card from input to result. layout() binds the controls to members, start()
 * fixes the period, client and payment types into card_ and sets up a gathering, and timer events
 * advance it through gatherStep(). When it is done, showKind() filters the rows into shown_, which
 * the list, the turnover and openRow() all work from. card_ set with gathering_ empty is what
 * ready() tests, and the result buttons and kind tabs depend on it.
 */
#include "printing/cards/client_card_window.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "platform/window/queue_rows.h"
#include "printing/cards/client_card_gathering.h"

namespace printing::cards {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::KAS;
using core::NData;
using core::OOP;
using core::STP;
using core::STV;

ClientCardWindow::ClientCardWindow(std::string name, std::vector<core::RecordFile> extraFiles)
    : CardWindow(std::move(name), {ACLI, CLI, HN, KAS, NData, OOP, STP, STV}, extraFiles) {}

void ClientCardWindow::layout(rt::Window& w) {
    w.setCaption("Карточка клиента"_cp);
    core::readPaymentTypes(types_);
    // The window has eight check boxes, so further types are dropped. start() hands the same
    // types_ to the card, which therefore knows just the types shown here.
    if (types_.size() > 8) types_.resize(8);

    layoutPeriod(w, kStartLabel);
    w.prompt(kClientLabel, "Клиент"_cp);
    button(kPick, "...", [this] { pickClient(); });
    w.sameRow();
    w.readOnlyEntry(kClientName, rt::bind(CLI->Name), "@s40");

    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTabParams, "Tab 1");
    w.into(kTabParams);
    layoutWarning(w, kWarning1, phase_);
    w.group(kTypes, "Использовать виды оплат"_cp);
    w.into(kTypes);
    for (int n = 0; n < 8; ++n) {
        const bool known = static_cast<std::size_t>(n) < types_.size();
        // A box stores its type's id when checked and 0 when not, so typeValue_[n] can be summed
        // as it stands. Known types start checked; a box without a type has "0" for both states
        // and adds nothing.
        const std::string value = known ? std::to_string(types_[static_cast<std::size_t>(n)].id) : "0";
        typeValue_[n] = known ? types_[static_cast<std::size_t>(n)].id : 0;
        w.check(kType1 + n, known ? types_[static_cast<std::size_t>(n)].name : std::string(), rt::bind(typeValue_[n]),
                value, "0");
    }
    w.into(kTabParams);
    button(kRun, "Выполнить"_cp, [this] { start(); });
    w.sameRow();
    button(kCancel, "Отменить"_cp, [this] { window().close(); });

    w.into(kSheet);
    w.tab(kTabResults, "Tab 2");
    w.into(kTabResults);
    w.prompt(kTurnoverLabel, "Оборот:"_cp);
    w.sameRow();
    w.readOnlyEntry(kTurnover, rt::bind(turnover_), "@n-17.2");
    w.sameRow();
    button(kClientForm, "Подробнее"_cp, [this] { openClient(); });
    w.sameRow();
    button(kPrint, {}, [this] {
        if (ready()) print();
    }).icon = "Print.ico";
    // The action is cut to 100 characters to match the @s100 picture of its column.
    w.list(kList, "40L(2)~Дата~@d6@300L(2)~Действие~@s100@70R(2)~Сумма~@n-17.2@"_cp,
           rt::queueRows(shown_, &ClientCardRow::date,
                         [](const ClientCardRow& r) { return r.action.substr(0, 100); }, &ClientCardRow::total),
           12);
    w.alert(kList, rt::Key::MouseLeft2);
    button(kDetails, "Подробнее"_cp, [this] { openRow(); });
    w.sheet(kKinds);
    w.into(kKinds);
    // The order must follow CardKind, whose values run from 1 to 7: onEvent() casts the number of
    // the selected tab straight to a CardKind.
    const char* kinds[] = {"Все", "Поступления", "Продажи", "Касса расход", "Касса приход", "Фиктивные операции",
                           "Критичные операции"};
    for (int n = 0; n < 7; ++n) w.tab(kKindAll + n, rt::fromUtf8(kinds[n]));
    // The balances sit on the first kind tab, so they go with the full list, while the turnover
    // stands outside the kind tabs and is hidden by showKind() for that list.
    w.into(kKindAll);
    w.prompt(kOpeningLabel, "Сальдо на начало:"_cp);
    w.sameRow();
    w.readOnlyEntry(kOpening, rt::bind(opening_), "@n-18.2");
    w.prompt(kClosingLabel, "Сальдо на конец"_cp);
    w.sameRow();
    w.readOnlyEntry(kClosing, rt::bind(closing_), "@n-17.2");
    w.into(0);
}

void ClientCardWindow::onOpened() {
    resetPeriod();
    window().setHidden(kTurnoverLabel, true);
    window().setHidden(kTurnover, true);
}

void ClientCardWindow::onEvent(const rt::WindowEvent& ev) {
    switch (ev.event) {
    case rt::Ev::Timer:
        // gathering_ is empty before start() and after the last step, so a stray tick does
        // nothing.
        if (gathering_) gatherStep();
        break;
    case rt::Ev::NewSelection:
        // Without ready() a tab chosen before the start would make showKind() read an empty card_,
        // and one chosen during the gathering would show half a card.
        if (ev.control == kKinds && ready()) showKind(static_cast<CardKind>(window().selected(kKinds)));
        break;
    case rt::Ev::AlertKey:
        if (ev.control == kList && ev.key == rt::Key::MouseLeft2) openRow();
        break;
    default: break;
    }
}

// Before the files close: a gathering under way gives its locks back.
void ClientCardWindow::onReturn() { gathering_.reset(); }

// Takes a client only if the browse completed and ACLI has a record with the same ID. In every
// other case, a cancelled browse included, both records are cleared, so CLI and ACLI never name
// different clients when this returns.
void ClientCardWindow::pickClient() {
    CLI.clear();
    core::RequestCode() = core::Request::Select;
    core::callNamed(core::Proc::Browse_CLI);
    if (core::ResponseCode() != core::Response::Completed) CLI.clear();
    ACLI->ID = CLI->ID;
    if (CLI->ID == 0 || ACLI.get("BY_ID") != 0) {
        rt::beep();
        CLI.clear();
        ACLI.clear();
    }
    window().display();
}

void ClientCardWindow::start() {
    rt::Window& w = window();
    if (card_) return;  // one gathering per window
    // A blank start date passes, as 0 is not above a set end date; a blank end date does not.
    // Equal dates give a period of one day.
    if (ACLI->ID == 0 || CLI->ID == 0 || endDate_ == 0 || endDate_ < startDate_) {
        rt::beep();
        w.select(kStart);
        return;
    }
    // Adds up the ids of the checked types. With ids 1, 2 and 4 and the second box unchecked, the
    // values are 1, 0 and 4 and the mask is 5.
    rt::Long mask = 0;
    for (rt::Long v : typeValue_) mask += v;
    card_.emplace(ClientCardParams{.client = ACLI->ID, .startDate = startDate_, .endDate = endDate_, .mask = mask},
                  types_);
    // The card is built from the values of this moment, so the inputs are locked; otherwise the
    // window could show a period or client that the card was not made for.
    for (int c : {kStart, kEnd, kPick, kRun}) w.setEnabled(c, false);
    w.setHidden(kProgress, false);
    GatherProgress progress;
    progress.phase = [this](std::string_view text, long range) {
        phase_ = std::string(text);
        // A range of 0 means the phase has no length of its own: the bar keeps its upper bound and
        // just goes back to 0.
        if (range > 0) window().at(kProgress).high = rt::Decimal(range);
        window().setProgress(kProgress, 0);
        window().display(kPhase);
    };
    progress.step = [this](long read) { window().setProgress(kProgress, static_cast<int>(read)); };
    progress.attempt = [this](int attempts) { window().setProgress(kProgress, attempts); };
    // The gathering keeps a reference to the object inside card_, so card_ is filled first and
    // must not be replaced while gathering_ exists. The timer comes last because its ticks step
    // the gathering.
    gathering_.emplace(*card_, std::move(progress));
    w.setTimer(1);
}

// Does one budget of work per tick. At the end the gathering is dropped and the timer stopped
// before anything is shown: the locks are then not kept while a message box waits for the user,
// and ready() turns true for the results. Each failure closes the window.
void ClientCardWindow::gatherStep() {
    rt::Window& w = window();
    const Gathered got = gathering_->step(stepBudget());
    if (got == Gathered::Running) return;
    gathering_.reset();
    w.setTimer(0);
    switch (got) {
    case Gathered::Running:
    case Gathered::Done: break;
    case Gathered::LocksBusy:
    case Gathered::LockFailed:
        rt::message("Не могу захватить файлы!"_cp, "Ошибка!"_cp, rt::Icon::Question, rt::Button::Ok);
        w.close();
        return;
    case Gathered::ReadFailed:
        core::StandardMessage(core::Msg::ReadFailed, "KAS, HN, OOP");
        w.close();
        return;
    case Gathered::TooLarge:
        rt::message("Сальдо клиента не помещается в поле суммы: карточка не составлена."_cp, "Ошибка!"_cp,
                    rt::Icon::Stop, rt::Button::Ok);
        w.close();
        return;
    }
    opening_ = card_->opening();
    closing_ = card_->closing();
    w.setSelected(kKinds, static_cast<int>(CardKind::All));  // a tab chosen meanwhile did nothing
    showKind(CardKind::All);
    w.setSelected(kSheet, 2);
    w.display();
}

// Needs card_ to be filled. A kind outside 1 to 7, such as 0, falls back to the full list. shown_
// is emptied and refilled, so references into its rows do not outlive a change of tab.
void ClientCardWindow::showKind(CardKind kind) {
    if (static_cast<int>(kind) < 1 || static_cast<int>(kind) > 7) kind = CardKind::All;
    kind_ = kind;
    shown_.free();
    for (ClientCardRow& r : rowsOfKind(card_->rows(), kind)) shown_.add(std::move(r));
    std::vector<ClientCardRow> rows(shown_.begin(), shown_.end());
    // A sum too large for its field is shown as zero after the message; the rows themselves stay
    // listed.
    if (!sumOfRows(rows, turnover_)) {
        turnover_ = rt::Decimal();
        rt::message("Оборот не помещается в поле суммы."_cp, "Ошибка!"_cp, rt::Icon::Stop, rt::Button::Ok);
    }
    rt::Window& w = window();
    const bool all = kind == CardKind::All;
    w.setHidden(kTurnoverLabel, all);
    w.setHidden(kTurnover, all);
    // These are the same three column getters as in layout(); change both places together, or the
    // columns will differ once a kind has been shown.
    w.setRows(kList, rt::queueRows(shown_, &ClientCardRow::date,
                                    [](const ClientCardRow& r) { return r.action.substr(0, 100); },
                                    &ClientCardRow::total));
    if (shown_.count() > 0) w.setSelected(kList, 1);
    w.display();
}

// List rows count from 1, so row 1 is shown_.begin() and 0 means nothing is selected. The source
// ids choose the form, cash first, then waybill, then operation: a row with idKasIn 0 and idKasOut
// 12 opens KAS record 12.
void ClientCardWindow::openRow() {
    const int row = window().selected(kList);
    if (!ready() || row < 1 || static_cast<std::size_t>(row) > shown_.count()) return;
    const ClientCardRow& r = *(shown_.begin() + (row - 1));
    // Expects the ID already set in the record. On failure it tells the user and returns false, so
    // that no form opens over a record that was not read.
    auto read = [](rt::FileBase& f, std::string_view label) {
        if (f.get("BY_ID") == 0) return true;
        core::StandardMessage(core::Msg::ReadFailed, label);
        return false;
    };
    core::RequestCode() = core::Request::Change;
    if (r.idKasIn || r.idKasOut) {
        KAS->ID = r.idKasIn ? r.idKasIn : r.idKasOut;
        if (read(KAS, "KAS")) core::callNamed(core::Proc::Update_KAS);
    } else if (r.idFrom || r.idTo) {
        HN->ID = r.idFrom ? r.idFrom : r.idTo;
        if (read(HN, "HN")) core::callNamed(r.idFrom ? core::Proc::Update_HN : core::Proc::Update_HN_Out);
    } else {
        OOP->ID = r.idOop ? r.idOop : r.idFic;
        if (read(OOP, "OOP")) core::callNamed(r.idOop ? core::Proc::View_OOP : core::Proc::Make_Fiction);
    }
    window().display();
}

void ClientCardWindow::openClient() {
    if (!ready()) return;
    // The client is taken from ACLI and read again, because CLI may have been moved to another
    // record since it was picked.
    CLI->ID = ACLI->ID;
    if (ACLI->ID == 0 || CLI.get("BY_ID") != 0) {
        rt::beep();
        return;
    }
    core::RequestCode() = core::Request::Change;
    core::callNamed(core::Proc::Update_CLI);
    window().display();
}

}  // namespace printing::cards
