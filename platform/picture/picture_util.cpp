/*
 * Turns decimal magnitudes into digit strings and matches or reads short pieces of picture text.
 * fixedDigits rounds a value and splits it at the point using digitsOf; groupThousands can then
 * mark the integer part. The functions keep no state between calls; readNumber reports its
 * progress through the caller's position.
 */
#include "platform/picture/picture_util.h"

#include "platform/text/charcase.h"

#include <algorithm>

namespace rt::picture_detail {

std::string digitsOf(unsigned __int128 v) {
    char buf[40];
    // Digits come out lowest first and are reversed below; the do loop makes zero give "0". 128
    // bits need at most 39 digits.
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    std::string out(n, '0');
    for (int i = 0; i < n; ++i) out[i] = buf[n - 1 - i];
    return out;
}

FixedDigits fixedDigits(const Decimal& v, int places) {
    const __int128 m = v.mantissa();
    unsigned __int128 mag = m < 0 ? static_cast<unsigned __int128>(-m) : static_cast<unsigned __int128>(m);
    int scale = v.scale();
    if (scale > places) {
        unsigned __int128 p = 1;
        for (int i = places; i < scale; ++i) p *= 10;
        const unsigned __int128 rest = mag % p;
        mag /= p;
        // Rounding the magnitude sends halves away from zero: 12.345 at 2 places leaves 1234 and
        // rest 5 of 10, giving 1235.
        if (rest * 2 >= p) ++mag;
        scale = places;
    }
    FixedDigits f;
    f.zero = mag == 0;
    // Taken after rounding, so -0.004 at 2 places is zero without a sign.
    f.negative = m < 0 && !f.zero;
    std::string d = digitsOf(mag);
    // Guarantees one integer digit: 5 at scale 2 becomes "005", split into "0" and "05".
    if (static_cast<int>(d.size()) <= scale) d.insert(0, scale + 1 - d.size(), '0');
    f.integer = d.substr(0, d.size() - scale);
    f.fraction = d.substr(d.size() - scale);
    f.fraction.append(places - scale, '0');
    return f;
}

std::string groupThousands(std::string_view digits, char mark) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Expects digits only; a sign would be counted as a digit.
        if (i > 0 && (n - i) % 3 == 0) out += mark;
        out += digits[i];
    }
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

long readNumber(std::string_view s, std::size_t& pos, long limit) {
    if (pos >= s.size() || !isDigit(s[pos])) return -1;
    long n = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        n = n * 10 + (s[pos++] - '0');
        // Checked at each digit, so a long run stops before n can overflow; pos then stays just
        // past the digit that broke the limit.
        if (n > limit) return -1;
    }
    return n;
}

}  // namespace rt::picture_detail
