/*
 * Implements decimal arithmetic on a 128-bit mantissa and a scale. Most operations try a path that
 * stays within 128 bits; sums and products that outgrow it are built in 256 bits and go through
 * makeDecimal, which rounds them to 31 digits or throws. Division and remainder instead work in
 * steps small enough for 128 bits. Results are built through DecimalAccess::make, so each caller
 * must already have brought the mantissa below 10^31 and the scale into 0..31.
 */
#include "platform/numeric/decimal.h"

#include "platform/numeric/decimal_internal.h"

#include <algorithm>
#include <cmath>

namespace rt {

using detail::digitCount;
using detail::i128;
using detail::kLimit;
using detail::kPow10;
using detail::magnitude;
using detail::u128;
using detail::U256;

namespace detail {

[[noreturn]] void throwOverflow() {
    throw DecimalError(DecimalError::Kind::Overflow, "decimal overflow: more than 31 integer digits");
}

[[noreturn]] void throwInvalid(const char* what) {
    throw DecimalError(DecimalError::Kind::Invalid, what);
}

// Must run before a caller's scale or places is used, since these values become indexes into
// kPow10.
void checkPlaces(int places) {
    if (places < 0 || places > Decimal::maxScale) throwInvalid("decimal places must be 0..31");
}

// Rounds half up on the magnitude by looking only at the first dropped digit. With 12349 and drop
// 2, divPow10(1) leaves 1234, divSmall(10) leaves 123 and returns 4, so nothing is added. Cutting
// first and rounding once avoids rounding twice, which would give 124.
U256 roundDrop(U256 mag, int drop) {
    if (drop <= 0) return mag;
    if (drop > 78) return U256();  // 10^78 exceeds every 256-bit value
    mag.divPow10(drop - 1);
    if (mag.divSmall(10) >= 5) mag.add(U256(1));
    return mag;
}

// Fits a wide magnitude into 31 digits. Integer digits take their room first and decimals get the
// rest: 40 digits at scale 20 have 20 integer digits, so 11 decimals are kept and 9 dropped. After
// that the value is at most 10^31, so low128 loses nothing.
Decimal makeDecimal(bool negative, U256 mag, int scale) {
    const int intDigits = std::max(0, mag.digits() - scale);
    if (intDigits > Decimal::maxDigits) throwOverflow();
    int keep = std::min(scale, Decimal::maxDigits - intDigits);
    mag = roundDrop(mag, scale - keep);
    u128 m = mag.low128();
    if (m >= kLimit) {  // rounding carried into a 32nd digit
        if (keep == 0) throwOverflow();
        // m is exactly 10^31 here, so the division drops a zero and the value stays the same.
        m /= 10;
        --keep;
    }
    return DecimalAccess::make(negative ? -i128(m) : i128(m), keep);
}

}  // namespace detail

using detail::DecimalAccess;
using detail::makeDecimal;

Decimal Decimal::fromMantissa(__int128 m, int scale) {
    detail::checkPlaces(scale);
    const u128 mag = magnitude(m);
    if (mag < kLimit) return DecimalAccess::make(m, scale);
    return makeDecimal(m < 0, U256(mag), scale);
}

int Decimal::integerDigits() const { return digitCount(magnitude(m_) / kPow10.v[scale_]); }

Decimal Decimal::rounded(int places) const {
    detail::checkPlaces(places);
    if (places >= scale_) return truncated(places);  // only appends zeros
    const int drop = scale_ - places;
    const u128 mag = magnitude(m_);
    u128 q = mag / kPow10.v[drop];
    // drop is at least 1 here, so the index is valid. For -2.345 at 2 places, q is 234 and the
    // dropped digit 5 lifts it to 235; the sign is put back afterwards, which makes the rounding
    // go away from zero.
    if ((mag / kPow10.v[drop - 1]) % 10 >= 5) ++q;  // cannot reach 10^31: at least one digit dropped
    return DecimalAccess::make(m_ < 0 ? -i128(q) : i128(q), places);
}

Decimal Decimal::truncated(int places) const {
    detail::checkPlaces(places);
    // Signed division already cuts towards zero, so negative values need no separate handling.
    if (places < scale_) return DecimalAccess::make(m_ / i128(kPow10.v[scale_ - places]), places);
    const int room = Decimal::maxDigits - digitCount(magnitude(m_));
    // The scale may end up below places: 5 at 31 places has room for only 30 zeros and gets scale
    // 30.
    const int add = std::min(places - scale_, room);
    return DecimalAccess::make(m_ * i128(kPow10.v[add]), scale_ + add);
}

Decimal Decimal::trimmed(int minScale) const {
    detail::checkPlaces(minScale);
    i128 m = m_;
    int s = scale_;
    // Gives zero at once the scale the loop would reach digit by digit.
    if (m == 0) return DecimalAccess::make(0, std::min(s, minScale));
    while (s > minScale && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return DecimalAccess::make(m, s);
}

Decimal Decimal::operator-() const { return DecimalAccess::make(-m_, scale_); }

std::int64_t Decimal::toInt64() const {
    const i128 ip = m_ / i128(kPow10.v[scale_]);
    // The range is tested after the cut, so 9223372036854775807.9 still converts.
    if (ip > INT64_MAX || ip < INT64_MIN)
        throw DecimalError(DecimalError::Kind::Overflow, "decimal value outside 64-bit range");
    return static_cast<std::int64_t>(ip);
}

// The compound forms assign only after the operation has returned, so an exception leaves the left
// operand unchanged.
Decimal& Decimal::operator+=(const Decimal& b) { return *this = *this + b; }
Decimal& Decimal::operator-=(const Decimal& b) { return *this = *this - b; }
Decimal& Decimal::operator*=(const Decimal& b) { return *this = *this * b; }
Decimal& Decimal::operator/=(const Decimal& b) { return *this = *this / b; }
Decimal& Decimal::operator%=(const Decimal& b) { return *this = *this % b; }

namespace {

// Takes the second operand as mantissa and scale so that subtraction can pass a negated mantissa.
// For different scales both magnitudes are raised to the larger one: 1.5 + 0.25 becomes 150 + 25
// at scale 2. They stay below 10^62, well within 256 bits.
Decimal addSigned(const Decimal& a, i128 mb, int sb) {
    const i128 ma = a.mantissa();
    const int sa = a.scale();
    if (sa == sb) {
        const i128 sum = ma + mb;  // below 2 * 10^31, no overflow
        if (magnitude(sum) < kLimit) return DecimalAccess::make(sum, sa);
    }
    const int s = std::max(sa, sb);
    U256 x(magnitude(ma)), y(magnitude(mb));
    x.mulPow10(s - sa);
    y.mulPow10(s - sb);
    const bool negA = ma < 0, negB = mb < 0;
    if (negA == negB || ma == 0 || mb == 0) {
        x.add(y);
        return makeDecimal(negA || negB, x, s);
    }
    // U256 holds magnitudes without a sign, so the smaller is taken from the larger and the result
    // gets the larger one's sign.
    if (x.compare(y) >= 0) {
        x.sub(y);
        return makeDecimal(negA, x, s);
    }
    y.sub(x);
    return makeDecimal(negB, y, s);
}

// round-or-cut(u * 10^t / v) for v > 0, with u, v < 10^31. Sets overflow (and stops) once
// the result reaches 10^31 before rounding.
u128 scaledQuotient(u128 u, u128 v, int t, bool round, bool& overflow) {
    overflow = false;
    // Cutting u / v first and dividing by 10^n afterwards gives the same digits as one division by
    // v * 10^n, without forming that larger divisor.
    if (t < 0) {
        const int n = -t;
        const u128 ip = u / v;  // below 10^31
        if (n > Decimal::maxDigits) return 0;
        u128 r = ip / kPow10.v[n];
        if (round && (ip / kPow10.v[n - 1]) % 10 >= 5) ++r;
        return r;
    }
    u128 res = u / v, rem = u % v;
    if (res >= kLimit) {
        overflow = true;
        return res;
    }
    // Long division, up to seven decimal digits per step. The limit check after each step keeps
    // res below 10^31 for the next multiplication.
    for (int left = t; left > 0;) {
        const int k = std::min(left, 7);  // rem * 10^7 and res * 10^7 stay below 2^128
        const u128 p = kPow10.v[k];
        const u128 x = rem * p;
        res = res * p + x / v;
        rem = x % v;
        left -= k;
        if (res >= kLimit) {
            overflow = true;
            return res;
        }
    }
    // rem * 10 / v is the next digit of the quotient, which decides the rounding.
    if (round && (rem * 10) / v >= 5) ++res;
    return res;
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) { return addSigned(a, b.mantissa(), b.scale()); }
Decimal operator-(const Decimal& a, const Decimal& b) { return addSigned(a, -b.mantissa(), b.scale()); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    const int s = a.scale() + b.scale();
    i128 p;
    // p is usable only when the multiplication did not overflow, so that test has to come first.
    if (!__builtin_mul_overflow(a.mantissa(), b.mantissa(), &p) && s <= Decimal::maxScale &&
        magnitude(p) < kLimit)
        return DecimalAccess::make(p, s);
    const bool neg = (a.mantissa() < 0) != (b.mantissa() < 0);
    return makeDecimal(neg, U256::product(magnitude(a.mantissa()), magnitude(b.mantissa())), s);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.isZero()) throw DecimalError(DecimalError::Kind::DivideByZero, "decimal division by zero");
    const int minScale = std::max(a.scale(), b.scale());
    if (a.isZero()) return DecimalAccess::make(0, minScale);
    const u128 u = magnitude(a.mantissa()), v = magnitude(b.mantissa());
    const int d = b.scale() - a.scale();  // a / b == (u / v) * 10^d
    bool overflow = false;
    // The first pass finds only the integer part, whose length tells how many decimals fit; the
    // second computes the quotient with that many. For 10.00 / 4, u is 1000, v is 4 and d is -2:
    // the integer part is 2, q becomes 30, and the second pass scales by 28. Dropping zeros down
    // to minScale 2 then gives 2.50.
    const u128 ip = scaledQuotient(u, v, d, false, overflow);
    if (overflow) detail::throwOverflow();
    int q = Decimal::maxDigits - digitCount(ip);
    u128 res = scaledQuotient(u, v, q + d, true, overflow);
    if (overflow) detail::throwOverflow();
    if (res >= kLimit) {  // rounding carried into a 32nd digit
        if (q == 0) detail::throwOverflow();
        res /= 10;
        --q;
    }
    while (q > minScale && res % 10 == 0) {
        res /= 10;
        --q;
    }
    const bool neg = (a.mantissa() < 0) != (b.mantissa() < 0);
    return DecimalAccess::make(neg ? -i128(res) : i128(res), q);
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.isZero()) throw DecimalError(DecimalError::Kind::DivideByZero, "decimal remainder by zero");
    const int sa = a.scale(), sb = b.scale();
    const u128 u = magnitude(a.mantissa()), v = magnitude(b.mantissa());
    u128 r;
    if (sa >= sb) {
        const int k = sa - sb;
        // Here v * 10^k would have more than 31 digits while u has at most 31, so u is already the
        // remainder.
        if (digitCount(v) + k > Decimal::maxDigits) r = u;  // |b| > |a|
        else r = u % (v * kPow10.v[k]);
    } else {
        // Computes u * 10^(sb - sa) mod v in steps, because the full product may not fit 128 bits.
        // As r stays below v, each product is below 10^38. For 5 % 0.75, r is 5, then 500 % 75 =
        // 50, giving 0.50.
        r = u % v;
        for (int left = sb - sa; left > 0;) {
            const int k = std::min(left, 7);
            r = (r * kPow10.v[k]) % v;
            left -= k;
        }
    }
    return DecimalAccess::make(a.mantissa() < 0 ? -i128(r) : i128(r), std::max(sa, sb));
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.scale() == b.scale()) return a.mantissa() <=> b.mantissa();
    const i128 pa = i128(kPow10.v[a.scale()]), pb = i128(kPow10.v[b.scale()]);
    // Integer parts are compared first, then the fractions at 31 decimals. Scaling whole mantissas
    // could overflow, but a fraction stays below 10^31. For 1.50 and 1.5 both fractions become 5 *
    // 10^30, so the values are equal despite their scales.
    const i128 ia = a.mantissa() / pa, ib = b.mantissa() / pb;
    if (ia != ib) return ia <=> ib;
    const i128 fa = (a.mantissa() % pa) * i128(kPow10.v[Decimal::maxScale - a.scale()]);
    const i128 fb = (b.mantissa() % pb) * i128(kPow10.v[Decimal::maxScale - b.scale()]);
    return fa <=> fb;
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

Decimal abs(const Decimal& a) { return a.sign() < 0 ? -a : a; }

Decimal power(const Decimal& base, const Decimal& exponent) {
    // The test is by value, so an exponent of 2.00 also takes the whole-number path.
    if (exponent.truncated(0) == exponent) {
        const i128 n = exponent.mantissa() / i128(kPow10.v[exponent.scale()]);
        if (n < 0 && base.isZero())
            throw DecimalError(DecimalError::Kind::DivideByZero, "zero to a negative power");
        u128 e = magnitude(n);
        Decimal result = 1, sq = base;
        try {
            // Binary powering: for exponent 5 the result collects base^1 and base^4.
            while (e != 0) {
                if (e & 1) result = result * sq;
                e >>= 1;
                // Skips the squaring after the last bit, which could overflow for nothing: 10^16
                // fits, but one more squaring would need 10^32.
                if (e != 0) sq = sq * sq;
            }
        } catch (const DecimalError&) {
            if (n > 0) throw;
            return 0;  // 1 / (more than 31 integer digits) is below the last place
        }
        return n < 0 ? Decimal(1) / result : result;
    }
    if (base.sign() < 0) detail::throwInvalid("negative base with a fractional exponent");
    if (base.isZero()) {
        if (exponent.sign() < 0)
            throw DecimalError(DecimalError::Kind::DivideByZero, "zero to a negative power");
        return 0;
    }
    const double r = std::pow(base.toDouble(), exponent.toDouble());
    if (!std::isfinite(r)) detail::throwOverflow();
    // Asks for the most decimals; fromDouble lowers the scale if the integer part needs the room,
    // and trimmed removes the zeros used as padding.
    return Decimal::fromDouble(r, Decimal::maxScale).trimmed();
}

}  // namespace rt
