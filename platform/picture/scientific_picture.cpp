// E pictures: a mantissa with a fixed number of leading digits and a three-digit exponent.

#include "platform/picture/picture.h"
#include "platform/picture/picture_util.h"

namespace rt {

using namespace picture_detail;

namespace {

// The integer digits in the leading positions: every fourth position from the point is a
// group mark, except the leftmost, which holds a digit ("####" in 4 positions, "#,###" in 5).
std::string leadingDigits(std::string_view integer, char mark, int leading) {
    // Built from the point leftwards, then reversed. With 5 positions "1234" gets its mark at
    // position 4 and gives "1,234"; with 4 positions the leftmost stays a digit, "1234".
    std::string out;
    int position = 0;
    for (std::size_t i = integer.size(); i-- > 0;) {
        if (++position % 4 == 0 && position < leading && mark) {
            out += mark;
            ++position;
        }
        out += integer[i];
    }
    return {out.rbegin(), out.rend()};
}

}  // namespace

// Works on the digit string of the mantissa rather than on a scaled value: it picks the exponent,
// rounds or pads to the digits shown, then inserts the point and marks.
std::string Picture::formatScientific(const Decimal& v) const {
    // Positions minus the group marks among them: 5 hold 4 digits, 8 hold 7, 9 hold 7. This must
    // agree with where leadingDigits puts marks.
    const int intDigits = leading_ > 0 ? leading_ - (leading_ - 1) / 4 : 0;
    const int shown = intDigits + places_;
    const __int128 m = v.mantissa();
    const unsigned __int128 mag = m < 0 ? static_cast<unsigned __int128>(-m) : static_cast<unsigned __int128>(m);
    std::string digits;
    int exponent = 0;
    if (mag == 0) {
        if (blank_) return {};
        digits.assign(static_cast<std::size_t>(shown), '0');
    } else {
        digits = digitsOf(mag);
        const int n = static_cast<int>(digits.size());
        // Places the point after intDigits digits: 1234.5 has 5 digits and scale 1, so one leading
        // digit gives 5 - 1 - 1 = 3.
        exponent = n - v.scale() - intDigits;
        if (n > shown) {
            const bool up = digits[static_cast<std::size_t>(shown)] >= '5';
            digits.resize(static_cast<std::size_t>(shown));
            if (up) {
                // The carry runs left through nines, turning them into zeros, until a digit can
                // take it.
                int i = shown - 1;
                for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
                if (i >= 0) {
                    ++digits[static_cast<std::size_t>(i)];
                } else {
                    // All digits were nines, so a leading 1 is added and the last zero dropped to
                    // keep the length. In "@E12.1", 99999.5 becomes 1.0000E+005, not 1.0000E+004.
                    digits.insert(0, 1, '1');
                    digits.pop_back();
                    ++exponent;
                }
            }
        } else {
            digits.append(static_cast<std::size_t>(shown - n), '0');
        }
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(width_));
    if (m < 0) out += '-';
    std::string_view integer = std::string_view(digits).substr(0, static_cast<std::size_t>(intDigits));
    // Zero shows a single integer digit however many leading positions there are; digits itself is
    // untouched, so the decimals keep their full count.
    if (mag == 0 && !integer.empty()) integer = "0";
    out += leadingDigits(integer, group_, leading_);
    out += point_;
    out.append(digits, static_cast<std::size_t>(intDigits), std::string::npos);
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    out += static_cast<char>('0' + e / 100 % 10);
    out += static_cast<char>('0' + e / 10 % 10);
    out += static_cast<char>('0' + e % 10);
    return out;
}

// Collects the mantissa as plain text for Decimal::parse, then applies the exponent by shifting
// the scale. The sign is held back to the end, so the range checks see only magnitudes.
std::optional<Decimal> Picture::parseScientific(std::string_view t) const {
    if (t.empty()) return Decimal{};
    bool negative = false;
    if (t.front() == '-' || t.front() == '+') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int exponent = 0;
    if (const std::size_t e = t.find_first_of("Ee"); e != std::string_view::npos) {
        std::string_view ex = t.substr(e + 1);
        t = t.substr(0, e);
        bool expNegative = false;
        if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) {
            expNegative = ex.front() == '-';
            ex.remove_prefix(1);
        }
        std::size_t pos = 0;
        const long n = readNumber(ex, pos, 999);
        // The exponent must use up the rest of the text: "1E" and "1E+3x" are both refused.
        if (n < 0 || pos != ex.size()) return std::nullopt;
        exponent = static_cast<int>(expNegative ? -n : n);
    }
    std::string plain;
    bool point = false;
    bool anyDigit = false;
    const char groupMark = group_ == point_ ? ' ' : group_;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (isDigit(c)) {
            plain += c;
            anyDigit = true;
        } else if (!point && (c == point_ || c == '.')) {
            plain += '.';
            point = true;
        } else if (!point && (c == groupMark || c == ' ') && i > 0 && isDigit(t[i - 1]) &&
                   i + 1 < t.size() && isDigit(t[i + 1])) {
            // A mark is skipped only between two digits before the point; group sizes are not
            // checked.
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    const auto d = Decimal::parse(plain);
    if (!d) return std::nullopt;
    __int128 mant = d->mantissa();
    // "1.2345E+003" has mantissa 12345 and scale 4, so the scale becomes 1 and the value 1234.5.
    int scale = d->scale() - exponent;
    while (scale > Decimal::maxScale && mant % 10 == 0 && mant != 0) mant /= 10, --scale;
    // Must precede the range checks and the scaling loop, so that zero with any exponent is zero.
    if (mant == 0) return Decimal{};
    // Digits too small to hold are refused, not rounded away.
    if (scale > Decimal::maxScale) return std::nullopt;
    __int128 limit = 1;
    for (int i = 0; i < Decimal::maxDigits; ++i) limit *= 10;
    for (; scale < 0; ++scale) {
        // Tested before multiplying, so the mantissa neither passes maxDigits digits nor
        // overflows, even with exponent 999.
        if (mant >= limit / 10) return std::nullopt;
        mant *= 10;
    }
    if (mant >= limit) return std::nullopt;
    const Decimal v = Decimal::fromMantissa(mant, scale);
    return negative ? -v : v;
}

}  // namespace rt
