#pragma once
// Print:Cli:Card: the client card window whose print button prints the built-in report
// "Карточка клиента" of the rows shown, with the balances (kind "Все") or the turnover.

#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "printing/cards/client_card_window.h"

namespace printing::cards {

class ClientCardReport : public ClientCardWindow {
public:
    // sink: where the pages go (nullptr: the printer).
    explicit ClientCardReport(rt::PrintSink* sink = nullptr);

private:
    void print() override;
    rt::ReportLayout reportLayout();

    rt::PrintSink* sink_;
    const ClientCardRow* row_ = nullptr;  // the row the detail band prints
};

}  // namespace printing::cards
