#pragma once

// A stored DECIMAL(P,S) record field: a signed scaled integer at exactly S decimals with
// at most P digits (so at most P-S before the point).
//
// Rules:
//  - Assigning a Decimal, a whole number or a double rounds half away from zero to S
//    places (a double is first taken at 15 significant digits, see Decimal::fromDouble).
//  - A value that after rounding needs more than P-S integer digits does not fit: the
//    assignment throws DecimalError (Kind::Overflow) and the field keeps its old value.
//    tryAssign does the same without throwing and returns false.
//  - Reading converts implicitly to Decimal (scale S); toInt64 cuts towards zero.
//  - Packed image (packedSize = P/2 + 1 bytes): signed packed BCD, most significant
//    first. The high nibble of the first byte is the sign: 0x0 for zero and positive values,
//    0x8 for negative ones. The P digits fill the last P nibbles; for even P one nibble
//    between the sign and the digits is 0. fromPacked refuses (Kind::Invalid) another sign
//    nibble, a non-zero filler nibble or a nibble above 9; a negative zero reads as 0.

#include "platform/numeric/decimal.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace rt {

namespace detail {
constexpr __int128 pow10i128(int n) {
    __int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}
}  // namespace detail

template <int P, int S>
class DecimalField {
    static_assert(P >= 1 && P <= Decimal::maxDigits, "DECIMAL precision must be 1..31");
    static_assert(S >= 0 && S <= P, "DECIMAL scale must be 0..precision");

public:
    static constexpr int precision = P;
    static constexpr int scale = S;
    static constexpr int packedSize = P / 2 + 1;
    // The scaled integer as held: 64 bits up to 18 digits, else 128 bits.
    using Raw = std::conditional_t<(P <= 18), std::int64_t, __int128>;

    constexpr DecimalField() = default;
    explicit DecimalField(const Decimal& v) { assign(v); }

    DecimalField& operator=(const Decimal& v) {
        assign(v);
        return *this;
    }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    DecimalField& operator=(T v) {
        assign(Decimal(v));
        return *this;
    }
    DecimalField& operator=(double v) {
        assign(Decimal::fromDouble(v, S));
        return *this;
    }

    // Rounds to S places; false (field unchanged) when the value does not fit.
    bool tryAssign(const Decimal& v) noexcept {
        const Decimal r = v.rounded(S);  // cannot throw for a valid S
        if (r.scale() != S) return false;  // integer part too long to carry S decimals
        const __int128 m = r.mantissa();
        if (m >= limit || m <= -limit) return false;
        raw_ = static_cast<Raw>(m);
        return true;
    }
    void assign(const Decimal& v) {
        if (!tryAssign(v))
            throw DecimalError(DecimalError::Kind::Overflow,
                               "value " + v.toString() + " does not fit DECIMAL(" +
                                   std::to_string(P) + "," + std::to_string(S) + ")");
    }

    DecimalField& operator+=(const Decimal& b) { return *this = value() + b; }
    DecimalField& operator-=(const Decimal& b) { return *this = value() - b; }
    DecimalField& operator*=(const Decimal& b) { return *this = value() * b; }
    DecimalField& operator/=(const Decimal& b) { return *this = value() / b; }

    Decimal value() const { return Decimal::fromMantissa(raw_, S); }
    operator Decimal() const { return value(); }
    std::int64_t toInt64() const { return value().toInt64(); }
    double toDouble() const { return value().toDouble(); }

    constexpr Raw raw() const { return raw_; }  // value * 10^S
    // A raw scaled integer outside the field's range throws Kind::Overflow.
    static DecimalField fromRaw(Raw r) {
        if (r >= limit || r <= -limit)
            throw DecimalError(DecimalError::Kind::Overflow, "raw value out of DECIMAL range");
        DecimalField f;
        f.raw_ = r;
        return f;
    }

    void toPacked(std::uint8_t* out) const {
        unsigned __int128 mag = raw_ < 0 ? static_cast<unsigned __int128>(-static_cast<__int128>(raw_))
                                         : static_cast<unsigned __int128>(raw_);
        // Nibble k (0 = high nibble of byte 0) ... last nibble is the units digit.
        for (int i = 0; i < packedSize; ++i) out[i] = 0;
        for (int k = 2 * packedSize - 1; k >= 2 * packedSize - P; --k) {
            const auto d = static_cast<std::uint8_t>(mag % 10);
            mag /= 10;
            out[k / 2] |= (k % 2) ? d : static_cast<std::uint8_t>(d << 4);
        }
        if (raw_ < 0) out[0] |= 0x80;
    }
    static DecimalField fromPacked(const std::uint8_t* in) {
        const int sign = in[0] >> 4;
        if (sign != 0x0 && sign != 0x8) badImage();
        __int128 m = 0;
        for (int k = 1; k < 2 * packedSize; ++k) {
            const int d = (k % 2) ? (in[k / 2] & 0x0F) : (in[k / 2] >> 4);
            if (d > 9 || (k < 2 * packedSize - P && d != 0)) badImage();
            m = m * 10 + d;
        }
        DecimalField f;
        f.raw_ = static_cast<Raw>(sign ? -m : m);
        return f;
    }

private:
    static constexpr __int128 limit = detail::pow10i128(P);

    [[noreturn]] static void badImage() {
        throw DecimalError(DecimalError::Kind::Invalid, "bad packed DECIMAL image");
    }

    Raw raw_ = 0;
};

// Fields compare by value with each other, with Decimal and with whole numbers through the
// Decimal operators; two fields of any widths compare directly.
template <int P1, int S1, int P2, int S2>
bool operator==(const DecimalField<P1, S1>& a, const DecimalField<P2, S2>& b) {
    if constexpr (S1 == S2) return a.raw() == b.raw();
    else return a.value() == b.value();
}
template <int P1, int S1, int P2, int S2>
std::strong_ordering operator<=>(const DecimalField<P1, S1>& a, const DecimalField<P2, S2>& b) {
    if constexpr (S1 == S2) return a.raw() <=> b.raw();
    else return a.value() <=> b.value();
}

}  // namespace rt
