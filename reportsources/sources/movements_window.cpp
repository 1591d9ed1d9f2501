/*
 * Collects the choices of a goods-movements report in the private copy shown_, and passes them to
 * the caller only when begin() accepts them. The constructor seeds the copy from
 * lastMovementChoices and the bound controls edit it. The client and the payment kinds travel
 * through shared program state instead, the CLI record and PayTypeMask, which begin() reads at the
 * end. onReturn() puts part of the copy back into lastMovementChoices.
 */
#include "reportsources/sources/movements_window.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/queue_rows.h"
#include "printing/reports/pay_type_mask.h"

namespace reportsources {

using namespace rt::literals;

MovementChoices lastMovementChoices;

MovementsWindow::MovementsWindow(MovementChoices& choices, bool& accepted)
    : Procedure(core::Proc::Select_CheckND,
                {&core::CLI, &core::HN, &core::NData, &core::STV, &core::SEL, &core::TTV}),
      choices_(choices), accepted_(accepted), shown_(lastMovementChoices) {
    keepNoPosition();
    // The remembered start date stays; only the end is moved to today.
    shown_.endDate = rt::today();
    shown_.warehouse = 0;
    // The mask is shared by the program, so it is reset here to keep an earlier choice of payment
    // kinds out of this run.
    printing::reports::PayTypeMask = 255;
    // "All" takes row 1, so warehouse n stands in row n + 1; begin() relies on this shift.
    warehouses_.emplace_back("Все склады"_cp);
    for (std::size_t n = 1; n <= 8; ++n) warehouses_.emplace_back(rt::clip(core::Qlt_Name[n].view()));
    prices_ = {std::string("Накладной"_cp), std::string("Розничная"_cp), std::string("Оптовая"_cp),
               std::string("Макс. поступления"_cp), std::string("Учетная"_cp)};
    for (std::size_t n = 1; n <= 4; ++n) prices_.emplace_back(rt::clip(core::ExtraPriceName[n].view()));
    // Matches the first row, which onOpened() selects, so a price name is set even if the user
    // never touches the list.
    shown_.priceName = prices_[0];
}

// Only begin() sets the flag, together with the choices, so on false the caller's choices are as
// they were.
bool MovementsWindow::ask(MovementChoices& choices) {
    bool accepted = false;
    core::callProcedure<MovementsWindow>(0, choices, accepted);
    return accepted;
}

void MovementsWindow::layout(rt::Window& w) {
    w.setCaption("Отчет по продажам"_cp);
    w.setIcon("CRDFLE13.ICO");
    w.prompt(kStartLabel, "Начальная дата"_cp);
    w.entry(kStart, rt::bind(shown_.startDate), "@d6");
    w.prompt(kEndLabel, "Конечная дата"_cp);
    w.entry(kEnd, rt::bind(shown_.endDate), "@d6");
    w.prompt(kWarehouseLabel, "Склады :"_cp);
    w.list(kWarehouses, "80L~~@s40@", rt::textRows(warehouses_), 9);
    w.radioGroup(kClients, "Подразделения"_cp, rt::bind(shown_.useClient));
    w.into(kClients);
    w.radio(kAllClients, "Все"_cp, "0");
    w.radio(kOneClient, "Один"_cp, "1");
    w.into(0);
    button(kFind, {}, [this] { pickWith(core::Proc::Browse_CLI); }).icon = "Find.ico";
    w.sameRow();
    // Bound to the shared client record, not to a field of this window, so it shows whichever
    // client is current there.
    w.entry(kClientName, rt::bind(core::CLI->Name), "@s40").readOnly = true;
    w.prompt(kPriceLabel, "Цены"_cp);
    w.list(kPrices, "80L~~@s20@", rt::textRows(prices_), 9);
    w.radioGroup(kKind, "Виды накладных"_cp, rt::bind(shown_.kind));
    w.into(kKind);
    w.radio(kReceipts, "Поступление"_cp, "1");
    w.radio(kSales, "Продажи"_cp, "2");
    w.radio(kMoves, "Внутренние перемещения"_cp, "3");
    w.into(0);
    w.radioGroup(kPayState, "Типы накладных"_cp, rt::bind(shown_.payState));
    w.into(kPayState);
    w.radio(kPayAll, "Все"_cp, "1");
    w.radio(kPresented, "Предъявленные к оплате"_cp, "2");
    w.radio(kNotPresented, "Непредъявленные к оплате"_cp, "3");
    w.into(0);
    button(kPayKinds, "Виды оплат"_cp, [] { core::callNamed(core::Proc::Select_Type_Price); });
    w.check(kUseSelection, "Использовать выборку"_cp, rt::bind(shown_.useSelection));
    button(kSelection, "Параметры выборки"_cp, [this] { pickWith(core::Proc::Select_HS); });
    button(kStartButton, "Начать"_cp, [this] { begin(); }).icon = "Wizok.ico";
    w.sameRow();
    button(kExit, "Выход"_cp, [this] { window().close(); }).icon = "Cancel.ico";
}

// The request code is set just before the call so that the list opens for selecting. The redisplay
// afterwards brings up values the list changed in shared records, such as the client's name.
void MovementsWindow::pickWith(std::string_view list) {
    core::RequestCode() = core::Request::Select;
    core::callNamed(list);
    RefreshWindow();
}

// The two lists are not bound to fields, so their first rows are selected by hand. showRules()
// then fits the hidden controls to the options remembered from the last opening.
void MovementsWindow::onOpened() {
    window().setSelected(kWarehouses, 1);
    window().setSelected(kPrices, 1);
    showRules();
}

void MovementsWindow::showRules() {
    rt::Window& w = window();
    w.setHidden(kFind, shown_.useClient != 1);
    w.setHidden(kClientName, shown_.useClient != 1);
    w.setHidden(kSelection, shown_.useSelection != 1);
}

// Rows count from 1 and the vector from 0: row 3 gives prices_[2]. The range check covers a list
// with no row selected.
void MovementsWindow::onEvent(const rt::WindowEvent& ev) {
    if (ev.event == rt::Ev::NewSelection || ev.event == rt::Ev::Accepted) {
        if (ev.control == kPrices) {
            const int row = window().selected(kPrices);
            if (row >= 1 && row <= static_cast<int>(prices_.size())) shown_.priceName = prices_[row - 1];
        }
        if (ev.control == kClients || ev.control == kUseSelection) showRules();
    }
}

// Each failed check leaves the window open and returns before anything reaches the caller.
void MovementsWindow::begin() {
    rt::Window& w = window();
    if (shown_.endDate < shown_.startDate) {
        rt::beep();
        w.select(kStart);
        return;
    }
    if (shown_.payState < 1 || shown_.payState > 3) {
        rt::beep();
        w.select(kPayState);
        return;
    }
    if (shown_.kind < 1 || shown_.kind > 3) {
        rt::beep();
        w.select(kKind);
        return;
    }
    // An ID of 0 means that no client is current. The focus goes to the find button, which
    // showRules() has made visible for this option.
    if (shown_.useClient == 1 && core::CLI->ID == 0) {
        w.select(kFind);
        return;
    }
    const int warehouse = w.selected(kWarehouses);
    // Row 1, or no row, becomes 9 for all warehouses; row 4 becomes warehouse 3.
    shown_.warehouse = warehouse <= 1 ? 9 : warehouse - 1;
    // Copied even when all clients are wanted; movementFits() looks at it only if useClient is not
    // 0.
    shown_.client = core::CLI->ID;
    shown_.payMask = printing::reports::PayTypeMask;
    choices_ = shown_;
    accepted_ = true;
    w.close();
}

// Runs without looking at accepted_. The end date, warehouse, client, price and payment mask are
// not kept, since the constructor or begin() sets them anew.
void MovementsWindow::onReturn() {
    lastMovementChoices.startDate = shown_.startDate;
    lastMovementChoices.kind = shown_.kind;
    lastMovementChoices.payState = shown_.payState;
    lastMovementChoices.useClient = shown_.useClient;
    lastMovementChoices.useSelection = shown_.useSelection;
}

}  // namespace reportsources
