// N pictures: fixed-point numbers with sign, fill, grouping and currency.

#include "platform/picture/picture.h"
#include "platform/picture/picture_util.h"

#include <algorithm>

namespace rt {

using namespace picture_detail;

namespace {

struct NumericParts {
    const std::string* leadCurrency;
    char leadSign;  // 0: no position
    std::string body;
    char trailSign;
    const std::string* trailCurrency;

    std::size_t length() const {
        return leadCurrency->size() + (leadSign ? 1 : 0) + body.size() + (trailSign ? 1 : 0) +
               trailCurrency->size();
    }
};

const std::string kNoText;

// Digits of typed text with one point ('.' in the result) and group marks between the digits
// of the integer part: the first group one to three digits, every other exactly three.
std::optional<std::string> plainNumber(std::string_view t, char point, char altPoint,
                                       char groupMark, bool& anyDigit) {
    std::string plain;
    plain.reserve(t.size());
    bool seenPoint = false;
    bool grouped = false;
    int run = 0;  // digits since the last group mark
    anyDigit = false;
    for (const char c : t) {
        if (isDigit(c)) {
            plain += c;
            anyDigit = true;
            ++run;
        } else if (!seenPoint && (c == point || c == altPoint)) {
            if (grouped && run != 3) return std::nullopt;
            plain += '.';
            seenPoint = true;
        } else if (!seenPoint && (c == groupMark || c == ' ')) {
            if (grouped ? run != 3 : run < 1 || run > 3) return std::nullopt;
            grouped = true;
            run = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && !seenPoint && run != 3) return std::nullopt;
    return plain;
}

// Drops the decimals of a plain number that cannot change it once rounded to places: all but
// the one after the last place, then trailing zeros. A shown value keeps no more digits
// than a decimal holds, however many places the picture shows.
void keepNeededDecimals(std::string& plain, int places) {
    const std::size_t point = plain.find('.');
    if (point == std::string::npos) return;
    const std::size_t keep = point + 1 + static_cast<std::size_t>(places) + 1;
    if (plain.size() > keep) plain.resize(keep);
    while (plain.size() > point + 1 && plain.back() == '0') plain.pop_back();
}

}  // namespace

// Lays out v without fill; `zero` tells whether v rounds to zero.
static NumericParts numericParts(const Picture& p, const Decimal& v, bool& zero) {
    const FixedDigits f = fixedDigits(v, p.places());
    zero = f.zero;
    NumericParts parts{&kNoText, 0, {}, 0, &kNoText};
    const bool grouped = p.group() != 0;
    parts.body = grouped && f.integer.size() > 3 ? groupThousands(f.integer, p.group()) : f.integer;
    if (p.places() > 0) {
        parts.body += p.point();
        parts.body += f.fraction;
    }
    const bool neg = f.negative;
    switch (p.sign()) {
        case Picture::Sign::None: break;
        case Picture::Sign::Leading: parts.leadSign = neg ? '-' : ' '; break;
        case Picture::Sign::Trailing: parts.trailSign = neg ? '-' : ' '; break;
        case Picture::Sign::Brackets:
            parts.leadSign = neg ? '(' : ' ';
            parts.trailSign = neg ? ')' : ' ';
            break;
    }
    if (!p.currency().empty()) (p.currencyLeading() ? parts.leadCurrency : parts.trailCurrency) = &p.currency();
    // Group marks give way when they alone keep the number from fitting.
    if (parts.body.size() != f.integer.size() + (p.places() > 0 ? p.places() + 1 : 0) &&
        parts.length() > static_cast<std::size_t>(p.width())) {
        parts.body = f.integer;
        if (p.places() > 0) {
            parts.body += p.point();
            parts.body += f.fraction;
        }
    }
    return parts;
}

int Picture::numericLength(const Decimal& v) const {
    bool zero = false;
    return static_cast<int>(numericParts(*this, v, zero).length());
}

std::string Picture::formatNumeric(const Decimal& v) const {
    bool zero = false;
    const NumericParts parts = numericParts(*this, v, zero);
    if (zero && blank_) return {};
    const std::size_t len = parts.length();
    const std::size_t width = static_cast<std::size_t>(width_);
    if (len > width) return std::string(width, '#');

    std::string out;
    out.reserve(width);
    if (fill_ == Fill::Blank) out.append(width - len, ' ');
    out += *parts.leadCurrency;
    if (parts.leadSign) out += parts.leadSign;
    if (fill_ == Fill::Zero) out.append(width - len, '0');
    if (fill_ == Fill::Star) out.append(width - len, '*');
    out += parts.body;
    if (parts.trailSign) out += parts.trailSign;
    out += *parts.trailCurrency;
    if (fill_ == Fill::None) {
        const std::size_t first = out.find_first_not_of(' ');
        out.erase(0, first);
    }
    return out;
}

// The currency is looked for on the picture's own side first ("(1.00)(" of "@N(12.2)~(~"),
// then on either.
std::optional<Decimal> Picture::parseNumeric(std::string_view t, bool strict) const {
    if (auto v = parseNumeric(t, strict, true)) return v;
    if (currency_.empty()) return std::nullopt;
    return parseNumeric(t, strict, false);
}

std::optional<Decimal> Picture::parseNumeric(std::string_view t, bool strict, bool ownSide) const {
    const bool leadCurrency = currencyLeading_ || !ownSide;
    const bool trailCurrency = !currencyLeading_ || !ownSide;
    int minus = 0, plus = 0, open = 0, close = 0;
    bool currencySeen = false;
    // Blanks around the text are ignored, so those around the currency are too.
    const std::string_view currency = trimBlanks(currency_);
    for (bool again = true; again && !t.empty();) {
        again = true;
        if (t.front() == ' ' || t.front() == '\t' || t.front() == '*') {
            t.remove_prefix(1);
        } else if (leadCurrency && !currencySeen && !currency.empty() && startsWithNoCase(t, currency)) {
            t.remove_prefix(currency.size());
            currencySeen = true;
        } else if (t.front() == '-') {
            ++minus, t.remove_prefix(1);
        } else if (t.front() == '+') {
            ++plus, t.remove_prefix(1);
        } else if (t.front() == '(') {
            ++open, t.remove_prefix(1);
        } else {
            again = false;
        }
    }
    for (bool again = true; again && !t.empty();) {
        again = true;
        if (t.back() == ' ' || t.back() == '\t') {
            t.remove_suffix(1);
        } else if (trailCurrency && !currencySeen && !currency.empty() && endsWithNoCase(t, currency)) {
            t.remove_suffix(currency.size());
            currencySeen = true;
        } else if (t.back() == '-') {
            ++minus, t.remove_suffix(1);
        } else if (t.back() == ')') {
            ++close, t.remove_suffix(1);
        } else {
            again = false;
        }
    }
    if (minus > 1 || plus > 1 || open > 1 || open != close || minus + plus + open > 1) return std::nullopt;
    const bool negative = minus || open;

    const char altPoint = point_ == ',' && typedGroup_ != '.' ? '.' : point_;
    const char groupMark = typedGroup_ == point_ || typedGroup_ == altPoint ? ' ' : typedGroup_;
    bool anyDigit = false;
    std::optional<std::string> plain = plainNumber(t, point_, altPoint, groupMark, anyDigit);
    // "12,50" typed where the point is a period: a lone comma that is no group mark is the point.
    if (!plain && point_ == '.' && t.find('.') == std::string_view::npos &&
        std::count(t.begin(), t.end(), ',') == 1)
        plain = plainNumber(t, ',', ',', ' ', anyDigit);
    if (!plain) return std::nullopt;
    keepNeededDecimals(*plain, places_);
    Decimal v;
    if (anyDigit) {
        auto d = Decimal::parse(*plain);
        if (!d) return std::nullopt;
        v = *d;
    } else if (!t.empty() || negative) {
        return std::nullopt;
    }
    try {
        v = v.rounded(places_);
    } catch (const DecimalError&) {
        return std::nullopt;
    }
    if (negative) v = -v;
    if (strict) {
        if (negative && !v.isZero() && sign_ == Sign::None) return std::nullopt;
        if (numericLength(v) > width_) return std::nullopt;
    }
    return v;
}

}  // namespace rt
