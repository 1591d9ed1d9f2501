#pragma once
// The user's current goods selection in the settings file: section [CurrentSel], the user's
// name (trailing blanks cut) as the key. A name that cannot be a key of the file
// (rt::isSafeProfileName) is never looked up nor written: it reads as 0.

#include "platform/numeric/types.h"

#include <string_view>

namespace core {

rt::Long readCurrentSel(std::string_view user);
// False, and nothing written, for a name that cannot be a key.
bool writeCurrentSel(std::string_view user, rt::Long selection);

}  // namespace core
