#pragma once
// Update:HN, the header of a supplier receipt ("Заголовок поступления"), called by the
// receipts list with RequestCode 1, 2 or 3 (for 2 and 3 the receipt in the HN buffer).
// Three tabs: the header, the payment ("Оплаты") and the lines ("Данные накладной", for a
// saved receipt only, through Update:InData).
//
// A new receipt takes its number from the station's series, the thread's warehouse as its
// receiver (Alt+1 .. Alt+8 choose another), today's dates, the operator as "Через кого",
// the operator's last payment type and sales-tax choice, and the supplier named by
// From_Default (else the one the caller primed, else the first client). OK needs the
// receipts right, a chosen supplier and a payment type (a due date for type 32); it applies
// the sales-tax choice first (the lines repriced with the header total in one transaction).
// "Предъявлено к оплате" posts the stored total to the supplier's debit; "В кассу" calls
// Update:KAS with the amount to pay out.
//
// Update_HN() is the entry of the procedure table: a move goes to Update:Move:STV, a
// waybill that is no receipt (a sale) is refused, and after a new receipt was saved
// "Открыть накладную?" may open its lines (Browse:InData).

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "stock/header_choices.h"
#include "stock/party_header_form.h"

namespace stock {

void Update_HN();

class ReceiptHeaderForm : public PartyHeaderForm {
public:
    // Controls, for tests.
    static constexpr int kDatePrompt = 1, kDate = 2, kTimePrompt = 3, kTime = 4, kSheet = 5, kHeaderTab = 6,
                         kNoPrompt = 7, kNo = 8, kDateNPrompt = 9, kDateN = 10, kDateNTo = 11,
                         kSupplierPrompt = 12, kPick = 13, kSuppliers = 14, kReceiverPrompt = 15, kReceiver = 16,
                         kMore = 17, kFromManPrompt = 18, kFromMan = 19, kVisaPrompt = 20, kVisa = 21,
                         kToManPrompt = 22, kToMan = 23, kSupply = 24, kSums = 25, kTotalPrompt = 26, kTotal = 27,
                         kPresent = 28, kDopPrompt = 29, kDop = 30, kPayTab = 31, kPayTypePrompt = 32,
                         kPayTypes = 33, kPayDatePrompt = 34, kDaysPrompt = 35, kDays = 36, kDueDatePrompt = 37,
                         kDueDate = 38, kChNoPrompt = 39, kChNo = 40, kChDatePrompt = 41, kChDate = 42, kTax = 43,
                         kOperatorPrompt = 44, kOperator = 45, kLinesTab = 46, kLines = 47, kAdd = 48,
                         kChange = 49, kDelete = 50, kOk = 51, kExit = 52, kCash = 53, kHelp = 54;

    ReceiptHeaderForm();

private:
    void layout(rt::Window& w) override;
    void primeInsert() override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    int helpButton() const override { return kHelp; }
    std::vector<int> postingControls() const override { return {kOk, kPresent, kSuppliers, kPick}; }

    void layoutHeaderTab(rt::Window& w);
    void layoutPayTab(rt::Window& w);
    void chooseWarehouse(rt::Long n) override;
    void showReceiver();
    // The sales-tax choice applied: kept per operator; on a saved receipt the lines repriced.
    void applyTax();
    void present();
    void toCashDesk() override;

    rt::String<200> supplier_{};  // the supplier list's text
    rt::String<200> receiver_{};
    PartyChoice suppliers_;
};

}  // namespace stock
