#pragma once
// The printed forms of one cash operation: the payment order, the payment demand-order and
// the cash receipt and expense orders.
//
// The form reads what it prints by key: the operation by the id the cash list left in AKAS,
// the receiving party's client (CLI) by KAS:ID_IN and the paying party's (ACLI) by
// KAS:ID_OUT, each blank when the party is no client. The amount prints as its absolute value
// in words and in figures; an amount too large for its figures is told and nothing prints.

#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"
#include "platform/report/report_layout.h"

#include <optional>
#include <string>

namespace printing {

enum class CashForm { PayOrder, PayDemand, InOrder, OutOrder };

struct CashValues {
    std::string words;    // amount in words
    std::string figures;  // amount in figures
    long day = 0, month = 0, year = 0;
};

// The values of an operation of amount `many` on `date`; nullopt when the figures do not fit.
std::optional<CashValues> cashValues(const rt::Decimal& many, rt::Long date);

// One band (1) holding the whole document, bound to the values and the KAS, CLI and ACLI
// buffers of the calling thread.
rt::ReportLayout cashLayout(CashForm form, CashValues& v);

// The procedure: reads the operation and its parties, runs the document with page choice.
void printCashDocument(CashForm form);

}  // namespace printing
