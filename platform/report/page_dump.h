#pragma once
// The readable text form of a page's display list (UTF-8), one item per line:
//   page 210x297mm portrait 9921x14031
//   font 0 "Liberation Sans" 10pt bold italic underline #000000
//   text f0 x=472 y=661 box=472+1417 right cut "..."
//   line 472,661 1889,661 w=9 #000000
//   box 472,661 1417x236 border=9 #000000 fill=#cfcfcf
//   image 472,661 1417x236 file "logo.png"      (or: embedded 1234 bytes)
// Positions are dots; the paper size is also given in whole millimetres.

#include "platform/report/page_file.h"

#include <string>

namespace rt {

std::string dumpPage(const PageData& page);
// The dump of a page file, or a line "unreadable page file" when it cannot be read.
std::string dumpPageFile(const std::string& path);

}  // namespace rt
