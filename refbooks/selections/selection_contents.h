#pragma once
// Update:TempT, "Подготовка списка товаров": the goods of one selection. Three lists: the
// goods types, the goods of the highlighted type that have stock, and the selection's lines.
// Goods are added or removed one by one, a whole type at a time, or all at once. The window
// works on the selection that was current when it opened; a selection protected by another
// user is shown without the editing buttons. Runs on a thread of its own.

#include "core/framework/page_list.h"
#include "core/framework/procedure.h"

#include <string>

namespace refbooks {

class SelectionContents : public core::Procedure {
public:
    static constexpr int kNamePrompt = 1, kName = 2, kTypes = 3, kGoods = 4, kLines = 5, kAddGoods = 6,
                         kRemoveGoods = 7, kAddType = 8, kRemoveType = 9, kClear = 10;

    SelectionContents();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void refresh() override;
    void onEvent(const rt::WindowEvent& ev) override;

    void enableButtons();
    void host(core::PageList& list);
    // The selection's line of the goods in the SEL buffer: 0 when found.
    int findLine(rt::Long goods);
    void showLine(rt::Long goods);

    void addGoods();
    void removeGoods();
    void addType();
    void removeType();
    void clearSelection();

    rt::Long selection_ = 0;
    rt::Long goodsType_ = -1;  // the type the goods list was built for
    bool viewOnly_ = false;
    std::string name_;
    core::PageList types_, goods_, lines_;
};

}  // namespace refbooks
