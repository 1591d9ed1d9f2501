/*
 * Binds the radio group straight to the calling thread's No_Quelt, so the option taken is already
 * the result and nothing has to be copied on closing. beforeOpen first makes the value one that an
 * option can show, layout builds the group, and onEvent closes the window. The caller reads the
 * choice from No_Quelt, because the response does not tell a choice from an exit.
 */
#include "stock/pickers/warehouse_choice.h"

#include "core/names/procedure_names.h"
#include "core/framework/procedure_codes.h"
#include "core/names/warehouses.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "core/thread_choices.h"
#include "stock/pickers/stock_figures.h"

#include <string>

namespace stock {

using namespace rt::literals;

WarehouseChoice::WarehouseChoice() : Procedure(core::Proc::Select_Warehouse, {}) {
    setWindowKind(rt::WindowKind::Dialog);
    keepNoPosition();
}

bool WarehouseChoice::beforeOpen() {
    // The options stand for 1 and up, so a 0 would match none of them.
    if (core::No_Quelt() == 0) core::No_Quelt() = 1;
    return true;
}

void WarehouseChoice::layout(rt::Window& w) {
    w.setCaption("Выбор склада"_cp);
    w.setSize(220, 110);
    w.radioGroup(kGroup, "Укажите склад"_cp, rt::bind(core::No_Quelt()));
    w.setTooltip(kGroup, "Дефултовый склад"_cp);
    w.into(kGroup);
    for (int n = 1; n <= core::WarehouseCount; ++n) {
        // Warehouse n becomes control 2 + n - 1: warehouse 8 is control 9, just below kChoose at
        // 10.
        rt::Control& r = w.radio(kFirstRadio + n - 1, warehouseName(n), std::to_string(n));
        // Two columns: 1-4 on the left, 5-8 on the right.
        r.row = (n - 1) % 4;
        r.column = n > 4 ? 1 : 0;
    }
    w.into(0);
    w.button(kChoose, "Выбрать"_cp).isDefault = true;
}

void WarehouseChoice::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    if (ev.control == kGroup || ev.control == kChoose) {
        window().update(kGroup);  // the option the arrow keys moved to
        ProcResponse = core::Response::Cancelled;
        window().close();
    }
}

}  // namespace stock
