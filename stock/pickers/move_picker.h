#pragma once
// Select:STV:Res, the goods picker of the move lines ("Выбор товара"): the stock picker with
// the goods type above the name, "Сменить склад" (Select:Warehouse, then the goods of the new
// warehouse) and the goods form Update:STV for adding, changing and deleting (no right is
// tested). Called on the caller's thread:
//
//   core::RequestCode() = core::Request::Select;
//   core::callNamed(core::Proc::Select_STV_Res);        // STV: the goods picked
//
// "Выбрать" gives ResponseCode 1, any other way out 2. Goods added on the type tab get the
// chosen type. A change of warehouse stays with the thread (No_Quelt).

#include "stock/pickers/stock_picker.h"

namespace stock {

class MovePicker : public StockPicker {
public:
    MovePicker();

private:
    void listColumns() override;
    void moreButtons() override;
    void setup() override;
    void primeInsert() override;
    void changeWarehouse();
};

}  // namespace stock
