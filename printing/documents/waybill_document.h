#pragma once
// The generation of one printed waybill or invoice of the waybill in the HN buffer of the
// calling thread, step by step as the document run calls it, without its window:
//
//   WaybillDocument d(Form::Nakl);
//   if (!d.start()) return;            // the buyer could not be read (told)
//   BuiltInRun run(d.layout());
//   run.open(); d.header(run);
//   while (d.line(run) == WaybillDocument::Step::Printed) {}
//   d.closing(run);                    // totals and footer
//
// The form reads what it prints by key: the payment type from the parameter file, which it
// opens itself; the buyer by HN:To_; the goods of each line by ND:ID_Tov. A goods or buyer
// record that cannot be read is told (the error text and the file's name) and ends the
// document; the caller then prints nothing. A sum to pay that does not fit its figures is
// told and ends the document too.

#include "core/data/file_use.h"
#include "printing/builtin_run.h"
#include "printing/documents/document_math.h"
#include "printing/documents/document_values.h"

#include <optional>

namespace printing {

class WaybillDocument {
public:
    explicit WaybillDocument(Form form);

    bool isInvoice() const { return form_ >= Form::Check; }
    bool isFull() const;
    rt::ReportLayout layout();

    // Payment type, buyer, counters and texts; false when the buyer cannot be read (told).
    bool start();
    void header(BuiltInRun& run);
    enum class Step { Printed, End, Failed };
    Step line(BuiltInRun& run);
    // The closing lines and the footer; false when the sum to pay does not fit (told).
    bool closing(BuiltInRun& run);

    DocumentValues& values() { return v_; }
    const VatTotals& totals() const { return totals_; }

private:
    void clearLine();

    Form form_;
    core::FileUse files_;
    DocumentValues v_;
    PageBreaks breaks_;
    VatTotals totals_;
};

}  // namespace printing
