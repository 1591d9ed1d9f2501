#pragma once
// Update:NCheck, "Установка номера счет-фактуры": the invoice number and date of the waybill
// in the HN buffer, typed by the user. Change only; insert and delete are refused with their
// messages. An unchanged record is not written and still answers 1, so the caller prints.

#include "core/framework/update_form.h"

namespace printing {

class InvoiceNumberForm : public core::UpdateForm {
public:
    static constexpr int kNumberPrompt = 1, kNumber = 2, kDatePrompt = 3, kDate = 4, kOk = 10, kCancel = 11;

    InvoiceNumberForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
};

}  // namespace printing
