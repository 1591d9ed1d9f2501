#pragma once
// The messages of the printed forms.

#include "platform/numeric/decimal.h"

#include <string_view>

namespace printing {

// A record the form prints could not be read: the error text followed by the file's name,
// in a box without caption.
void tellReadFailed(std::string_view file);

// An amount that does not fit its printed field: the form prints nothing.
void tellAmountTooLarge(const rt::Decimal& amount);

}  // namespace printing
