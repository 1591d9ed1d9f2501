#pragma once
// Browse:Fac, "Счет-фактуры": the waybills sent from the firm's warehouses seen from the
// invoice side, on a thread of its own from the main menu. Three tabs: today's waybills with
// an invoice number, all with a number by waybill date, and those without one. The invoice
// number is set through Update:NCheck ("Изменить"), the documents printed through
// Print:Menu, the lines opened through Browse:OutData.

#include "core/framework/list_template.h"

namespace printing {

class InvoiceList : public core::ListTemplate {
public:
    static constexpr int kPrint = 1, kList = 2, kSelect = 3, kChange = 4, kData = 5, kClose = 6, kSheet = 7,
                         kTodayTab = 8, kDateTab = 9, kDatePrompt = 10, kDateEntry = 11, kNoInvoiceTab = 12,
                         kNoInvoicePrompt = 13, kNoInvoiceEntry = 14;

    InvoiceList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onListEvent() override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;

    void printWaybill();
    void waybillData();

    rt::Long noInvoiceDate_ = 0;  // the locator of the tab without invoices keeps what was typed
};

}  // namespace printing
