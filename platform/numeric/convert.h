#pragma once

// Stores of decimal values into the language's whole-number and REAL variables.
// The integer part is kept (cut towards zero) and then wrapped modulo 2^n exactly as an
// n-bit integer store does: toLong(Decimal(4294967297)) == 1, toByte(-1) == 255. A value
// never throws here; callers of integer fields expect the language's silent wrap.

#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

namespace rt {

Long toLong(const Decimal& v);
ULong toULong(const Decimal& v);
Short toShort(const Decimal& v);
Byte toByte(const Decimal& v);
Real toReal(const Decimal& v);  // nearest double

// The integer part cut towards zero, without wrapping (|result| < 10^31).
__int128 integerPart(const Decimal& v);

}  // namespace rt
