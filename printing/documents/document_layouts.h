#pragma once
// The layouts of the printed waybills, invoices and certificate lists, bound to the form's
// values and to the record buffers of the calling thread (build and run on one thread).
// Bands: band::kParty, kHeadings, kLine, kBreak (ends the page), kFooter.

#include "platform/report/report_layout.h"
#include "printing/documents/document_math.h"
#include "printing/documents/document_values.h"

namespace printing {

// Form::Nakl .. Form::NaklSmall_.
rt::ReportLayout waybillLayout(Form form, DocumentValues& v);
// Form::Check .. Form::CheckSmall_.
rt::ReportLayout invoiceLayout(Form form, DocumentValues& v);
rt::ReportLayout certificateLayout(DocumentValues& v);

namespace full_columns {
// The line bands of the full forms (waybill and invoice share them).
void lines(rt::ReportBand& b, bool salesTax, DocumentValues& v, bool invoiceTaxPicture);
void headings(rt::ReportBand& b, bool salesTax);
}  // namespace full_columns

}  // namespace printing
