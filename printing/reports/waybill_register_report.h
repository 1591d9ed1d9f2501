#pragma once
// Reestr:Out and Reestr:In, the sales and receipts registers: windows "Составление реестра
// продаж" and "Составление реестра поступлений"; each "Выполнить" lists the waybills of the
// period one line each, with a grand total. Check:MN is the sales register of one manager
// (window "Составление реестра продаж по менеджерам").

#include "core/framework/procedure.h"
#include "platform/report/print_sink.h"
#include "platform/report/report_layout.h"
#include "printing/reports/waybill_register.h"

#include <string>
#include <vector>

namespace printing::reports {

class WaybillRegisterReport : public core::Procedure {
public:
    enum class Kind { Sales, Receipts, ByManager };
    WaybillRegisterReport(Kind kind, rt::PrintSink* sink = nullptr);

    enum Control {
        kPeriod = 1, kStartLabel, kStart, kEndLabel, kEnd, kPartners, kAll, kOne, kPick, kPartner,
        kWarehouseGroup, kWarehouse, kPaid, kPaidAll, kPaidYes, kPaidNo, kPriceGroup, kPrice,
        kPayGroup, kPay, kRun, kCancel,
        kManagerGroup = 21, kManager, kManagerRun, kManagerCancel  // Check:MN
    };

private:
    void layout(rt::Window& w) override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    int firstControl() const override { return kStart; }
    void runRegister();
    rt::ReportLayout reportLayout();
    bool sales() const { return flow_ == Flow::Sales; }

    bool byManager() const { return kind_ == Kind::ByManager; }
    void fillManagers();

    Kind kind_;
    Flow flow_;
    rt::PrintSink* sink_;
    std::vector<std::string> warehouses_, prices_, payNames_, managers_;
    std::string managerText_;
    std::vector<rt::Long> payCodes_;
    std::string warehouseText_, priceText_, payText_;
    rt::Long startDate_ = 0, endDate_ = 0, partnerMode_ = 0, paid_ = 0;

    std::string warehouseName_, priceName_, lineWarehouse_;
    rt::Decimal amount_, total_;
};

}  // namespace printing::reports
