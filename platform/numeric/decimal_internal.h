#pragma once

// Shared between the decimal sources; not for use outside platform/numeric.

#include "platform/numeric/decimal.h"
#include "platform/numeric/wide_uint.h"

namespace rt::detail {

struct DecimalAccess {
    // Unchecked: |m| < 10^31 and 0 <= scale <= 31 are the caller's promise.
    static Decimal make(i128 m, int scale) {
        Decimal d;
        d.m_ = m;
        d.scale_ = scale;
        return d;
    }
};

[[noreturn]] void throwOverflow();
[[noreturn]] void throwInvalid(const char* what);
void checkPlaces(int places);  // 0..31 else Kind::Invalid

// mag / 10^drop, rounded half away from zero.
U256 roundDrop(U256 mag, int drop);

// (negative ? -1 : 1) * mag * 10^-scale (scale >= 0, may exceed 31) brought to at most 31
// digits and 31 decimals by rounding; Kind::Overflow when the integer part is too long.
Decimal makeDecimal(bool negative, U256 mag, int scale);

}  // namespace rt::detail
