/*
 * Binds procedure names to the code that prints or opens the documents, so that callers such as
 * the invoice list and the print menu need just the name. It must run before those names are
 * called.
 */
#include "printing/documents/register_documents.h"

#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/framework/procedure.h"
#include "core/framework/procedure_codes.h"
#include "printing/documents/cash_document.h"
#include "printing/documents/invoice_list.h"
#include "printing/documents/invoice_number_form.h"
#include "printing/documents/print_menu.h"
#include "printing/documents/waybill_forms.h"

namespace printing {

void registerDocuments() {
    using namespace core::Proc;
    core::setNamedProcedure(Print_Menu, [] { printMenu(); });
    // The request is read inside the lambda, at the time of the call; read at registration it
    // would be frozen at whatever value it had then.
    core::setNamedProcedure(Browse_Fac, [] { core::callProcedure<InvoiceList>(core::RequestCode()); });
    core::setNamedProcedure(Update_NCheck, [] { core::callProcedure<InvoiceNumberForm>(core::RequestCode()); });
    const struct {
        const char* name;
        Form form;
    } forms[] = {{Print_Nakl, Form::Nakl},           {Print_Nakl_, Form::Nakl_},
                 {Print_Nakl_Small, Form::NaklSmall}, {Print_Nakl_Small_, Form::NaklSmall_},
                 {Print_Check, Form::Check},         {Print_Check_, Form::Check_},
                 {Print_Check_Small, Form::CheckSmall}, {Print_Check_Small_, Form::CheckSmall_}};
    // The form is captured by value because the local table is gone when the procedure runs.
    // Print_Check_, for example, keeps Form::Check_.
    for (const auto& f : forms) core::setNamedProcedure(f.name, [form = f.form] { printWaybillForm(form); });
    core::setNamedProcedure(Print_Sert, [] { printCertificates(); });
    core::setNamedProcedure(Print_Kas_PayOrder, [] { printCashDocument(CashForm::PayOrder); });
    core::setNamedProcedure(Print_Kas_PayDemand, [] { printCashDocument(CashForm::PayDemand); });
    core::setNamedProcedure(Print_Kas_InOrder, [] { printCashDocument(CashForm::InOrder); });
    core::setNamedProcedure(Print_Kas_OutOrder, [] { printCashDocument(CashForm::OutOrder); });
}

}  // namespace printing
