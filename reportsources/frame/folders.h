#pragma once
// The folder parameters of the reports (ReportsDir, TempDir, and the folder a starter hands
// over) in the program's form, mapped in one place: a drive's root ("c:\", "D:", "\"), which
// on this system would be the root of the file system, means the user's own folder; a blank
// folder stays blank (the current directory); any other folder is kept as given.

#include <string>
#include <string_view>

namespace reportsources {

std::string programFolder(std::string_view folder);

// TempDir mapped as above: where the temporary report files go (TempCardFile falls back to
// the user's temporary folder when it is no folder one can write in).
std::string temporaryDir();

}  // namespace reportsources
