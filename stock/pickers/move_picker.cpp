/*
 * Adapts the stock picker to move lines by adding the goods type, the form buttons and a change of
 * warehouse. The base class calls the overrides and does the listing, and the filter set in the
 * constructor decides which goods appear.
 */
#include "stock/pickers/move_picker.h"

#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/framework/procedure_codes.h"
#include "core/names/procedure_names.h"
#include "core/names/warehouses.h"
#include "platform/text/cp1251.h"
#include "core/thread_choices.h"
#include "stock/pickers/warehouse_choice.h"

namespace stock {

using namespace rt::literals;
using core::STV;
using core::TTV;

// Goods pass when their mask shares a bit with QLT_msk and their overall stock is not 0, or Nul_
// is 1. A mask of 0x88 with QLT_msk 0x08 gives 0x08, so it passes.
MovePicker::MovePicker()
    : StockPicker(core::Proc::Select_STV_Res, {},
                  "((Band(STV:No_QLT,  QLT_msk) <>  0) and ((STV_Ost_9 <> 0) or (Nul_ = 1)))") {
    useNamedForm(core::Proc::Update_STV);
}

void MovePicker::listColumns() {
    listBox(kList,
            "[170L(2)~Тип товара~@s40@/170L(2)~Наименование товара~@s40@]"
            "[56R(2)*~Остаток~@n-12.3@/56R(2)*~На складе~@n-12.3@]30L(2)@s6@"
            "[50R(2)~Оптом~@n-11@/50R(2)~На складе~@n-13@]30L(2)@s6@"
            "56R(2)~Общий остаток~@n-12.3@56R(2)~Общий заказ~@n-12.3@"_cp,
            10);
    // These calls must keep the order of the format string, where a slash stacks two columns in
    // one group.
    column(TTV->Name);
    column(STV->Name);
    column([this] { return totalCell(); });
    column([this] { return hereCell(); });
    column(STV->Ed_R);
    column([this] { return packs(); });
    column([this] { return packsHere(); });
    column(STV->Ed_O);
    column(STV->Ost[core::AllWarehouses]);
    column(STV->Reserv[core::AllWarehouses]);
}

void MovePicker::moreButtons() {
    insertButton(kInsert, "&Добавить"_cp);
    changeButton(kChange, "&Изменить"_cp);
    deleteButton(kDelete, "&Удалить"_cp);
    button(kWarehouse, "Сменить склад"_cp, [this] { changeWarehouse(); });
}

void MovePicker::setup() {
    StockPicker::setup();
    // The filter text reads the overall stock under this name, so it needs the binding.
    bindLocal("STV_OST_9", STV->Ost[core::AllWarehouses]);
}

void MovePicker::primeInsert() {
    // Order 2 is the type tab; on other tabs new goods get no type here.
    if (currentOrder() == 2) STV->ID_TTV = std::to_string(ID_TTV);
}

void MovePicker::changeWarehouse() {
    rereadHighlighted();
    core::callProcedure<WarehouseChoice>(core::Request::None);
    // The picker must take over the thread's new warehouse before the list is read again, or the
    // rows would still show the old one.
    takeWarehouse();
    reread();
}

}  // namespace stock
