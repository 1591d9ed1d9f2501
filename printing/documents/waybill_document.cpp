/*
 * Supplies the data of one waybill or invoice to a report run. start reads the header's related
 * records and positions NData, line loads and prints one goods row at a time, and closing prints
 * the invoice totals and the footer. HN must already hold the document. Bands take their values
 * from the record buffers and v_, so these have to be filled before a band is printed, and the
 * running totals build up from line to line.
 */
#include "printing/documents/waybill_document.h"

#include "core/amount_in_words.h"
#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "printing/documents/copy_mark.h"
#include "printing/documents/document_layouts.h"
#include "printing/documents/document_line.h"
#include "printing/documents/document_messages.h"

namespace printing {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
using rt::Decimal;

namespace {

// The page quotas depend on the form. Among the forms with a trailing underscore, just Check_ has
// its own; the others share those of their plain partner.
Quotas quotasOf(Form f) {
    switch (f) {
    case Form::Nakl:
    case Form::Nakl_: return kFullWaybill;
    case Form::NaklSmall:
    case Form::NaklSmall_: return kShortWaybill;
    case Form::Check: return kFullInvoice;
    case Form::Check_: return kFullInvoiceTax;
    case Form::CheckSmall:
    case Form::CheckSmall_: return kShortInvoice;
    }
    return kFullWaybill;
}

bool isShortWaybill(Form f) { return f == Form::NaklSmall || f == Form::NaklSmall_; }

// Numbers outside 1 to 9 give an empty name, which also keeps the index inside the array.
std::string warehouseName(rt::Long n) {
    return n >= 1 && n <= 9 ? core::Qlt_Name[static_cast<std::size_t>(n)].clip() : std::string();
}

}  // namespace

WaybillDocument::WaybillDocument(Form form)
    : form_(form), files_{CLI, HN, NData, STV, STP}, breaks_(quotasOf(form)) {}

bool WaybillDocument::isFull() const {
    return form_ == Form::Nakl || form_ == Form::Nakl_ || form_ == Form::Check || form_ == Form::Check_;
}

rt::ReportLayout WaybillDocument::layout() {
    return isInvoice() ? invoiceLayout(form_, v_) : waybillLayout(form_, v_);
}

// Returns false, after a message, when the client can't be read. A missing payment type is not an
// error: the STP buffer is cleared and the document goes on.
bool WaybillDocument::start() {
    if (!isInvoice()) {
        STP.clear();
        STP->ID = HN->Pay_Type;
        if (STP.get("BY_ID") != 0) STP.clear();
    }
    NData.clear();
    NData->ID_HN = HN->ID;
    // With ID_HN filled in, this positions the file at the document's first goods line, from where
    // line() reads on.
    NData.setOrderAt("BY_HN");
    // The plain waybills print a warehouse by its name; every other form reads a client.
    if ((form_ == Form::Nakl || form_ == Form::NaklSmall) && HN->To_ < 10) {
        CLI.clear();
        // No client record is read here; the name is put into the buffer so that the same band
        // serves both cases. A number such as 0 prints an empty name.
        CLI->Name = warehouseName(HN->To_);
    } else {
        CLI.clear();
        CLI->ID = HN->To_;
        if (CLI.get("BY_ID") != 0) {
            tellReadFailed(CLI.label());
            return false;
        }
    }
    // A fresh set of values keeps the totals of v_ from carrying over; the line number counts from
    // 1.
    v_ = DocumentValues{};
    v_.lineNo = 1;
    if (isShortWaybill(form_)) {
        std::string sender = core::FirmName.clip() + " " + warehouseName(HN->From);
        // Firm and warehouse together are cut to 60 bytes, which is 60 characters in this
        // single-byte code page.
        if (sender.size() > 60) sender.resize(60);
        v_.sender = sender;
    }
    v_.copy = form_ == Form::CheckSmall_ ? std::string() : copyText();
    return true;
}

void WaybillDocument::header(BuiltInRun& run) {
    run.printBand(band::kParty);
    run.printBand(band::kHeadings);
}

// The key keeps a document's lines together, so the first one with another ID_HN ends the run
// normally. Goods that can't be read answer Failed, which lets the caller tell a broken document
// from a finished one.
WaybillDocument::Step WaybillDocument::line(BuiltInRun& run) {
    if (NData.next() != 0 || NData->ID_HN != HN->ID) return Step::End;
    STV.clear();
    STV->ID = NData->ID_Tov;
    if (STV.get("BY_ID") != 0) {
        tellReadFailed(STV.label());
        return Step::Failed;
    }
    // The three forms named here get the wide quantity text, the other five the narrow one.
    const bool narrow = !(form_ == Form::Nakl || form_ == Form::NaklSmall || form_ == Form::Check);
    v_.quantity = quantityText(NData->Kol, narrow);
    v_.line = lineAmounts(form_, NData->Kol, NData->Price, NData->Price_, Decimal(STV->NDS), STV->NNal);
    v_.grandTotal += v_.line.lineTotal;
    if (form_ == Form::NaklSmall_) v_.totalBefore += v_.line.lineSum;
    if (isInvoice()) totals_.add(v_.line, Decimal(STV->NDS));
    // The short waybills also show packages and add up their count for the whole document.
    if (isShortWaybill(form_)) {
        const Packages p = packages(NData->Kol, STV->Kol_O, STV->Ed_O.view(), STV->Ed_R.view());
        v_.packageText = p.text;
        v_.packageCount += p.count;
    }
    printDocumentLine(run, breaks_, v_);
    return Step::Printed;
}

// The total rows reuse the line band, so anything left from the last goods row would print beside
// them. The running totals in v_ are kept, as closing still needs them.
void WaybillDocument::clearLine() {
    NData.clear();
    STV.clear();
    v_.quantity.clear();
    v_.line = LineAmounts{};
    v_.packageText.clear();
    v_.lineNo = 0;
}

bool WaybillDocument::closing(BuiltInRun& run) {
    clearLine();
    if (isInvoice()) {
        const bool shortForm = !isFull();
        // Each total row is written into the fields of a goods line and printed with the same
        // band. The amounts are reset every time, so a row without tax leaves the sales tax and
        // the line total at zero instead of repeating those of the row before. Just the first row
        // of the short invoices asks for them.
        const auto totalLine = [&](std::string_view name, rt::Byte nds, const VatTotals::Sums& s, bool tax) {
            STV->Name = name;
            STV->NDS = nds;
            v_.line = LineAmounts{};
            v_.line.sumNoVat = s.sumNoVat;
            v_.line.vat = s.vat;
            v_.line.lineSum = s.lineSum;
            if (tax) {
                v_.line.salesTax = totals_.salesTax;
                v_.line.lineTotal = totals_.lineTotal;
            }
            run.printBand(band::kLine);
        };
        totalLine("Итого"_cp, 0, totals_.all, shortForm);
        totalLine(shortForm ? "в том числе с НДС 10 %"_cp : "в том числе с НДС 10%"_cp, 10, totals_.at10, false);
        totalLine(shortForm ? "в том числе с НДС 20 %"_cp : "в том числе с НДС 20%"_cp, 20, totals_.at20, false);
    }
    const std::string words = core::amountInWords(v_.grandTotal);
    // CheckSmall_ is not in this list, so unlike CheckSmall it prints figures before the words.
    const bool wordsOnly = isShortWaybill(form_) || form_ == Form::CheckSmall;
    if (wordsOnly) {
        v_.amountText = words;
    } else {
        const std::optional<std::string> figures = roublesInFigures(v_.grandTotal);
        // The sum may be too large to be written in figures. The user is then told and false is
        // returned before the footer is printed.
        if (!figures) {
            tellAmountTooLarge(v_.grandTotal);
            return false;
        }
        v_.amountText = *figures + " " + words;
    }
    run.printBand(band::kFooter);
    return true;
}

}  // namespace printing
