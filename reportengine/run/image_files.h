#pragma once
// Where a report's image file is: the name as it stands when such a file exists, else its bare
// name (after the last "\", "/" or ":", so a path stored on Windows is found by its file name)
// in the report's folder and then in each folder of PATH (split at ":"); the name unchanged
// when none holds it.

#include <string>
#include <string_view>

namespace reportengine {

std::string FindImageFile(std::string_view folder, std::string_view name);

}  // namespace reportengine
