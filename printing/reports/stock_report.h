#pragma once
// Print:Ost, the stock balance report: window "Отчет по остаткам" with its parameters; each
// "Начать" prints the stock of the goods, by type, at one warehouse or all.

#include "core/framework/procedure.h"
#include "platform/report/print_sink.h"
#include "printing/builtin_run.h"
#include "printing/reports/stock_balance.h"

#include <string>
#include <vector>

namespace printing::reports {

class StockReport : public core::Procedure {
public:
    // sink: where the pages go (nullptr: the printer).
    explicit StockReport(rt::PrintSink* sink = nullptr);

    enum Control {
        kWarehouseLabel = 1, kWarehouse, kPriceLabel, kPrice, kZero, kThird, kValue, kPriceOnly,
        kUseSelection, kSelection, kBlank, kStart, kCancel
    };

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void start();
    rt::ReportLayout reportLayout();

    rt::PrintSink* sink_;
    std::vector<std::string> warehouses_, prices_;
    std::string warehouseText_, priceText_;
    rt::Byte zero_ = 0, useSelection_ = 0, blank_ = 0;
    rt::Long third_ = 0;

    // What the bands show.
    rt::Long madeOn_ = 0;
    std::string warehouseName_, priceName_, columnTitle_;
    StockLine line_;
    rt::Decimal groupAmount_, total_;
};

}  // namespace printing::reports
