// P pictures: integer digits poured into a pattern of digit positions and literal text.

#include "platform/picture/picture.h"
#include "platform/picture/picture_util.h"

namespace rt {

using namespace picture_detail;

// The sign is lost, as a pattern has no place for one: -12 in "<<#" shows " 12". Decimals are cut,
// not rounded, so 12.9 shows 12.
std::string Picture::formatPattern(const Decimal& v) const {
    const Decimal whole = v.truncated(0);
    const __int128 m = whole.mantissa();
    const unsigned __int128 mag = m < 0 ? static_cast<unsigned __int128>(-m) : static_cast<unsigned __int128>(m);
    if (mag == 0 && blank_) return {};
    // Zero has no digits here, so each position counts as leading and shows "0" for "#" or a blank
    // for "<".
    const std::string digits = mag == 0 ? std::string() : digitsOf(mag);
    const std::size_t positions = static_cast<std::size_t>(digits_);
    if (digits.size() > positions) return std::string(static_cast<std::size_t>(width_), '#');
    const std::size_t leadingZeros = positions - digits.size();
    std::string out = pattern_;
    std::size_t k = 0;  // digit position, from the left
    for (char& c : out) {
        if (c != '<' && c != '#') continue;
        const bool leading = k < leadingZeros;
        const char digit = leading ? '0' : digits[k - leadingZeros];
        // 5 in "#<#" has two leading zeros: "#" shows "0", "<" a blank, and the last position "5",
        // giving "0 5".
        c = leading && c == '<' ? ' ' : digit;
        ++k;
    }
    return out;
}

std::optional<Decimal> Picture::parsePattern(std::string_view typed) const {
    std::string digits;
    // Text as long as the pattern is matched character by character, so that blanks and literal
    // text are checked in place.
    bool positional = typed.size() == pattern_.size();
    if (positional) {
        bool significant = false;
        for (std::size_t i = 0; i < typed.size() && positional; ++i) {
            const char p = pattern_[i];
            const char c = typed[i];
            if (p == '<' || p == '#') {
                if (isDigit(c)) {
                    significant = significant || c != '0';
                    digits += c;
                } else {
                    // A blank stands for a leading zero, also after a "#" that showed one.
                    positional = c == ' ' && p == '<' && !significant;
                }
            } else {
                positional = c == p;
            }
        }
    }
    // Otherwise only the order of the digits matters. Blanks and characters of the pattern's
    // literal text are skipped, but a typed "<" or "#" is refused although the pattern contains
    // it.
    if (!positional) {
        digits.clear();
        for (char c : trimBlanks(typed)) {
            if (isDigit(c)) digits += c;
            else if (c != ' ' && (c == '<' || c == '#' || pattern_.find(c) == std::string::npos))
                return std::nullopt;
        }
    }
    // Leading zeros don't use up positions: "0099" fits "##" as 99.
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t significantDigits = first == std::string::npos ? 0 : digits.size() - first;
    if (significantDigits > static_cast<std::size_t>(digits_)) return std::nullopt;
    if (significantDigits == 0) return Decimal{};
    return Decimal::parse(std::string_view(digits).substr(first));
}

}  // namespace rt
