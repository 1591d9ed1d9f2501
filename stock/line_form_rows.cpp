/*
 * Adds shared rows of controls to line forms, with control ids counted from the caller's first id
 * and fields bound to the STV and NData buffers. openStockGroup leaves its group open, so a
 * reservedRows call after it lands inside. reservedRows binds the fields of the caller's
 * ReservedToday, which must therefore outlive the window and is refilled by take when the goods or
 * the warehouse change.
 */
#include "stock/line_form_rows.h"

#include "core/data/records.h"
#include "core/names/warehouses.h"
#include "platform/text/cp1251.h"
#include "platform/window/binding.h"
#include "platform/window/message_box.h"
#include "stock/engine/line_amount.h"
#include "stock/engine/sale_line_posting.h"

namespace stock {

using namespace rt::literals;
using core::STV;

void ReservedToday::take(const core::Goods& g, long warehouse) {
    // The number becomes an array index below, so it must be within 1..8; a client such as 103
    // gives zeros.
    if (!isWarehouse(warehouse)) {
        reserved = 0;
        free = 0;
        return;
    }
    const auto w = static_cast<std::size_t>(warehouse);
    reserved = g.Reserv[w].value();
    // May go below zero: 5 in stock with 8 reserved gives -3, which the picture @n-12.3 can show.
    free = g.Ost[w].value() - g.Reserv[w].value();
}

void goodsNameRow(rt::Window& w, int first) {
    w.prompt(first, "Наименование товара:"_cp);
    w.readOnlyEntry(first + 1, rt::bind(STV->Name), "@s40");
    w.sameRow();
}

void unitBeside(rt::Window& w, int id) {
    w.sameRow();
    w.readOnlyEntry(id, rt::bind(STV->Ed_R), "@s6");
}

void quantityRow(rt::Window& w, int first) {
    w.prompt(first, "Количество:"_cp);
    w.entry(first + 1, rt::bind(core::NData->Kol), "@n-11.3");
}

bool lineMayBePosted(rt::Window& w, int quantity) {
    // Tested before the quantity, so a presented waybill is refused whatever was typed.
    if (core::HN->Is_Pay == 1) {
        rt::message(engine::presentedText());
        return false;
    }
    // Only an exact zero is refused; a negative quantity passes.
    if (core::NData->Kol.value().isZero()) {
        rt::beep();
        w.select(quantity);
        return false;
    }
    return true;
}

void openStockGroup(rt::Window& w, int group, int first, rt::DecimalField<9, 3>& stock) {
    w.group(group, "Справочно"_cp);
    w.into(group);
    w.prompt(first, "Полный остаток"_cp);
    w.readOnlyEntry(first + 1, rt::bind(STV->Ost[core::AllWarehouses]), "@n-12.3");
    unitBeside(w, first + 2);
    w.prompt(first + 3, "Остаток на складе"_cp);
    w.readOnlyEntry(first + 4, rt::bind(stock), "@n-12.3");
}

void reservedRows(rt::Window& w, int first, ReservedToday& today) {
    w.prompt(first, "Заказано на сегодня"_cp);
    w.readOnlyEntry(first + 1, rt::bind(today.reserved), "@n-12.3");
    w.prompt(first + 2, "Свободно на сегодня"_cp);
    w.readOnlyEntry(first + 3, rt::bind(today.free), "@n-12.3");
}

}  // namespace stock
