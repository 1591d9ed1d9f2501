#pragma once
// Web addresses opened with the desktop's URL handler (the face's openUrl), never through a
// shell. Only http and https addresses go: "http://" or "https://" (any case), a host, and
// no blanks, control characters, quotes, backslashes or angle brackets anywhere.

#include <string_view>

namespace rt {

bool isWebAddress(std::string_view address);

// Hands the address (cp1251) to the face; false, and nothing opened, when it is not a web
// address.
bool openUrl(std::string_view address);

}  // namespace rt
