/*
 * Supplies what the sale picker adds to StockPicker: the name tab's filter, the price and stock
 * columns, a help button and a one-item popup. The base class runs the list, the tabs and the
 * recount. On closing, the base first settles what the STV buffer holds, and only then is that
 * buffer copied to ASTV.
 */
#include "stock/pickers/sales_picker.h"

#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/framework/procedure_codes.h"
#include "core/names/procedure_names.h"
#include "core/names/warehouses.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/window.h"
#include "core/thread_choices.h"
#include "stock/pickers/stock_figures.h"

namespace stock {

using namespace rt::literals;
using core::ASTV;
using core::STV;

// QLT_msk holds one bit, so the Band test keeps goods whose No_QLT has the current warehouse's
// bit: for warehouse 3 the mask is 32, which 0xE0 contains and 0x80 does not. Nul_ = 1 lifts the
// stock condition only, never the warehouse one.
SalesPicker::SalesPicker()
    : StockPicker(core::Proc::Select_STV_Out, {&ASTV},
                  "((Band(STV:No_QLT,  QLT_msk) <>  0) and ((STV:Ost[9] <> 0) or (Nul_ = 1)))") {}

void SalesPicker::listColumns() {
    listBox(kList,
            "[170L(2)~Наименование товара~@s40@/70R(2)~Выбранная цена~@n-13.2@70R(2)~Учетная цена~@n-13.2@]"
            "[56R(2)*~Остаток~@n-12.3@/56R(2)*~На складе~@n-12.3@]30L(2)@s6@"
            "[50R(2)~Оптом~@n-11@/50R(2)~На складе~@n-13@]30L(2)@s6@"
            "56R(2)~Общий остаток~@n-12.3@56R(2)~Общий заказ~@n-12.3@"_cp,
            10);
    // The calls follow the order of the fields in the format above, eleven in all; a column added
    // to one must be added at the same place in the other.
    column(STV->Name);
    column([] { return selectedPrice(*STV, static_cast<int>(core::PriceNo())); });
    column(STV->Price_U);
    column([this] { return totalCell(); });
    column([this] { return hereCell(); });
    column(STV->Ed_R);
    column([this] { return packs(); });
    column([this] { return packsHere(); });
    column(STV->Ed_O);
    // The last two columns show the stored sums, so the reservations box does not change them.
    column(STV->Ost[core::AllWarehouses]);
    column(STV->Reserv[core::AllWarehouses]);
}

void SalesPicker::moreButtons() { helpButton(kHelp, "Help"); }

// The popup holds only the choice, greyed outside select mode and in an empty list.
std::string SalesPicker::popupText(bool anyRows) const {
    return anyRows && selectMode() ? std::string("Выбрать"_cp) : std::string("~Выбрать"_cp);
}

int SalesPicker::popupButton(int item) const { return item == 1 && selectMode() ? kSelect : 0; }

void SalesPicker::onReturn() {
    // Must come before the copy below: it restores the caller's record or loads the chosen one,
    // and ASTV has to receive that result.
    StockPicker::onReturn();
    if (!filesOpened()) return;
    if (ProcResponse == core::Response::Completed && (STV->ID == 0 || rt::isBlank(STV->Name.view()))) rt::beep();
    *ASTV = *STV;
}

}  // namespace stock
