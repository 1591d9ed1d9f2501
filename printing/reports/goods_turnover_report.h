#pragma once
// Check:Out and Check:In, the sales and the receipts of each goods item over a period:
// windows "Отчет по продажам" and "Отчет по поступлениям"; each "Начать" prints the goods by
// type with their quantity and amount, a total per type and a grand total.

#include "core/framework/procedure.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "printing/reports/goods_turnover.h"

#include <string>
#include <vector>

namespace printing::reports {

class GoodsTurnoverReport : public core::Procedure {
public:
    GoodsTurnoverReport(Flow flow, rt::PrintSink* sink = nullptr);

    // The controls' numbers, which differ between the twins.
    struct Controls {
        int start, end, warehouseLabel, warehouse, kind, all, presented, open, payTypes, useSelection,
            selection, run, exit;
    };
    static const Controls& controlsOf(Flow flow);

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    int firstControl() const override { return c_.start + 1; }
    void choosePayTypes();
    void start();
    rt::ReportLayout reportLayout();
    bool sales() const { return flow_ == Flow::Sales; }

    Flow flow_;
    const Controls& c_;
    rt::PrintSink* sink_;
    std::vector<std::string> warehouses_;
    std::string warehouseText_;
    rt::Long startDate_ = 0, endDate_ = 0, kind_ = 0;
    rt::Byte useSelection_ = 0;
    std::string payTypesText_;

    rt::Long madeOn_ = 0;
    std::string kindText_, warehouseName_;
    GoodsTurnover goods_;
    rt::Decimal groupAmount_, total_;
};

}  // namespace printing::reports
