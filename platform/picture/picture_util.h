#pragma once
// Small text helpers shared by the picture sources.

#include "platform/numeric/decimal.h"

#include <string>
#include <string_view>

namespace rt::picture_detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Decimal digits of a non-negative value, "0" for zero.
std::string digitsOf(unsigned __int128 v);

// |v| rounded half away from zero to `places`: integer digits (at least "0") and exactly
// `places` decimals; negative is the sign of the rounded value.
struct FixedDigits {
    std::string integer;
    std::string fraction;
    bool negative = false;
    bool zero = true;
};
FixedDigits fixedDigits(const Decimal& v, int places);

// Inserts `mark` between groups of three digits counted from the right.
std::string groupThousands(std::string_view digits, char mark);

// Case-insensitive (cp1251) comparisons.
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view suffix);

// Reads an unsigned decimal number at s[pos...], moving pos past it; -1 when there is no digit
// or the number exceeds `limit`.
long readNumber(std::string_view s, std::size_t& pos, long limit);

}  // namespace rt::picture_detail
