/*
 * Turns one cash operation into a printed document. printCashDocument takes the id from AKAS,
 * loads the KAS record and both parties into their buffers, has cashValues work out the words,
 * figures and date parts, and runs the layout built on them. The layout reads those buffers while
 * printing, so they must be filled first.
 */
#include "printing/documents/cash_document.h"

#include "core/amount_in_words.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "platform/datetime/date.h"
#include "printing/builtin_run.h"
#include "printing/documents/document_math.h"
#include "printing/documents/document_messages.h"

namespace printing {

using core::ACLI;
using core::AKAS;
using core::CLI;
using core::KAS;

// The sign is dropped before both conversions, so -500.00 and 500.00 print alike. A date of zero
// or less leaves day, month and year at 0.
std::optional<CashValues> cashValues(const rt::Decimal& many, rt::Long date) {
    const rt::Decimal amount = many.sign() < 0 ? -many : many;
    const std::optional<std::string> figures = cashFigures(amount);
    if (!figures) return std::nullopt;
    CashValues v;
    v.words = core::amountInWords(amount);
    v.figures = *figures;
    if (date > 0) {
        v.day = rt::dayOf(date);
        v.month = rt::monthOf(date);
        v.year = rt::yearOf(date);
    }
    return v;
}

namespace {

// The client of a party, or a blank buffer when the party is none.
template <class F>
void readParty(F& file, rt::Long id) {
    file.clear();
    if (id == 0) return;
    file->ID = id;
    // A failed read would leave the searched ID in the buffer, so it is blanked again.
    if (file.get("BY_ID") != 0) file.clear();
}

}  // namespace

void printCashDocument(CashForm form) {
    core::ResponseCode() = core::Response::Cancelled;
    core::FileUse files{AKAS, CLI, KAS, ACLI};
    const rt::Long id = AKAS->ID;
    KAS.clear();
    KAS->ID = id;
    if (id == 0 || KAS.get("BY_ID") != 0) {
        tellReadFailed(KAS.label());
        return;
    }
    readParty(CLI, KAS->ID_IN);
    readParty(ACLI, KAS->ID_OUT);
    std::optional<CashValues> values = cashValues(KAS->Many, KAS->Date_Kas);
    if (!values) {
        tellAmountTooLarge(KAS->Many);
        return;
    }
    const rt::Decimal many = KAS->Many;
    KAS->Many = many.sign() < 0 ? -many : many;  // the buffer only
    // The layout keeps references into values, which therefore has to outlive run.
    BuiltInRun run(cashLayout(form, *values));
    bool read = false;
    ProcessSteps s;
    s.fileName = KAS.label();
    // Hands out the loaded operation once, then ends, so band 1 prints a single time.
    s.next = [&read] {
        if (read) return Read::End;
        read = true;
        return Read::Record;
    };
    s.print = [&run] { run.printBand(1); };
    processRun(run, s);
    core::ResponseCode() = core::Response::Cancelled;
}

}  // namespace printing
