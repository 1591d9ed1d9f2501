#pragma once
// The rows that the sale and move line forms share: the goods with its picker and the
// quantity, and the "Справочно" group of the goods' stock with what is reserved for today.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal_field.h"
#include "platform/window/window.h"

namespace stock {

// What is reserved for today at a warehouse and the free rest.
struct ReservedToday {
    rt::DecimalField<9, 3> reserved;  // STV:Reserv[W]
    rt::DecimalField<10, 3> free;     // STV:Ost[W] - STV:Reserv[W]
    // Zero outside warehouses 1..8.
    void take(const core::Goods& g, long warehouse);
};

// "Наименование товара:" and the goods' name (ids first, +1), the row left open for the
// picker's button.
void goodsNameRow(rt::Window& w, int first);

// The goods' unit beside the control before it.
void unitBeside(rt::Window& w, int id);

// "Количество:" and the line's quantity (ids first, +1).
void quantityRow(rt::Window& w, int first);

// The checks before a sale or receipt line is posted: a waybill presented for payment is
// told, a zero quantity beeps and gets the focus; false when one refuses.
bool lineMayBePosted(rt::Window& w, int quantity);

// Opens the group and adds the total stock with its unit (ids first, +1, +2) and the prompt
// and figure of the stock at the warehouse (+3, +4); the group stays open.
void openStockGroup(rt::Window& w, int group, int first, rt::DecimalField<9, 3>& stock);

// "Заказано на сегодня" (first, +1) and "Свободно на сегодня" (+2, +3).
void reservedRows(rt::Window& w, int first, ReservedToday& today);

}  // namespace stock
