/*
 * Gathers the choices of a goods-book report in the window's own fields and writes them to the
 * caller in one assignment when proceed() accepts them. The price comes from list events, the
 * warehouse is read from its list at the end, and the other options are bound to their controls.
 * showRules() keeps the controls in step with the two options that govern them.
 */
#include "reportsources/sources/price_list_window.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/queue_rows.h"

namespace reportsources {

using namespace rt::literals;

PriceListWindow::PriceListWindow(PriceListChoices& choices, bool& accepted)
    : Procedure(core::Proc::Select_PriceList, {&core::STV, &core::SEL, &core::TTV}), choices_(choices),
      accepted_(accepted) {
    // The only value taken over from the caller; the other options start from the defaults of
    // their members.
    zero_ = choices_.zeroPrices;
    // The order of the rows is the numbering of priceColumn: four fixed prices, then the extra
    // ones as 5 to 8.
    prices_ = {std::string("Розничная"_cp), std::string("Оптовая"_cp), std::string("Макс. поступления"_cp),
               std::string("Учетная"_cp)};
    for (std::size_t n = 1; n <= 4; ++n) prices_.emplace_back(rt::clip(core::ExtraPriceName[n].view()));
    warehouses_.emplace_back("Все склады"_cp);
    for (std::size_t n = 1; n <= 8; ++n) warehouses_.emplace_back(rt::clip(core::Qlt_Name[n].view()).substr(0, 20));
}

// The flag starts false and only proceed() raises it, so any other way of closing leaves the
// choices unchanged.
bool PriceListWindow::ask(PriceListChoices& choices) {
    bool accepted = false;
    core::callProcedure<PriceListWindow>(0, choices, accepted);
    return accepted;
}

void PriceListWindow::layout(rt::Window& w) {
    w.setCaption("Подготовка прайс-листа"_cp);
    w.setIcon("CLIP01.ICO");
    w.radioGroup(kKind, "Вид товаров"_cp, rt::bind(listType_));
    w.into(kKind);
    w.radio(kAll, "Все"_cp, "1");
    w.radio(kWholesale, "Оптовые"_cp, "2");
    w.into(0);
    w.group(kGroup, {});
    w.into(kGroup);
    w.prompt(kPriceLabel, "Использовать цену:"_cp);
    w.list(kPrices, "80L~~@s20@", rt::textRows(prices_), 8);
    w.check(kZero, "Печатать принулевой цене"_cp, rt::bind(zero_));
    w.check(kUseSelection, "Использовать выборку"_cp, rt::bind(useSelection_));
    button(kSelection, "Параметры выборки"_cp, [this] {
        core::callNamed(core::Proc::Select_HS);
        RefreshWindow();
    });
    w.prompt(kWarehouseLabel, "Наличие на складах"_cp);
    w.list(kWarehouses, "80L~~@s20@", rt::textRows(warehouses_), 9);
    w.into(0);
    w.check(kNoFilters, "Отключить все фильтры"_cp, rt::bind(noFilters_));
    button(kContinue, "Продолжить"_cp, [this] { proceed(); }).icon = "Wizok.ico";
    w.sameRow();
    button(kExit, "Выход"_cp, [this] { window().close(); }).icon = "Cancel.ico";
}

// Only the warehouse gets a starting row. price_ stays 0 until the user picks a price, which
// proceed() insists on.
void PriceListWindow::onOpened() {
    window().setSelected(kWarehouses, 1);
    showRules();
}

// The selection button is hidden when the selection is not used, and disabled with the rest of the
// filters when they are all off.
void PriceListWindow::showRules() {
    rt::Window& w = window();
    w.setHidden(kSelection, useSelection_ == 0);
    for (const int c : {kPriceLabel, kPrices, kZero, kUseSelection, kSelection, kWarehouseLabel, kWarehouses})
        w.setEnabled(c, noFilters_ == 0);
}

void PriceListWindow::onEvent(const rt::WindowEvent& ev) {
    // Remembers the row from the event, since proceed() checks price_ and does not ask the list.
    if (ev.control == kPrices && (ev.event == rt::Ev::Accepted || ev.event == rt::Ev::NewSelection))
        price_ = window().selected(kPrices);
    if (ev.event == rt::Ev::Accepted && (ev.control == kUseSelection || ev.control == kNoFilters)) showRules();
}

void PriceListWindow::proceed() {
    rt::Window& w = window();
    // This check applies even with all filters off, because the price column is still needed to
    // fill in the price.
    if (price_ < 1 || price_ > 8) {
        w.select(kPrices);
        return;
    }
    const int warehouse = w.selected(kWarehouses);
    choices_ = {.listType = listType_,
                .priceColumn = price_,
                .selection = noFilters_ ? 10 : useSelection_ ? 1 : 0,
                .warehouse = warehouse <= 1 ? 9 : warehouse - 1,
                .zeroPrices = zero_};
    accepted_ = true;
    w.close();
}

}  // namespace reportsources
