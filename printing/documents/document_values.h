#pragma once
// The values a waybill, invoice or certificate form computes and prints beside the record
// buffers it reads (HN, NData, STV, CLI, STP). They live for one run.

#include "platform/numeric/decimal.h"
#include "printing/documents/document_math.h"

#include <string>

namespace printing {

struct DocumentValues {
    std::string continuation;  // "(продолжение)" after the first forced page break
    long lineNo = 0;
    std::string quantity;
    LineAmounts line;
    rt::Decimal grandTotal;
    rt::Decimal totalBefore;  // short waybill with sales tax: the sum before the tax
    std::string sender;
    std::string packageText;
    long packageCount = 0;
    std::string copy;
    std::string amountText;
};

// The band numbers every document layout uses.
namespace band {
inline constexpr int kParty = 1;
inline constexpr int kHeadings = 2;
inline constexpr int kLine = 3;
inline constexpr int kBreak = 4;
inline constexpr int kFooter = 5;
}  // namespace band

}  // namespace printing
