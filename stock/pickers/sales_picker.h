#pragma once
// Select:STV:Out, the goods picker of the sale lines ("Выбор товара"): the stock picker with
// the price of the thread's price column (PriceNo) and the accounting price. Called on the
// caller's thread with the name to open at in STV:Name:
//
//   STV->Name = ASTV->Name;
//   core::RequestCode() = core::Request::Select;
//   core::callNamed(core::Proc::Select_STV_Out);        // STV and ASTV: the goods picked
//
// "Выбрать" (button, double click, popup, toolbar 2003) gives ResponseCode 1; any other way
// out 2. Either way the STV buffer is copied into ASTV on closing. No goods are added, changed
// or deleted here; outside select mode it only browses.

#include "stock/pickers/stock_picker.h"

namespace stock {

class SalesPicker : public StockPicker {
public:
    SalesPicker();

private:
    void listColumns() override;
    void moreButtons() override;
    void onReturn() override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;
};

}  // namespace stock
