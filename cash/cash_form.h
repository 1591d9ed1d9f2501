#pragma once
// Update:KAS, one cash operation inserted, changed or deleted (RequestCode 1, 2, 3; for change
// and delete the operation read into the KAS buffer). Four tabs, one a kind: "Приход
// наличными" (receipt order), "Приход безналичными", "Расход наличными" (expense order),
// "Расход безналичными" (payment order). The form shows the amount without sign; the tab gives
// it its sign and KAS:Nal when OK is pressed, the firm's side becomes this station (ConsoleNo)
// and the operator (Usr), and a blank document number is drawn from the kind's counter
// (document_numbers.h; none for a non-cash income).
//
// For insert the buffer is kept as the caller primed it (the cash list's party, the waybill
// headers' "В кассу": amount, party, KAS:Prov 2), with a new identifier, today's dates, the
// time and the account last chosen by the user ([<Usr>] КАСС_ОП). Change and delete open on
// the operation's own tab only; a posted operation or one made from a sale (KAS:Prov not 0)
// can be looked at, not saved. OK only with right 4.
//
// The save runs through the cash engine (operation_writes.h): the operation and the running
// totals change in one transaction. The form never posts.

#include "core/data/records/cash_operations.h"
#include "core/framework/update_form.h"
#include "core/params/payment_types.h"
#include "platform/numeric/decimal.h"

#include <string>
#include <vector>

namespace cash {

class CashForm : public core::UpdateForm {
public:
    // Controls, for tests. The party entries and pickers: tabs 1 and 2 the payer, 3 and 4 the
    // receiver.
    static constexpr int kDateKas = 2, kNoKas = 4, kAccount = 6, kMany = 8, kNds = 10, kVat20 = 11, kVat10 = 12,
                         kClientName = 13, kPlat = 15, kDate = 17, kTime = 19, kSheet = 20, kTabCashIn = 21,
                         kPayer1 = 24, kPick1 = 25, kFamilyOut1 = 27, kOperator1 = 29, kTabBankIn = 30,
                         kPayer2 = 33, kPick2 = 34, kDatePol2 = 36, kVidOp2 = 38, kVidPlateg2 = 40, kNaznPl2 = 42,
                         kKod2 = 44, kOch2 = 46, kRez2 = 48, kOperator2 = 50, kTabCashOut = 51, kReceiver3 = 54,
                         kPick3 = 55, kFamilyIn3 = 57, kOperator3 = 59, kTabBankOut = 60, kReceiver4 = 63,
                         kPick4 = 64, kDatePol4 = 66, kVidOp4 = 68, kVidPlateg4 = 70, kNaznPl4 = 72, kKod4 = 74,
                         kOch4 = 76, kRez4 = 78, kOperator4 = 80, kOk = 81, kCancel = 82;

    CashForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void primeInsert() override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    void save() override;

    void FillAccountList();
    int kind() const;  // the tab shown, 1..4
    bool payerSide() const { return kind() <= 2; }
    rt::Long& party() const;
    void showParty();
    void pickParty();
    void partyTyped(int control);
    void vat(const char* factor, std::string_view percent);
    void accountChosen();
    bool confirmLeave();
    void cancel();
    void showStored(const core::CashOperation& stored);

    core::CashOperation original_{};  // as the form opened: what the save checks against
    rt::Decimal amountAtOpening_{0};
    std::vector<core::PaymentType> accounts_;
    std::string accountText_;
    bool leaving_ = false;
};

}  // namespace cash
