#pragma once
// Print:PriceList, the price list: window "Подготовка прайс-листа" with its parameters; each
// "Начать" prints the retail or wholesale prices of the goods in stock, then the remark file.

#include "core/framework/procedure.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "printing/reports/price_list.h"

#include <string>
#include <vector>

namespace printing::reports {

class PriceListReport : public core::Procedure {
public:
    explicit PriceListReport(rt::PrintSink* sink = nullptr);

    enum Control {
        kKind = 1, kRetail, kWholesale, kPriceLabel, kPrice, kUseSelection, kSelection,
        kWarehouseLabel, kWarehouse, kFileLabel, kFileButton, kFile, kStart, kExit
    };

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    int firstControl() const override { return kRetail; }
    void chooseFile();
    void start();
    rt::ReportLayout reportLayout();

    rt::PrintSink* sink_;
    std::vector<std::string> prices_, warehouses_;
    std::string priceText_, warehouseText_;
    rt::Long kind_ = 0;
    rt::Byte useSelection_ = 0;

    rt::Long madeOn_ = 0;
    std::string kindTitle_, packCaption_, priceName_, warehouseName_, remark_;
    PriceLine line_;
};

}  // namespace printing::reports
