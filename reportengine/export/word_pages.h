#pragma once
// The document of a run's pages for the word processor: its page setup from the builder's
// settings and the pages' paper, and one picture per page (PNG at print resolution with the
// page as SVG beside it).

#include <string>

#include "platform/report/page_file.h"
#include "reportengine/export/docx_document.h"

namespace reportengine {

inline constexpr double kWordPictureDpi = 300;

// The paper of the first page upright, landscape as asked, and the margins of the settings
// keys "WinwordTopMargin", "WinwordBottomMargin", "WinwordLeftMargin" and "WinwordRightMargin"
// (whole points; a missing key is written as "0", a value that is no number counts as 0).
DocxPageSetup wordPageSetup(const rt::PageData& firstPage, bool landscape);

// Adds the page file's picture; false when the file cannot be read (nothing is added).
bool addWordPage(DocxDocument& document, const std::string& pageFile);

}  // namespace reportengine
