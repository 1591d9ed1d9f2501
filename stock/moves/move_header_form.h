#pragma once
// Update:Move:STV, the header of an internal move ("Заголовок внутреннего перемещения"),
// the form of the moves list and of the receipt and sale headers for a move. RequestCode 1
// (the HN buffer cleared by the caller) or 2 opens the form; 3 only asks for confirmation
// and deletes the header through the integrity routine (refused while it has lines).
//
// A new move takes its number from the station's series, the thread's warehouse as its
// sender, the operator as "Отпустил" and payment type 128 (a move). The sender and receiver
// lists are chosen on insert only (the sender is the thread's warehouse from then on); OK
// needs both, and different. The total is an ordinary entry (a value that does not fit is
// refused). The lines tab, for a saved move only, runs Update:Move:STV:Data.

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "stock/waybill_header_form.h"

namespace stock {

void Update_Move_STV();

class MoveHeaderForm : public WaybillHeaderForm {
public:
    // Controls, for tests.
    static constexpr int kDatePrompt = 1, kDate = 2, kTimePrompt = 3, kTime = 4, kSheet = 5, kHeaderTab = 6,
                         kNoPrompt = 7, kNoMark = 8, kNo = 9, kDateNPrompt = 10, kDateN = 11,
                         kSenderPrompt = 12, kSenders = 13, kReceiverPrompt = 14, kReceivers = 15,
                         kFromManPrompt = 16, kFromMan = 17, kToManPrompt = 18, kToMan = 19, kVisaPrompt = 20,
                         kVisa = 21, kSums = 22, kTotalPrompt = 23, kTotal = 24, kDopPrompt = 25, kDop = 26,
                         kLinesTab = 27, kLines = 28, kAdd = 29, kChange = 30, kDelete = 31, kOk = 32, kExit = 33;

    MoveHeaderForm();

private:
    void layout(rt::Window& w) override;
    void primeInsert() override;
    void setup() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    int firstControl() const override;
    void tookStored(const core::WaybillHeader& before) override;

    rt::String<40> sender_{};
    rt::String<40> receiver_{};
    bool totalTooLarge_ = false;  // the typed total did not fit HN:Total
};

}  // namespace stock
