#pragma once
// Print:STV:Card: the goods card window whose tab print buttons print the built-in report
// "Карточка товара" of the tab's rows ("Все" with the page choice, the others without).

#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "printing/cards/goods_card_window.h"

namespace printing::cards {

class GoodsCardReport : public GoodsCardWindow {
public:
    // sink: where the pages go (nullptr: the printer).
    explicit GoodsCardReport(rt::PrintSink* sink = nullptr);

private:
    void print(GoodsTab tab) override;
    rt::ReportLayout reportLayout();

    rt::PrintSink* sink_;
    // What the bands show.
    GoodsTab tab_ = GoodsTab::All;
    const GoodsCardRow* row_ = nullptr;
    rt::Decimal footerQuantity_, footerValue_;
};

}  // namespace printing::cards
