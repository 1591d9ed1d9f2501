#pragma once
// Select:STV, the goods picker ("Выбор товара"): every goods item by name, or the goods of
// one type, with the total stock, the stock in packs and a price column whose kind the user
// chooses (remembered per user, see price_kinds.h). Called on the caller's thread:
//
//   STV->Name = "Кл"_cp;                       // select mode opens at the first name not before it
//   core::RequestCode() = core::Request::Select;
//   core::callNamed(core::Proc::Select_STV);
//   if (core::ResponseCode() == core::Response::Completed) use(*STV);
//
// In select mode the select button (the default button), a double click, the popup and
// toolbar button 2003 leave the highlighted goods in the STV buffer and ResponseCode 1. Any
// other way out answers 2 and leaves the STV buffer as the caller had it. Outside select mode a double click does nothing. Goods are added,
// changed and deleted through Update:STV.

#include "core/framework/list_template.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "core/data/records/goods.h"
#include "refbooks/goodslist/goods_type_choice.h"

#include <string>

namespace refbooks {

class GoodsPicker : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kSheet = 6, kNameTab = 7,
                         kLocatorPrompt = 8, kLocator = 9, kTypeTab = 10, kTypePrompt = 11, kTypeList = 12,
                         kPriceList = 13, kClose = 14, kHelp = 15;

    GoodsPicker();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void primeInsert() override;
    bool listKey(int key) override;
    void onReturn() override;

    rt::Decimal price();

    core::Goods caller_;        // the STV buffer as the caller left it
    int kind_ = 1;              // price kind 1..8
    rt::Long ID_TTV = 0;        // the type chosen in the drop list (bound name ID_TTV)
    rt::DecimalField<13, 2> ShowPrice;  // the price of the current row (bound name ShowPrice)
    rt::String<40> typeText_;
    std::string priceText_;
    GoodsTypeChoice types_;
};

}  // namespace refbooks
