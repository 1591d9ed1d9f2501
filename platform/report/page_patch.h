#pragma once
// Replacing a placeholder in the text of a finished page file.
//
// The report builder writes "#??#" where the total page count goes and, after the run, puts
// the count into every page file. The replacement is left-aligned in a field as long as the
// placeholder (padded with blanks, cut when longer: "#??#" and 12 pages give "12  "). Every
// text line holding the placeholder is changed and laid out again in its box (a right-aligned
// or centred line moves to stay aligned; a line cut to its box is cut again). The file is
// rewritten whole through a temporary file beside it and renamed over it, so a reader sees
// either the old page or the new one.

#include <string>
#include <string_view>

namespace rt {

inline constexpr std::string_view kPageCountPlaceholder = "#??#";

// False when the file cannot be read or written; an empty placeholder changes nothing.
bool patchPageText(const std::string& pageFile, std::string_view placeholder, std::string_view text);
bool patchPageCount(const std::string& pageFile, int count);

}  // namespace rt
