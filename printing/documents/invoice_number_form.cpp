/*
 * Edits the invoice number and date directly in the HN buffer through two bound entries, leaving
 * loading and saving to the update form base. The caller must therefore have the right waybill in
 * HN.
 */
#include "printing/documents/invoice_number_form.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "platform/text/cp1251.h"

namespace printing {

using namespace rt::literals;
using core::HN;
namespace Request = core::Request;

InvoiceNumberForm::InvoiceNumberForm() : UpdateForm(core::Proc::Update_NCheck, HN, {&HN}) { keepCaption(); }

void InvoiceNumberForm::layout(rt::Window& w) {
    w.setCaption("Установка номера счет-фактуры"_cp);
    w.setIcon("CLIP07.ICO");
    w.prompt(kNumberPrompt, "Номер счета:"_cp);
    w.entry(kNumber, rt::bind(HN->N_Ch), "@n6").tooltip = "Номер счета"_cp;
    dittoField(kNumber, HN->N_Ch);
    w.prompt(kDatePrompt, "Дата выписки счета:"_cp);
    w.entry(kDate, rt::bind(HN->D_Ch), "@d6").tooltip = "Дата выписки счета"_cp;
    dittoField(kDate, HN->D_Ch);
    okButton(kOk, "OK");
    cancelButton(kCancel, "Отменить"_cp);
}

// Returning false keeps the form from opening, after the user has been told why. Requests other
// than insert and delete pass, so the refusal comes before anything can be typed.
bool InvoiceNumberForm::beforeOpen() {
    if (ProcRequest == Request::Insert) {
        core::StandardMessage(core::Msg::InsertNotAllowed);
        return false;
    }
    if (ProcRequest == Request::Delete) {
        core::StandardMessage(core::Msg::DeleteNotAllowed);
        return false;
    }
    return true;
}

}  // namespace printing
