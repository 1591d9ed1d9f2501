#pragma once
// What the user chose in the print dialog, kept by the report for the rest of its run: a
// second dialog shows the choices again, and a run started after the dialog prints with them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"
#include "platform/report/print_sink.h"
#include "platform/text/fixed_string.h"
#include "reportengine/print/page_ranges.h"

namespace reportengine {

struct PrintChoices {
    std::uint16_t COPIES = 1;
    rt::Byte COLLATECOPIES = 0;
    rt::String<30> PAGESOPTION;  // the text of the chosen page option
    rt::String<51> PAGESSTRING;  // the pages as typed
    rt::Byte PARITYOPTION = static_cast<rt::Byte>(Parity::All);
    rt::Byte PRINTTOFILE = 0;
    rt::String<128> PRINTTOFILENAME;  // the program's form
    std::vector<PageRange> PAGERANGES;  // built on OK
};

// The printer options of the choices: copies, collation (never for one copy), print to file.
rt::PrinterOptions printerOptionsFor(const PrintChoices& choices);

// PrintPages: the pages of the list chosen by the ranges and the parity, as one job titled
// with the report's name (cp1251), with the choices' printer options; the thread's printer
// options are set back as they were afterwards, also when the sink throws. Nothing is
// printed, and true given, when there are no pages, no ranges or no page chosen; false when
// the job failed.
bool PrintPages(const PrintChoices& choices, const rt::PageList& pages, std::string_view title,
                rt::PrintSink* sink = nullptr);

}  // namespace reportengine
