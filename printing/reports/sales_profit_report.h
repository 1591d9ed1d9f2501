#pragma once
// Check:Prib, sales by profit: window "Отчет продаж по прибыли" with its two pages of
// parameters and the buyers to mark; "Выполнить" prints the sales to the marked buyers with
// their estimated profit, and the procedure ends.

#include "core/framework/procedure.h"
#include "platform/queue/queue.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "printing/reports/sales_profit.h"

#include <string>
#include <vector>

namespace printing::reports {

class SalesProfitReport : public core::Procedure {
public:
    explicit SalesProfitReport(rt::PrintSink* sink = nullptr);

    enum Control {
        kSheet = 1, kPage1, kPeriod, kStartLabel, kEnd, kStart, kEndLabel, kWarehouseGroup, kWarehouse,
        kPaid, kPaidAll, kPaidYes, kPaidNo, kPurchaseGroup, kPurchase, kSaleGroup, kSale, kPayGroup, kPay,
        kNext, kPage2, kSearchLabel, kSearch, kMarkAll, kUnmarkAll, kClients, kRun, kCancel, kBack,
        kPrintSelection
    };

    struct Buyer {
        std::string name;
        rt::Long id = 0;
        rt::Byte mark = 0;
    };

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    int firstControl() const override { return kEnd; }
    void search();
    void markAll(rt::Byte mark);
    void runReport();
    rt::ReportLayout reportLayout();

    rt::PrintSink* sink_;
    std::vector<std::string> warehouses_, purchases_, sales_, payNames_;
    std::vector<rt::Long> payCodes_;
    std::string warehouseText_, purchaseText_, saleText_, payText_, searchText_;
    rt::Long startDate_ = 0, endDate_ = 0, paid_ = 0;
    rt::Byte printSelection_ = 0;
    rt::Queue<Buyer> buyers_;

    std::string warehouseName_, purchaseName_, saleName_, lineWarehouse_, buyerName_;
    Profit profit_;
    rt::Decimal total_;
};

}  // namespace printing::reports
