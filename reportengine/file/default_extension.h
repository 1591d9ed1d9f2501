#pragma once

#include <string>
#include <string_view>

namespace reportengine {

// The clipped name with the extension (1 to 3 characters without "."): kept when it already
// ends in it (case ignored), put in place of another extension of the last name of the path,
// or added. Any other extension leaves the name as it is.
std::string AddDefaultExtension(std::string_view name, std::string_view extension);

}  // namespace reportengine
