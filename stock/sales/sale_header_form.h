#pragma once
// Update:HN:Out, the header of a sales waybill ("Заголовок продажи"), called by the sales list
// with RequestCode 1, 2 or 3 (for 2 and 3 the waybill in the HN buffer). Three tabs: the
// header, the payment ("Оплаты ") and the lines ("Данные накладной", for a saved waybill
// only, through Update:OutData on the waybill's warehouse).
//
// A new waybill takes its number from the station's series, the thread's warehouse (Alt+1 ..
// Alt+8 choose another), today's dates, the operator's last payment type and sales-tax
// choice, and the buyer named by To_Default. OK needs the sales right, a chosen buyer and a
// payment type (a due date for type 32); it applies the sales-tax choice first (the lines
// repriced with the header total in one transaction). "Предъявить к оплате" (change only,
// not presented yet) posts the stored total to the buyer under his limits; "В кассу" calls
// Update:KAS with the amount and marks an open waybill paid at the cash desk.
//
// Update_HN_Out() is the entry of the procedure table: a move goes to Update:Move:STV, a
// waybill not sent from a warehouse (a receipt) is refused, and after a new waybill was
// saved "Открыть накладную?" may open its lines (Browse:OutData).

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "stock/header_choices.h"
#include "stock/party_header_form.h"

namespace stock {

void Update_HN_Out();

class SaleHeaderForm : public PartyHeaderForm {
public:
    // Controls, for tests.
    static constexpr int kDatePrompt = 1, kDate = 2, kTimePrompt = 3, kTime = 4, kSheet = 5, kHeaderTab = 6,
                         kNoPrompt = 7, kNo = 8, kDateNPrompt = 9, kDateN = 10, kWarehousePrompt = 11,
                         kWarehouse = 12, kBuyerPrompt = 13, kBuyers = 14, kLookUp = 15, kFromManPrompt = 16,
                         kFromMan = 17, kToManPrompt = 18, kToMan = 19, kVisaPrompt = 20, kVisa = 21,
                         kDovNoPrompt = 22, kDovNo = 23, kDovDatePrompt = 24, kDovDate = 25, kSums = 26,
                         kTotalPrompt = 27, kTotal = 28, kPresent = 29, kDopPrompt = 30, kDop = 31,
                         kPayTab = 32, kPayTypePrompt = 33, kPayTypes = 34, kPayDatePrompt = 35,
                         kDaysPrompt = 36, kDays = 37, kDueDatePrompt = 38, kDueDate = 39, kChNoPrompt = 40,
                         kChNo = 41, kChDatePrompt = 42, kChDate = 43, kTax = 44, kOperatorPrompt = 45,
                         kOperator = 46, kLinesTab = 47, kLines = 48, kAdd = 49, kChange = 50, kDelete = 51,
                         kOk = 52, kExit = 53, kCash = 54, kHelp = 55;

    SaleHeaderForm();

private:
    void layout(rt::Window& w) override;
    void primeInsert() override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    int helpButton() const override { return kHelp; }
    std::vector<int> postingControls() const override { return {kOk, kBuyers, kLookUp, kPresent, kTax}; }

    void layoutHeaderTab(rt::Window& w);
    void layoutPayTab(rt::Window& w);
    void chooseWarehouse(rt::Long n) override;
    void showWarehouse();
    // The sales-tax choice applied: kept per operator; on a saved waybill the lines repriced.
    void applyTax();
    void present();
    void toCashDesk() override;

    rt::String<100> warehouse_{};
    rt::String<40> buyer_{};    // the buyer list's text
    PartyChoice buyers_;
};

}  // namespace stock
