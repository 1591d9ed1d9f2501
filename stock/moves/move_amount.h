#pragma once
// The amount of a move line: quantity × price, rounded to two decimals half away from zero.
// The line form adds it to the header's totals and the acceptance takes it off HN:Current,
// so both must round alike.

#include "platform/numeric/decimal.h"

namespace stock {

inline rt::Decimal lineAmount(const rt::Decimal& quantity, const rt::Decimal& price) {
    return (quantity * price).rounded(2);
}

// A warehouse of the firm (1..8): the index of a per-warehouse stock element.
inline bool isWarehouse(long n) { return n >= 1 && n <= 8; }

}  // namespace stock
