#pragma once
// The file-name part of a path ("c:\reports\sales.rpt" -> "SALES.RPT"), for the designer's
// caption.

#include <string>
#include <string_view>

namespace reportengine {

// After the last "\" of the path without trailing blanks (the whole of it without one), in
// upper case.
std::string FileNameFromPath(std::string_view path);

}  // namespace reportengine
