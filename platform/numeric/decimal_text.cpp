// Decimal <-> text and double.

#include "platform/numeric/decimal.h"

#include "platform/numeric/decimal_internal.h"

#include <charconv>
#include <cstdint>
#include <cmath>

namespace rt {

using detail::DecimalAccess;
using detail::i128;
using detail::kPow10;
using detail::magnitude;
using detail::u128;
using detail::U256;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Anything beyond outer blanks, one sign, digits and one point gives nullopt, and so does a number
// that is too long; parse does not round. Zeros after the point count, so "1.50" keeps scale 2.
std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    u128 m = 0;
    int digits = 0, scale = 0;
    bool anyDigit = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (!isDigit(c)) return std::nullopt;
        anyDigit = true;
        if (point) ++scale;
        if (m == 0 && c == '0' && !point) continue;  // leading zero of the integer part
        // Checked before m grows, which keeps m below 10^31: it cannot wrap here or in the cast to
        // i128.
        if (++digits > maxDigits || scale > maxScale) return std::nullopt;
        m = m * 10 + u128(c - '0');
    }
    if (!anyDigit) return std::nullopt;
    return DecimalAccess::make(negative ? -i128(m) : i128(m), scale);
}

std::string Decimal::toString() const {
    // Filled from the back, as digits come out lowest first. The longest text is 34 characters: 32
    // digits at scale 31, a point and a sign.
    char buf[64];
    char* end = buf + sizeof buf;
    char* p = end;
    u128 mag = magnitude(m_);
    int written = 0;
    const auto digit = [&](int d) {
        *--p = char('0' + d);
        ++written;
        if (written == scale_) *--p = '.';
    };
    // The high digits in 128 bits, the rest (nearly every amount) in 64, which divides faster.
    while (mag > u128(~std::uint64_t{0})) {
        digit(int(mag % 10));
        mag /= 10;
    }
    std::uint64_t low = std::uint64_t(mag);
    // Runs until at least scale_ + 1 digits are out, so mantissa 5 at scale 3 prints as 0.005 and
    // zero still prints a digit.
    do {
        digit(int(low % 10));
        low /= 10;
    } while (low != 0 || written <= scale_);
    if (m_ < 0) *--p = '-';
    return std::string(p, end);
}

std::string Decimal::toString(int places) const {
    const Decimal r = rounded(places);
    std::string s = r.toString();
    // rounded() stops short of places when 31 digits leave no room, as with 31 nines at 2 places;
    // the zeros are then added to the text alone.
    if (r.scale() < places) {
        if (r.scale() == 0) s += '.';
        s.append(std::size_t(places - r.scale()), '0');
    }
    return s;
}

double Decimal::toDouble() const {
    constexpr i128 exactInDouble = i128(1) << 53;
    if (m_ < exactInDouble && m_ > -exactInDouble && scale_ <= 22)
        return double(m_) / double(std::uint64_t(kPow10.v[scale_]));  // one rounding only
    const std::string s = toString();
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

Decimal Decimal::fromDouble(double v, int scale) {
    detail::checkPlaces(scale);
    if (!std::isfinite(v)) detail::throwInvalid("not a finite number");
    // -0.0 also compares equal to 0 and loses its sign here.
    if (v == 0) return DecimalAccess::make(0, scale);
    // d.dddddddddddddde+xx: 15 significant digits
    char buf[40];
    // Fifteen digits drop the binary noise: 2.675 becomes 2.67500000000000e+00, so digits =
    // 267500000000000 and have = 14, and dropping 12 digits for scale 2 gives 268.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') digits = digits * 10 + std::uint64_t(*p - '0');
    int exp10 = 0;
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left in place.
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exp10);
    // value = digits * 10^(exp10 - 14)
    if (exp10 + 1 > maxDigits) detail::throwOverflow();
    // The check above holds exp10 to 30 or less, so mag stays below 10^62 through the scaling and
    // fits in 256 bits.
    U256 mag{u128(digits)};
    int have = 14 - exp10;  // decimals of `digits`
    if (have < 0) {
        mag.mulPow10(-have);
        have = 0;
    }
    if (have <= scale) mag.mulPow10(scale - have);
    else mag = detail::roundDrop(mag, have - scale);
    // May still give up decimals: 1e25 at scale 15 has 26 integer digits, which leaves 5.
    return detail::makeDecimal(negative, mag, scale);
}

}  // namespace rt
