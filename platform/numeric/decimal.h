#pragma once

// Exact decimal numbers for money, quantities and every DECIMAL computation.
//
// A Decimal is mantissa * 10^-scale with |mantissa| < 10^31 (at most 31 significant
// digits) and 0 <= scale <= 31. Zero has no sign. The scale is part of the value's
// appearance only: comparisons are by value (1.50 == 1.5).
//
// Arithmetic rules (a, b with scales sa, sb):
//  - Every result holds at most 31 digits. When the exact result needs more, decimals are
//    dropped from the right, rounding half away from zero at the last kept place. When its
//    integer part alone needs more than 31 digits the operation throws DecimalError
//    (Kind::Overflow).
//  - a + b, a - b: exact at scale max(sa, sb) (subject to the 31-digit rule).
//  - a * b: exact at scale sa + sb while that fits 31 digits and scale 31, otherwise rounded
//    to as many decimals as fit.
//  - a / b: rounded half away from zero at the last place kept, keeping as many decimals as
//    fit within 31 digits (never more than 31 decimals): 1/3 gives 0.333... with 31 threes,
//    10/3 gives 3 and 30 threes. Trailing zeros beyond max(sa, sb) are then dropped, so an
//    exact quotient keeps the operands' look: 10.00 / 4 == 2.50, 6 / 3 == 2.
//    Division by zero throws DecimalError (Kind::DivideByZero).
//  - a % b: a - b * trunc(a / b), exact, the sign of the dividend, scale max(sa, sb);
//    % by zero throws DecimalError (Kind::DivideByZero).
//  - Storing into fewer decimals rounds half away from zero (rounded); conversion to a whole
//    number cuts towards zero (truncated(0), toInt64, toLong and friends in convert.h).

#include "platform/numeric/decimal_error.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

namespace detail {
struct DecimalAccess;
}

class Decimal {
public:
    static constexpr int maxDigits = 31;  // significant digits held
    static constexpr int maxScale = 31;   // digits after the point

    constexpr Decimal() = default;

    // Any whole number (int, long, std::int64_t, unsigned ...). bool and floating values are
    // refused at compile time: use fromDouble for doubles, so no double is silently cut.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Decimal(T v) : m_(static_cast<__int128>(v)), scale_(0) {}
    Decimal(bool) = delete;
    template <std::floating_point T>
    Decimal(T) = delete;

    // m * 10^-scale. scale outside 0..31 throws Kind::Invalid; a mantissa of more than 31
    // digits is rounded to fewer decimals (throws Kind::Overflow when that is not enough).
    static Decimal fromMantissa(__int128 m, int scale);

    // Plain decimal text: optional spaces/tabs around, optional sign directly before the
    // digits, digits with at most one '.' ("-123.4500", "+5", ".5", "5."). No exponent, no
    // ',' (locales belong to pictures). Leading zeros of the integer part are not counted;
    // nullopt for garbage, empty text, more than 31 decimals or more than 31 digits.
    // The scale is the number of digits written after the point.
    static std::optional<Decimal> parse(std::string_view text);

    // The double taken at 15 significant digits (what a double holds), then rounded half
    // away from zero to `scale` decimals (0..31): fromDouble(2.675, 2) == 2.68. The scale
    // is lowered when the integer part leaves less room. NaN, infinity or an integer part of
    // more than 31 digits throw DecimalError.
    static Decimal fromDouble(double v, int scale = 15);

    // "-12.50": every decimal of the scale, a leading "0" before the point for |v| < 1,
    // "-" only for values below zero, no point when the scale is 0.
    std::string toString() const;
    // Rounded half away from zero to `places` (0..31) and printed with exactly that many
    // decimals (padded with zeros when the scale is smaller).
    std::string toString(int places) const;

    std::int64_t toInt64() const;  // cut towards zero; Kind::Overflow outside int64
    double toDouble() const;       // nearest double

    constexpr int scale() const { return scale_; }
    constexpr __int128 mantissa() const { return m_; }
    constexpr int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }
    constexpr bool isZero() const { return m_ == 0; }
    int integerDigits() const;  // digits before the point without leading zeros: 0.5 -> 0

    // Half away from zero at `places` (0..31): 2.345 -> 2.35, -2.345 -> -2.35,
    // 9.995 -> 10.00. The result has scale `places`; when places exceeds the scale, zeros
    // are appended as far as the 31 digits allow (the value never changes then).
    Decimal rounded(int places) const;
    // Cut towards zero at `places` (0..31); scale as for rounded.
    Decimal truncated(int places) const;
    // The same value without trailing zero decimals, keeping at least minScale of them
    // (0..31): 2.500 -> 2.5, trimmed(2) of 3 -> 3 (never adds zeros).
    Decimal trimmed(int minScale = 0) const;

    Decimal operator-() const;
    Decimal operator+() const { return *this; }

    Decimal& operator+=(const Decimal& b);
    Decimal& operator-=(const Decimal& b);
    Decimal& operator*=(const Decimal& b);
    Decimal& operator/=(const Decimal& b);
    Decimal& operator%=(const Decimal& b);

private:
    friend struct detail::DecimalAccess;

    __int128 m_ = 0;
    int scale_ = 0;
};

// Declared at namespace scope (not hidden friends) so that values convertible to Decimal,
// such as DecimalField, take part as well.
Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
Decimal operator/(const Decimal& a, const Decimal& b);
Decimal operator%(const Decimal& a, const Decimal& b);

bool operator==(const Decimal& a, const Decimal& b);
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

Decimal abs(const Decimal& a);

// base ^ exponent. A whole exponent is computed by repeated products (each under the
// product rule above); a negative one as 1 / base^n. 0^0 == 1; 0 to a negative power
// throws Kind::DivideByZero. A fractional exponent goes through double (result at 15
// significant digits); a negative base with a fractional exponent throws Kind::Invalid.
Decimal power(const Decimal& base, const Decimal& exponent);

}  // namespace rt
