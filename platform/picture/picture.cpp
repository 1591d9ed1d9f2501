/*
 * Compiles picture text into a Picture and sends values to the code for its kind. Picture::compile
 * trims the text, drops an optional "@", picks the kind by the next letter and hands the rest to
 * one PictureCompiler function, which fills the options. After that, format, parse and deformat
 * only read those options and switch on kind_. The formatValue and deformatValue functions compile
 * on each call and fall back to plain text when the picture is refused.
 */
#include "platform/picture/picture.h"

#include "platform/picture/date_forms.h"
#include "platform/picture/numeric_marks.h"
#include "platform/picture/picture_util.h"
#include "platform/text/clip.h"

#include <algorithm>

namespace rt {

using namespace picture_detail;

// Each function gets the text after the kind letter and must use it up to the end. On false the
// Picture may be half filled, so compile discards it.
struct PictureCompiler {
    static bool numeric(Picture& p, std::string_view r);
    static bool scientific(Picture& p, std::string_view r);
    static bool dateOrTime(Picture& p, std::string_view r, int maxFormat);
    static bool pattern(Picture& p, std::string_view r);
    static bool string(Picture& p, std::string_view r);
};

namespace {


// Takes "$" or "~text~" at r[pos]; false when there is none (or a "~" has no partner).
bool takeCurrency(std::string_view r, std::size_t& pos, std::string& out) {
    // pos and out change only on success, so a caller can try this and then test the same
    // character for something else.
    if (pos >= r.size()) return false;
    if (r[pos] == '$') {
        out.assign(1, '$');
        ++pos;
        return true;
    }
    if (r[pos] != '~') return false;
    const std::size_t end = r.find('~', pos + 1);
    if (end == std::string_view::npos || end == pos + 1) return false;
    out = std::string(r.substr(pos + 1, end - pos - 1));
    pos = end + 1;
    return true;
}

// Called before any scanning, so that the checks for leftover characters see the text without its
// flag.
bool stripBlankFlag(std::string_view& r) {
    if (!r.empty() && (r.back() == 'B' || r.back() == 'b')) {
        r.remove_suffix(1);
        return true;
    }
    return false;
}

}  // namespace

// Reads the options strictly from left to right: currency and sign, fill, width, marks and places,
// then trailing sign and currency.
bool PictureCompiler::numeric(Picture& p, std::string_view r) {
    using Sign = Picture::Sign;
    using Fill = Picture::Fill;
    p.blank_ = stripBlankFlag(r);
    std::size_t pos = 0;
    char leadSign = 0;
    bool haveCurrency = false;
    // Two rounds let currency and sign come in either order, "$-" or "-$". A round that takes
    // nothing is harmless.
    for (int i = 0; i < 2 && pos < r.size(); ++i) {
        if (!haveCurrency && takeCurrency(r, pos, p.currency_)) {
            haveCurrency = true;
            p.currencyLeading_ = true;
        } else if (!leadSign && (r[pos] == '-' || r[pos] == '(')) {
            leadSign = r[pos++];
        }
    }
    if (pos < r.size()) {
        // A 0 here is the fill and not part of the width: "010" means zero fill and width 10.
        switch (r[pos]) {
            case '0': p.fill_ = Fill::Zero, ++pos; break;
            case '_': p.fill_ = Fill::Blank, ++pos; break;
            case '*': p.fill_ = Fill::Star, ++pos; break;
            default: break;
        }
    }
    if (pos >= r.size() || r[pos] < '1' || r[pos] > '9') return false;
    p.width_ = static_cast<int>(readNumber(r, pos, 255));
    if (p.width_ < 0) return false;

    // Gives a null character past the end, so the lookahead below needs no bounds checks.
    auto at = [&](std::size_t i) { return i < r.size() ? r[i] : '\0'; };
    // The marks after the width: the longest row of the table followed by the places, else a
    // grouping mark alone ("-" only after a leading "-" or before a trailing "-" sign: a
    // picture has one "-" sign).
    const NumericMarks* marks = nullptr;
    // Two characters are tried before one, so in "14_`2" the pair "_`" is looked up, not "_"
    // alone. A digit must follow, as marks found here introduce the places.
    for (std::size_t len : {2, 1}) {
        if (!isDigit(at(pos + len))) continue;
        if ((marks = findNumericMarks(r.substr(pos, std::min(len, r.size() - pos)), true))) {
            pos += len;
            break;
        }
    }
    if (marks) {
        p.places_ = static_cast<int>(readNumber(r, pos, Decimal::maxScale));
        if (p.places_ < 0) return false;
    } else if (at(pos) == '.' || at(pos) == '_' || (at(pos) == '-' && (at(pos + 1) == '-' || leadSign == '-'))) {
        // In "12--" the first "-" is grouping and the second is left for the sign. In "12-"
        // without a leading "-" this branch is not taken, and the "-" stays a sign.
        marks = findNumericMarks(r.substr(pos++, 1), false);
    } else {
        marks = findNumericMarks("", false);
    }

    char trailSign = 0;
    // As before the width, the order is free. A currency is taken here only if none came first, so
    // "$14.2$" leaves its last "$" over and is refused below.
    for (int i = 0; i < 2 && pos < r.size(); ++i) {
        if (!trailSign && (r[pos] == '-' || r[pos] == ')')) {
            trailSign = r[pos++];
        } else if (!haveCurrency && takeCurrency(r, pos, p.currency_)) {
            haveCurrency = true;
            p.currencyLeading_ = false;
        }
    }
    if (pos != r.size()) return false;
    // Digits in the currency could not be told from the number's when reading it back.
    if (std::any_of(p.currency_.begin(), p.currency_.end(), isDigit)) return false;

    // Brackets are valid only as a pair, and a minus may stand on one side only: "(14.2-" and
    // "-14.2-" are both refused.
    if (leadSign == '(' || trailSign == ')') {
        if (leadSign != '(' || trailSign != ')') return false;
        p.sign_ = Sign::Brackets;
    } else if (leadSign && trailSign) {
        return false;
    } else {
        p.sign_ = leadSign ? Sign::Leading : trailSign ? Sign::Trailing : Sign::None;
    }

    p.point_ = marks->pointShown;
    p.group_ = marks->groupShown;
    // Copied before group_ is cleared: a zero or blank fill shows no group marks, but they may
    // still be typed. "_10.2" shows 1234.50 and also reads "1,234.50".
    p.typedGroup_ = p.group_;
    if (p.fill_ == Fill::Zero || p.fill_ == Fill::Blank) p.group_ = 0;
    return true;
}

bool PictureCompiler::scientific(Picture& p, std::string_view r) {
    p.blank_ = stripBlankFlag(r);
    std::size_t pos = 0;
    if (pos >= r.size() || r[pos] < '1' || r[pos] > '9') return false;
    p.width_ = static_cast<int>(readNumber(r, pos, 255));
    if (p.width_ < 0) return false;
    // The marks are everything between the two numbers, so "12_.3" gives width 12, marks "_." and
    // 3 leading positions.
    const std::size_t tokenStart = pos;
    while (pos < r.size() && !isDigit(r[pos])) ++pos;
    const std::string_view token = r.substr(tokenStart, pos - tokenStart);
    if (token == ".") {
        p.group_ = ',', p.point_ = '.';
    } else if (token == "..") {
        p.group_ = '.', p.point_ = '.';
    } else if (token == "`" || token == ",") {
        p.group_ = '.', p.point_ = ',';
    } else if (token == "_.") {
        p.group_ = ' ', p.point_ = '.';
    } else {
        return false;
    }
    p.leading_ = static_cast<int>(readNumber(r, pos, 255));
    if (p.leading_ < 0 || pos != r.size()) return false;
    // Too narrow a width is raised to 10, and too many leading positions are lowered to fit.
    if (p.width_ < 7) p.width_ = 10;
    // Seven characters of the width are set aside, and the places get what the leading positions
    // leave: width 12 with 3 leading gives 2 places. Width 10 with 5 leading is lowered to 3
    // leading and no places.
    if (p.width_ - p.leading_ < 7) p.leading_ = p.width_ - 7;
    p.places_ = p.width_ - 7 - p.leading_;
    // Group marks use up some leading positions: 5 of them hold 4 digits, as in 1,234.
    const int intDigits = p.leading_ > 0 ? p.leading_ - (p.leading_ - 1) / 4 : 0;
    // At least one digit must remain. Width 7 with 1 leading position is lowered to none and has
    // no places, so it is refused.
    return intDigits + p.places_ > 0 && p.places_ <= Decimal::maxDigits;
}

bool PictureCompiler::dateOrTime(Picture& p, std::string_view r, int maxFormat) {
    p.blank_ = stripBlankFlag(r);
    std::size_t pos = 0;
    // Only one leading 0 is a flag; the format number itself must start with 1 to 9, so "017" is
    // the flag and format 17.
    if (pos < r.size() && r[pos] == '0') {
        p.zero_ = true;
        ++pos;
    }
    if (pos >= r.size() || r[pos] < '1' || r[pos] > '9') return false;
    p.fmt_ = static_cast<int>(readNumber(r, pos, maxFormat));
    if (p.fmt_ < 1) return false;
    // The default separator depends on kind_, so compile has to set the kind before calling this.
    p.sep_ = p.kind_ == Picture::Kind::Date ? '/' : ':';
    // At most one separator character may follow. "_" stands for a blank, and a backquote means
    // the same as a comma.
    if (pos < r.size()) {
        switch (r[pos++]) {
            case '.': p.sep_ = '.'; break;
            case '-': p.sep_ = '-'; break;
            case '_': p.sep_ = ' '; break;
            case '`':
            case ',': p.sep_ = ','; break;
            default: return false;
        }
    }
    return pos == r.size();
}

bool PictureCompiler::pattern(Picture& p, std::string_view r) {
    auto isP = [](char c) { return c == 'P' || c == 'p'; };
    // "B" is the flag only right after the closing "P"; in "##BP" it stays in the pattern.
    if (r.size() >= 2 && (r.back() == 'B' || r.back() == 'b') && isP(r[r.size() - 2])) {
        p.blank_ = true;
        r.remove_suffix(2);
    } else if (!r.empty() && isP(r.back())) {
        r.remove_suffix(1);
    } else {
        return false;
    }
    // Blanks alone are refused, but blanks next to other text are kept, because they take up
    // positions in the output.
    if (trimBlanks(r).empty()) return false;
    p.pattern_ = std::string(r);
    p.width_ = static_cast<int>(r.size());
    // This count limits the values: format shows "#" throughout and parse refuses when a number
    // has more significant digits.
    for (char c : r)
        if (c == '<' || c == '#') ++p.digits_;
    return true;
}

// The length must be 1 to 65535 with nothing after it.
bool PictureCompiler::string(Picture& p, std::string_view r) {
    std::size_t pos = 0;
    const long n = readNumber(r, pos, 65535);
    if (n < 1 || pos != r.size()) return false;
    p.width_ = static_cast<int>(n);
    return true;
}

// Empty text succeeds and gives a Picture without options, while "@" alone is refused. The "@" may
// be left out: "N-14.2" works like "@N-14.2".
std::optional<Picture> Picture::compile(std::string_view text) {
    text = trimBlanks(text);
    Picture p;
    p.text_ = std::string(text);
    if (text.empty()) return p;
    if (text.front() == '@') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const std::string_view rest = text.substr(1);
    bool ok = false;
    switch (text.front()) {
        case 'N':
        case 'n':
            p.kind_ = Kind::Numeric;
            ok = PictureCompiler::numeric(p, rest);
            break;
        case 'E':
        case 'e':
            p.kind_ = Kind::Scientific;
            ok = PictureCompiler::scientific(p, rest);
            break;
        case 'D':
        case 'd':
            p.kind_ = Kind::Date;
            ok = PictureCompiler::dateOrTime(p, rest, 18);
            break;
        case 'T':
        case 't':
            p.kind_ = Kind::Time;
            ok = PictureCompiler::dateOrTime(p, rest, 8);
            break;
        case 'P':
        case 'p':
            p.kind_ = Kind::Pattern;
            ok = PictureCompiler::pattern(p, rest);
            break;
        case 'S':
        case 's':
            p.kind_ = Kind::String;
            ok = PictureCompiler::string(p, rest);
            break;
        default: break;
    }
    if (!ok) return std::nullopt;
    return p;
}

// Dates and times take their width from the format number; their compile step does not set width_,
// so code shared by the kinds has to call this.
int Picture::width() const {
    switch (kind_) {
        case Kind::Date: return dateWidth(fmt_);
        case Kind::Time: return timeWidth(fmt_);
        default: return width_;
    }
}

// Gives the whole value when it lies within lo to hi; otherwise it fills shown with the text to
// display instead and returns nothing.
std::optional<Long> Picture::wholeValueIn(const Decimal& v, Long lo, Long hi,
                                          std::string& shown) const {
    std::int64_t n = 0;
    try {
        n = v.toInt64();
    } catch (const DecimalError&) {
        // A value too large for 64 bits is made to fail the range test below. hi is widened before
        // the addition.
        n = std::int64_t{hi} + 1;
    }
    if (n >= lo && n <= hi) return static_cast<Long>(n);
    // Zero outside the range shows as empty text, other values as "#" over the full width.
    shown = n == 0 ? std::string() : std::string(static_cast<std::size_t>(width()), '#');
    return std::nullopt;
}

std::string Picture::format(const Decimal& v) const {
    switch (kind_) {
        case Kind::None: return v.toString();
        case Kind::Numeric: return formatNumeric(v);
        case Kind::Scientific: return formatScientific(v);
        case Kind::Date: return formatDate(v);
        case Kind::Time: return formatTime(v);
        case Kind::Pattern: return formatPattern(v);
        case Kind::String: return formatString(v.toString());
    }
    return {};
}

// Text that is already a plain number wins over the picture's own reading. Under "@n14..2",
// "1.234" is shown as "1,23", although parse with that picture reads it as 1234.
std::string Picture::format(std::string_view text) const {
    if (kind_ == Kind::None) return std::string(text);
    if (kind_ == Kind::String) return formatString(text);
    if (auto v = Decimal::parse(text)) return format(*v);
    if (auto v = parse(text)) return format(*v);
    // Unreadable text is shown as zero, which is empty if the picture has the blank flag.
    return format(Decimal{});
}

std::optional<Decimal> Picture::parse(std::string_view typed) const {
    const std::string_view t = trimBlanks(typed);
    switch (kind_) {
        case Kind::Numeric: return parseNumeric(t, true);
        case Kind::Scientific: return parseScientific(t);
        case Kind::Date: return parseDate(t);
        case Kind::Time: return parseTime(t);
        // The pattern gets the untrimmed text, as its leading blanks may stand for digit
        // positions: "   -123-45-67" matches by position.
        case Kind::Pattern: return parsePattern(typed);
        case Kind::String:
            // A string picture refuses overlong text first, then is read as a plain number like
            // text without a picture.
            if (static_cast<int>(clip(typed).size()) > width_) return std::nullopt;
            [[fallthrough]];
        case Kind::None:
            if (t.empty()) return Decimal{};
            return Decimal::parse(t);
    }
    return std::nullopt;
}

std::string Picture::deformat(std::string_view shown) const {
    if (kind_ == Kind::None || kind_ == Kind::String) return std::string(shown);
    const std::string_view t = trimBlanks(shown);
    // The lenient reading accepts a number that is too wide for the picture or has a minus the
    // picture can't show.
    const std::optional<Decimal> v = kind_ == Kind::Numeric ? parseNumeric(t, false) : parse(shown);
    // A numeric picture keeps its trailing zeros, so 1234.5 with two places gives "1234.50".
    if (v) return kind_ == Kind::Numeric ? v->toString(places_) : v->toString();
    std::string out;
    bool point = false;
    // For unreadable text, the digits and the first point are gathered and everything else is
    // dropped: "a1b2" gives "12".
    for (char c : t) {
        if (isDigit(c)) {
            out += c;
        } else if (!point && c == (kind_ == Kind::Numeric || kind_ == Kind::Scientific ? point_ : '.')) {
            out += '.';
            point = true;
        }
    }
    // A minus or open bracket anywhere in the text makes the result negative: "(x12.5" gives
    // "-12.5".
    if (t.find_first_of("-(") != std::string_view::npos) out.insert(0, 1, '-');
    return out;
}

// The result has exactly width_ characters: with width 4, "abcdef" is cut to "abcd" and "ab" gets
// two blanks.
std::string Picture::formatString(std::string_view text) const {
    std::string out(text.substr(0, static_cast<std::size_t>(width_)));
    out.resize(static_cast<std::size_t>(width_), ' ');
    return out;
}

// A refused picture doesn't fail the call; the value is shown as plain decimal text.
std::string formatValue(const Decimal& v, std::string_view picture) {
    if (auto p = Picture::compile(picture)) return p->format(v);
    return v.toString();
}

// Unlike the Decimal overload, this one may have to read the text as a number first, unless the
// picture is empty or a string picture.
std::string formatValue(std::string_view text, std::string_view picture) {
    if (auto p = Picture::compile(picture)) return p->format(text);
    return std::string(text);
}

// Without a valid picture there is no telling marks from content, so the text comes back
// unchanged.
std::string deformatValue(std::string_view shown, std::string_view picture) {
    if (auto p = Picture::compile(picture)) return p->deformat(shown);
    return std::string(shown);
}

}  // namespace rt
