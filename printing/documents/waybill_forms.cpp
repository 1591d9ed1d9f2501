/*
 * Binds a document object to documentRun: the steps are lambdas that print into a BuiltInRun and
 * tell whether to go on. They capture the document, the run and the failure flag by reference, so
 * those locals have to outlive the documentRun call. A failure closes the report from inside a
 * step, and the response code is set last, over whatever the run left there.
 */
#include "printing/documents/waybill_forms.h"

#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "platform/datetime/date.h"
#include "platform/text/cp1251.h"
#include "printing/builtin_run.h"
#include "printing/documents/certificate_document.h"
#include "printing/documents/waybill_document.h"

namespace printing {

using namespace rt::literals;

namespace {

// Check_ is not listed, so it prints without Update_NCheck being called first.
bool asksInvoiceNumber(Form f) { return f == Form::Check || f == Form::CheckSmall || f == Form::CheckSmall_; }

// The invoices without sales tax neither restore nor keep their window's position.
std::string_view positionOf(Form f) {
    switch (f) {
    case Form::Nakl: return core::Proc::Print_Nakl;
    case Form::Nakl_: return core::Proc::Print_Nakl_;
    case Form::NaklSmall: return core::Proc::Print_Nakl_Small;
    case Form::NaklSmall_: return core::Proc::Print_Nakl_Small_;
    case Form::Check_: return core::Proc::Print_Check_;
    default: return {};
    }
}

DocumentSteps stepsFor(Form f) {
    DocumentSteps s;
    s.position = positionOf(f);
    // The comparison relies on the order of the Form enumeration; Check_ is excepted by hand and
    // takes the waybill's texts.
    if (f >= Form::Check && f != Form::Check_) {
        s.caption = "Подготовка счет-фактуры"_cp;
        s.waitingText = "Ждите......."_cp;
    } else {
        s.caption = "Подготовка накладной"_cp;
        s.waitingText = "Ждите....."_cp;
    }
    return s;
}

}  // namespace

void printWaybillForm(Form form) {
    if (asksInvoiceNumber(form)) {
        // Set before the call, which passes no arguments; any answer but Completed leaves before a
        // document is built.
        core::RequestCode() = core::Request::Change;
        core::callNamed(core::Proc::Update_NCheck);
        if (core::ResponseCode() != core::Response::Completed) {
            core::ResponseCode() = core::Response::Cancelled;
            return;
        }
    }
    WaybillDocument doc(form);
    if (doc.start()) {
        BuiltInRun run(doc.layout());
        bool failed = false;
        DocumentSteps s = stepsFor(form);
        s.header = [&] { doc.header(run); };
        s.line = [&] {
            const WaybillDocument::Step step = doc.line(run);
            if (step == WaybillDocument::Step::Failed) {
                failed = true;
                run.report().close();  // the pages made so far are discarded
            }
            // End and Failed both give false, so it is the failed flag that keeps the totals step
            // from printing a closing after a broken line.
            return step == WaybillDocument::Step::Printed;
        };
        s.totals = [&] {
            if (!failed && !doc.closing(run)) run.report().close();
        };
        documentRun(run, s);
    }
    core::ResponseCode() = core::Response::Cancelled;
}

void printCertificates() {
    CertificateDocument doc(rt::today());
    doc.start();
    BuiltInRun run(doc.layout());
    DocumentSteps s;
    s.caption = "Подготовка списка сертификатов"_cp;
    s.position = core::Proc::Print_Sert;
    s.waitingText = "Ждите....."_cp;
    s.header = [&] { doc.header(run); };
    s.line = [&] {
        // Skipped entries are passed over inside one step, since returning false for them would
        // read as the end of the list.
        for (;;) {
            const CertificateDocument::Step step = doc.line(run);
            if (step == CertificateDocument::Step::Skipped) continue;
            if (step == CertificateDocument::Step::Failed) run.report().close();
            return step == CertificateDocument::Step::Printed;
        }
    };
    documentRun(run, s);
    core::ResponseCode() = core::Response::Cancelled;
}

}  // namespace printing
