#pragma once
// ExportPagesToWord: the pages of a run go into a word-processor document (DOCX, one page a
// picture, word_pages.h), which the user's word processor then opens.
//
// A progress window ("Progress...", a bar and "Stop") writes one page per event, so other
// windows go on working; Stop ends the export and leaves no document. The document is made
// in a fresh folder of its own under the temporary folder and opened with the program that
// the settings key "WinwordPath" names, or with the desktop's handler (xdg-open) while the
// key is blank or the default "WINWORD.EXE"; the program gets the document's path as its one
// argument and is never started through a shell. A program that is not found is looked for
// by the user ("Find WINWORD.EXE manually"), and the choice is kept under "WinwordPath".

#include <string>
#include <string_view>

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"

namespace reportengine {

namespace word_export {
inline constexpr int kProgress = 1;
inline constexpr int kStop = 2;
}  // namespace word_export

// The document's path (UTF-8) when it was written and handed to the word processor, else
// empty. An empty page list beeps. title names the document's file (blank: "report").
std::string ExportPagesToWord(const rt::PageList& pages, rt::Byte landscape, rt::Byte keepPortrait,
                              std::string_view title = {});

}  // namespace reportengine
