#pragma once
// Check:Kassa:Day, the cash report: window "Кассовые операции"; each "Начать" prints the
// cash operations of the period with their counterpart and the turnover.

#include "core/framework/procedure.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "printing/reports/cash_report.h"

#include <string>

namespace printing::reports {

class CashReportWindow : public core::Procedure {
public:
    explicit CashReportWindow(rt::PrintSink* sink = nullptr);

    enum Control {
        kStartLabel = 1, kStart, kEndLabel, kEnd, kKind, kAll, kPosted, kOpen, kMoney, kCash, kNonCash,
        kRun, kCancel
    };

private:
    void layout(rt::Window& w) override;
    int firstControl() const override { return kStart; }
    void start();
    rt::ReportLayout reportLayout();

    rt::PrintSink* sink_;
    rt::Long startDate_ = 0, endDate_ = 0, cash_ = 0, nonCash_ = 0;
    rt::Byte kind_ = 0;

    std::string kindText_, name_;
    rt::Long madeOn_ = 0;
    rt::Decimal turnover_;
};

}  // namespace printing::reports
