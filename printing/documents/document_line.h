#pragma once
// A document's line band and the page break after the last line a page takes.

#include "platform/text/cp1251.h"
#include "printing/builtin_run.h"
#include "printing/documents/document_math.h"
#include "printing/documents/document_values.h"

namespace printing {

// Prints the line and counts it; after a page's last line ends the page and prints the
// headings again, the header now reading "(продолжение)".
inline void printDocumentLine(BuiltInRun& run, PageBreaks& breaks, DocumentValues& v) {
    using namespace rt::literals;
    run.printBand(band::kLine);
    ++v.lineNo;
    if (breaks.afterLine()) {
        v.continuation = "(продолжение)"_cp;
        run.printBand(band::kBreak);
        run.printBand(band::kHeadings);
    }
}

}  // namespace printing
