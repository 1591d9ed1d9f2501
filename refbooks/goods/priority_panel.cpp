/*
 * Shows the disposal priorities of one goods item and lets the user move an entry up or down a
 * level. checkGoods() copies the goods ID from the STV buffer into builtFor, and the list's range
 * and new entries both take it from there. The level buttons arrive through event() and end in
 * changeLevel(), which works on the highlighted row.
 */
#include "refbooks/goods/priority_panel.h"

#include "core/data/records/clients.h"
#include "core/data/records/disposal_priorities.h"
#include "core/data/records/goods.h"
#include "core/framework/procedure_codes.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "refbooks/goods/priority_form.h"
#include "refbooks/goods/priority_level.h"

namespace refbooks {

using namespace rt::literals;
using core::ACC;
using core::CLI;

PriorityPanel::PriorityPanel() : list_(ACC) {
    list_.view().join(CLI, "BY_ID", {"ID_CLI"});
    list_.useForm<PriorityForm>();
    list_.onPrimeInsert([this] { ACC->ID = builtFor; });
    list_.popupText([](bool any) {
        return std::string(any ? "Новая|Изменить|Удалить"_cp : "Новая|~Изменить|~Удалить"_cp);
    });
    // Popup items follow the button numbers: item 2 gives 89 + 2 - 1 = 90, the change button. Any
    // other answer gives 0, no button.
    list_.popupButton([](int item) { return item >= 1 && item <= 3 ? kNew + item - 1 : 0; });
}

void PriorityPanel::layout(rt::Window& w) {
    list_.listBox(kList, "20R(2)|M~No~@n3@160L(2)|M~Поставщик~@s40@40R(2)~% выбытия~@n3@"_cp, 6);
    list_.column(ACC->NO);
    list_.column(CLI->Name);
    list_.column(ACC->PRO);
    list_.sortOrder({.key = "BY_ACC",
                     .filter = "ACC:ID = BRW6::Sort1:Reset:STV:ID",
                     .range = 1,
                     .prime = [this] { ACC->ID = builtFor; },
                     .locator = core::Locator::Step,
                     .locatorComponent = 1});
    list_.insertButton(kNew, "Новая"_cp);
    list_.changeButton(kChange, "Изменить"_cp);
    list_.deleteButton(kDelete, "Удалить"_cp);
    w.button(kRaise, {}, "UP.ICO").tooltip = "Повысить приоритет"_cp;
    w.button(kLower, {}, "DOWN.ICO").tooltip = "Понизить приоритет"_cp;
}

void PriorityPanel::checkGoods() {
    // builtFor starts at 0, so without built_ a goods item with ID 0 would look already built and
    // its list would not be started.
    if (built_ && builtFor == core::STV->ID) return;
    builtFor = core::STV->ID;
    built_ = true;
    list_.restart();
}

void PriorityPanel::enableLevels(rt::Window& w) {
    for (int b : {kRaise, kLower}) w.setEnabled(b, list_.rowCount() > 0);
}

bool PriorityPanel::event(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted || (ev.control != kRaise && ev.control != kLower)) return false;
    changeLevel(ev.control == kRaise ? 1 : 0);
    return true;
}

// The highlighted entry moves a level; the page is rebuilt around it.
void PriorityPanel::changeLevel(rt::Byte direction) {
    if (list_.rowCount() == 0) return;
    // Change_ACC works on the current ACC record, so the highlighted row must be read into the
    // buffer first.
    list_.rereadHighlighted();
    const std::string at = ACC.position();
    core::RequestCode() = 0;
    Change_ACC(direction);
    // The record is fetched again by its saved position because its level, and so its place in the
    // order, may have changed. If that fails, the page stays as it was.
    if (ACC.getAt(at) != 0) return list_.keepPage();
    list_.locateByPosition();
}

}  // namespace refbooks
