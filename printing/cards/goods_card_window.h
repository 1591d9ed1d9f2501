#pragma once
// The goods card window "Карточка товара": the period and the goods item on the first page;
// "Выполнить" computes the card once (goods_card_gathering.h), a step at each timer event, so
// that the other windows stay usable and the progress bar moves; meanwhile the buttons of the
// results do nothing, and closing the window ends the computation with its hold. The second
// page shows the four tabs with their totals, opens each row's source and the goods form, and
// computes again after a waybill was changed from a row. What a tab's print button
// does is the particular of Print:STV:Card (the built-in report) and Make:STV:Card.

#include "printing/cards/card_window.h"
#include "platform/queue/queue.h"
#include "printing/cards/goods_card.h"
#include "printing/cards/goods_card_gathering.h"

#include <optional>
#include <string>
#include <vector>

namespace printing::cards {

class GoodsCardWindow : public CardWindow {
public:
    enum Control {
        kStartLabel = 1, kStart, kEndLabel, kEnd, kGoodsLabel, kPick, kGoodsName, kSheet,
        kTab1, kWarning1, kWarning2, kProgress, kStatus, kRun, kCancel,
        kTab2, kUnit, kGoodsForm, kTabs,
        kTabAll = 30  // a tab's controls: tab(n) + kList, kDetails, kPrint, kTotal...
    };
    enum TabControl { kList = 1, kDetails, kPrint, kLabel1, kTotal1, kLabel2, kTotal2, kLabel3 };
    static int tab(GoodsTab t) { return kTabAll + 10 * (static_cast<int>(t) - 1); }

protected:
    GoodsCardWindow(std::string name, std::vector<core::RecordFile> extraFiles = {});

    // A tab's print button.
    virtual void print(GoodsTab tab) = 0;
    // At the start of every computation, with the goods record read.
    virtual void computing() {}

    const GoodsCard& card() const { return *card_; }
    // The card is computed and shown: its tabs may be printed and their rows opened.
    bool ready() const { return stage_ == 4; }

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onReturn() override;

    void pickGoods();
    void start();
    void compute();
    void computeStep();
    void openRow(GoodsTab tab);
    void openGoods();
    void readGoodsBack();

    int stage_ = 0;  // 0 idle, 1 to compute, 2 computing, 4 ready
    rt::Long goodsId_ = 0;
    std::string status_;
    std::optional<GoodsCard> card_;
    std::optional<GoodsCardGathering> gathering_;  // under way: refers to card_
    rt::Queue<GoodsCardRow> shown_[4];
    GoodsCardTotals totals_;
};

}  // namespace printing::cards
