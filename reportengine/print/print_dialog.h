#pragma once
// The report builder's print dialog "Печать" (texts in the language of ReportLanguage): the
// report's title, the current printer and its setup, copies and collation, all pages or the
// typed ranges, all, odd or even pages, printing to a file.
//
// Called before a run (no pages yet), OK only keeps the choices for the run; called with the
// generated pages (from the preview), OK prints the chosen pages at once (PrintPages). A page
// text that fails the character check or the parse beeps, takes the focus back to the entry
// and leaves the dialog open; so does a cancelled output-file dialog.

#include <string_view>

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"
#include "reportengine/print/print_choices.h"

namespace reportengine {

namespace print_dialog {
inline constexpr int kDocumentPrompt = 1;
inline constexpr int kDocument = 2;
inline constexpr int kPrinterPrompt = 3;
inline constexpr int kPrinter = 4;
inline constexpr int kCopiesPrompt = 5;
inline constexpr int kCopies = 6;
inline constexpr int kCollate = 7;
inline constexpr int kPagesOption = 8;
inline constexpr int kAllPages = 9;
inline constexpr int kSomePages = 10;
inline constexpr int kPages = 11;
inline constexpr int kHelp1 = 12;
inline constexpr int kHelp2 = 13;
inline constexpr int kParityPrompt = 14;
inline constexpr int kParity = 15;
inline constexpr int kOk = 16;
inline constexpr int kCancel = 17;
inline constexpr int kPrintToFile = 18;
inline constexpr int kPrinterSetup = 19;
inline constexpr int kPageCount = 20;
inline constexpr int kPageCountText = 21;
}  // namespace print_dialog

// Modal on the calling thread: 1 after OK (the pages printed when there are any), 0 when the
// user cancelled. A print job that fails is told, and the dialog stays open.
rt::Long PrintDialog(PrintChoices& choices, std::string_view reportName, const rt::PageList& pages);

}  // namespace reportengine
