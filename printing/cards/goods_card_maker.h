#pragma once
// Make:STV:Card: the goods card window serving the custom reports of the type "Карточка
// товара". A tab's print button writes the tab's rows into the window's own temporary file _S
// and calls TVK:STV:Make, which prints the chosen report over them.

#include "platform/text/fixed_string.h"
#include "printing/cards/goods_card_window.h"
#include "printing/cards/temp_card_file.h"

namespace printing::cards {

// Bound for report expressions by TVK:STV:Make: the selection kind of the tab printed last
// and the name of the card's goods item.
extern rt::String<40> Vib;
extern rt::String<40> STV_Name;

class GoodsCardMaker : public GoodsCardWindow {
public:
    GoodsCardMaker();
    const TempCardFile& file() const { return file_; }

private:
    bool beforeOpen() override;
    void computing() override;
    void print(GoodsTab tab) override;

    TempCardFile file_;
};

// The entry of Make:STV:Card: in report design mode TVK:STV:Make at once, else the window.
void makeGoodsCard();

}  // namespace printing::cards
