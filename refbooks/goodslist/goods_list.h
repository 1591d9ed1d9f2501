#pragma once
// Browse:STV, the goods reference book ("Справочник товаров"): every goods item by name, or
// the goods of one type, with the total stock and the stock in whole wholesale packs. Always
// a plain list (the main menu starts it): goods are added, changed and deleted through
// Update:STV. Its buttons stay hidden; the user works through the shared toolbar, the keys,
// double click and the right-click popup, and closes it by its frame.
//
// - "По наименованию": STV:BY_NAME with an incremental locator (typed text, Backspace and
//   Space; the entry "Поиск" shows the text and locates when accepted).
// - "По типу товара": the goods whose STV:ID_TTV reads the type chosen in the drop list (none
//   chosen: type 0), read through the key's range, so only the rows shown are read. Goods
//   added there get that type.
// - The goods types are read once, when the window opens.

#include "core/framework/list_template.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "refbooks/goodslist/goods_type_choice.h"

#include <string>

namespace refbooks {

class GoodsList : public core::ListTemplate {
public:
    // Controls, for tests. The buttons stand in the hidden group kButtons.
    static constexpr int kList = 1, kButtons = 2, kSelect = 3, kInsert = 4, kChange = 5, kDelete = 6,
                         kClose = 7, kHelp = 8, kSheet = 9, kNameTab = 10, kLocatorPrompt = 11, kLocator = 12,
                         kTypeTab = 13, kTypePrompt = 14, kTypeList = 15;

    GoodsList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void primeInsert() override;
    std::string popupText(bool anyRows) const override;

    rt::Long TTVID = 0;       // the type chosen in the drop list (bound name TTVID)
    rt::Long builtType_ = 0;  // the type the type view was last built for
    rt::String<40> typeText_;
    GoodsTypeChoice types_;
};

}  // namespace refbooks
