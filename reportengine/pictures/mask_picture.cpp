/*
 * Turns mask settings into a picture text and back. BuildMaskPicture picks a builder by TYPE, and
 * ParseMaskPicture picks a parser by the letter after "@". The numeric, scientific, date and time
 * parsers let ScanMaskNumbers find the digit runs and then judge the characters around them, so a
 * mark's place decides its meaning and both directions must change together. A parser writes its
 * mask just when it accepts the text, while TYPE is set as soon as the letter is known and so
 * changes even when the parse then fails.
 */
#include "reportengine/pictures/mask_picture.h"

#include <optional>

#include "platform/eval/value.h"
#include "platform/text/charcase.h"
#include "platform/text/clip.h"

namespace reportengine {

namespace {

std::string number(rt::Byte n) { return std::to_string(n); }

// A "$" stands bare; another symbol goes between tildes, as in "~EUR~", so that the parser can
// find both its ends. A blank symbol adds nothing, whatever CURRENCY says.
std::string currencyToken(const rt::String<11>& symbol) {
    const std::string_view s = symbol.clipped();
    if (s.empty()) return {};
    if (s == "$") return "$";
    return "~" + std::string(s) + "~";
}

// The fill character must stand right before the size and the grouping mark right after it, where
// parseNumeric looks for them. A leading "$", a leading minus, fill "*", size 10 and 2 decimals
// after a point give "@N$-*10.2".
std::string buildNumeric(const NumericMask& n) {
    std::string s = "@N";
    const std::string currency = currencyToken(n.SYMBOL);
    if (n.CURRENCY == 2) s += currency;
    if (n.NEGATIVESIGN == 1) s += '-';
    if (n.NEGATIVESIGN == 3) s += '(';
    switch (n.LEADINGCHARACTER) {
        case 2: s += '0'; break;
        case 3: s += '_'; break;
        case 4: s += '*'; break;
        default: break;
    }
    s += number(n.SIZE);
    switch (n.GROUPING) {
        case 2: s += '.'; break;
        case 3: s += '-'; break;
        case 4: s += '_'; break;
        default: break;
    }
    if (n.DECIMALDIGITS > 0) {
        s += n.DECIMALSEPARATOR == 2 ? ',' : '.';
        s += number(n.DECIMALDIGITS);
    }
    if (n.NEGATIVESIGN == 2) s += '-';
    if (n.NEGATIVESIGN == 3) s += ')';
    if (n.CURRENCY == 3) s += currency;
    if (n.BLANKWHENZERO != 0) s += 'B';
    return s;
}

// Only these three pairs have a mark of their own; any other is written as ".", which
// parseScientific reads as 1 and 1.
std::string_view scientificToken(const ScientificMask& e) {
    if (e.SEPARATOR == 2 && e.DECIMALSEPARATOR == 1) return "..";
    if (e.SEPARATOR == 2 && e.DECIMALSEPARATOR == 2) return "`";
    if (e.SEPARATOR == 3 && e.DECIMALSEPARATOR == 1) return "_.";
    return ".";
}

std::string buildDateTime(std::string_view prefix, const DateTimeMask& d) {
    std::string s(prefix);
    if (d.LEADINGCHARACTER == 1) s += '0';
    s += number(d.FORMAT);
    switch (d.SEPARATOR) {
        case 2: s += '.'; break;
        case 3: s += '-'; break;
        case 4: s += '_'; break;
        case 5: s += '`'; break;
        default: break;
    }
    if (d.BLANKWHENZERO == 1) s += 'B';
    return s;
}

// The picture text with positions counted from 1; 0 (no character) outside it.
struct PictureText {
    std::string_view text;
    std::size_t size() const { return text.size(); }
    char at(std::size_t i) const { return i >= 1 && i <= text.size() ? text[i - 1] : '\0'; }
    bool has(char c, std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i <= to && i <= text.size(); ++i)
            if (at(i) == c) return true;
        return false;
    }
    // The number at from..to; nullopt when it does not fit a byte.
    std::optional<rt::Byte> byteAt(std::size_t from, std::size_t to) const {
        unsigned value = 0;
        // Relies on from..to holding digits, as the runs of ScanMaskNumbers do. The test inside
        // the loop keeps value at 2559 or less, however long the run.
        for (std::size_t i = from; i <= to; ++i) {
            value = value * 10 + static_cast<unsigned>(at(i) - '0');
            if (value > 255) return std::nullopt;
        }
        return static_cast<rt::Byte>(value);
    }
};


// The two numbers of a picture: S..E1 the first run of digits that begins with 1..9, P the
// position before the next digit, P + 1..E2 the run that begins there; 0 when not found.
struct MaskNumbers {
    std::size_t S = 0, E1 = 0, P = 0, E2 = 0;
};

MaskNumbers ScanMaskNumbers(const PictureText& t) {
    MaskNumbers m;
    // Starts behind "@" and the type letter. A 0 does not begin the first run, because there it is
    // the fill mark: "@N010.2" gives S 4, E1 5, P 6 and E2 7.
    std::size_t i = 3;
    while (i <= t.size() && !(t.at(i) >= '1' && t.at(i) <= '9')) ++i;
    if (i > t.size()) return m;
    m.S = i;
    while (i + 1 <= t.size() && rt::isDigit(t.at(i + 1))) ++i;
    m.E1 = i;
    ++i;
    while (i <= t.size() && !rt::isDigit(t.at(i))) ++i;
    if (i > t.size()) return m;
    // The last character before the second run is the decimal mark even when a grouping mark
    // precedes it: in "@N10_.2" E1 is 4 and P is 6.
    m.P = i - 1;
    while (i + 1 <= t.size() && rt::isDigit(t.at(i + 1))) ++i;
    m.E2 = i;
    return m;
}

bool lastIsB(const PictureText& t) { return rt::upper(t.at(t.size())) == 'B'; }

bool parseNumeric(const PictureText& t, NumericMask& out) {
    const MaskNumbers m = ScanMaskNumbers(t);
    if (!m.S) return false;
    NumericMask n = out;
    const auto size = t.byteAt(m.S, m.E1);
    if (!size) return false;
    n.SIZE = *size;
    if (m.P > m.E1 && m.P < m.E2) {
        const auto places = t.byteAt(m.P + 1, m.E2);
        if (!places) return false;
        n.DECIMALDIGITS = *places;
        n.DECIMALSEPARATOR = t.at(m.P) == ',' ? 2 : 1;
    } else {
        n.DECIMALDIGITS = 0;
        n.DECIMALSEPARATOR = 1;
    }
    n.LEADINGCHARACTER = 1;
    if (m.S > 3) {
        switch (t.at(m.S - 1)) {
            case '0': n.LEADINGCHARACTER = 2; break;
            case '_': n.LEADINGCHARACTER = 3; break;
            case '*': n.LEADINGCHARACTER = 4; break;
            default: break;
        }
    }
    n.GROUPING = 1;
    // Grouping needs a character of its own: two or more between the numbers, or something after a
    // size that has no second number. In "@N10.2" the point is the decimal mark, so GROUPING stays
    // 1.
    if ((m.P != 0 && m.P - m.E1 > 1) || (m.P == 0 && t.size() > m.E1)) {
        switch (t.at(m.E1 + 1)) {
            case '.': n.GROUPING = 2; break;
            case '-': n.GROUPING = 3; break;
            case '_': n.GROUPING = 4; break;
            default: break;
        }
    }
    std::size_t currencyAt = 0;
    if (const std::size_t dollar = t.text.find('$'); dollar != std::string_view::npos) {
        n.SYMBOL = "$";
        currencyAt = dollar + 1;
    } else if (const std::size_t tilde = t.text.find('~'); tilde != std::string_view::npos) {
        currencyAt = tilde + 1;
        // The search starts two characters on, so a symbol has at least one character; without a
        // closing tilde SYMBOL keeps the value it came with.
        const std::size_t partner = t.text.find('~', tilde + 2);
        if (partner != std::string_view::npos) n.SYMBOL = t.text.substr(tilde + 1, partner - tilde - 1);
    }
    // In "@N$10" the mark is at 3, before S 4, which gives 2; in "@N10$" it is at 5, after S 3,
    // which gives 3.
    n.CURRENCY = currencyAt == 0 ? 1 : currencyAt < m.S ? 2 : 3;
    n.BLANKWHENZERO = lastIsB(t) ? 1 : 0;
    // The minus before the size is looked for first and wins over one behind it. A "(" without a
    // ")" gives 4, for which buildNumeric writes no sign.
    if (t.has('-', 3, m.S)) {
        n.NEGATIVESIGN = 1;
    } else if (t.has('-', m.S, t.size())) {
        n.NEGATIVESIGN = 2;
        if (n.GROUPING == 3) n.GROUPING = 1;  // the "-" after the size was the sign
    } else if (t.has('(', 1, t.size())) {
        n.NEGATIVESIGN = t.has(')', 1, t.size()) ? 3 : 4;
    } else {
        n.NEGATIVESIGN = 4;
    }
    out = n;
    return true;
}

bool parseScientific(const PictureText& t, ScientificMask& out) {
    const MaskNumbers m = ScanMaskNumbers(t);
    if (!m.S || !m.E1 || !m.P || !m.E2) return false;
    ScientificMask e = out;
    // What stands between the two runs must match one of the four marks exactly; in "@E12..3" it
    // is "..".
    const std::string_view token = t.text.substr(m.E1, m.P - m.E1);
    if (token == ".") e.SEPARATOR = 1, e.DECIMALSEPARATOR = 1;
    else if (token == "..") e.SEPARATOR = 2, e.DECIMALSEPARATOR = 1;
    else if (token == "`") e.SEPARATOR = 2, e.DECIMALSEPARATOR = 2;
    else if (token == "_.") e.SEPARATOR = 3, e.DECIMALSEPARATOR = 1;
    else return false;
    const auto width = t.byteAt(m.S, m.E1);
    const auto leading = t.byteAt(m.P + 1, m.E2);
    if (!width || !leading) return false;
    // The width is settled first, since the leading digits are then cut to leave 7 characters:
    // width 12 with 9 leading digits keeps 5. As the width is at least 7 by then, the difference
    // cannot fall below 0.
    e.NUMBEROFCHARACTERS = *width < 7 ? 10 : *width;
    e.LEADINGDIGITS = *leading;
    if (e.NUMBEROFCHARACTERS - e.LEADINGDIGITS < 7) e.LEADINGDIGITS = e.NUMBEROFCHARACTERS - 7;
    e.BLANKWHENZERO = lastIsB(t) ? 1 : 0;
    out = e;
    return true;
}

bool parseDateTime(const PictureText& t, rt::Byte maxFormat, DateTimeMask& out) {
    const MaskNumbers m = ScanMaskNumbers(t);
    if (!m.S) return false;
    const auto format = t.byteAt(m.S, m.E1);
    if (!format || *format < 1 || *format > maxFormat) return false;
    DateTimeMask d = out;
    d.FORMAT = *format;
    d.LEADINGCHARACTER = t.at(m.S - 1) == '0' ? 1 : 2;
    d.SEPARATOR = 1;
    if (t.size() > m.E1) {
        switch (t.at(m.E1 + 1)) {
            case '.': d.SEPARATOR = 2; break;
            case '-': d.SEPARATOR = 3; break;
            case '_': d.SEPARATOR = 4; break;
            case '`': d.SEPARATOR = 5; break;
            default: break;
        }
    }
    d.BLANKWHENZERO = lastIsB(t) ? 1 : 0;
    out = d;
    return true;
}

bool parsePattern(const PictureText& t, PatternMask& out) {
    std::size_t end = 0;  // the pattern is 3..end
    bool blank = false;
    // "@P###-##PB" has 10 characters, so end is 8 and the pattern is "###-##". In "@PB" the P
    // found is the type letter; end is then 1, the pattern is empty and the picture is refused.
    if (lastIsB(t)) {
        if (rt::upper(t.at(t.size() - 1)) != 'P') return false;
        blank = true;
        end = t.size() - 2;
    } else if (rt::upper(t.at(t.size())) == 'P') {
        end = t.size() - 1;
    } else {
        return false;
    }
    const std::string_view text = end >= 3 ? t.text.substr(2, end - 2) : std::string_view();
    if (rt::clip(text).empty()) return false;
    out.PICTURE = text;
    out.BLANKWHENZERO = blank ? 1 : 0;
    return true;
}

bool parseString(const PictureText& t, StringMask& out) {
    if (t.size() <= 2) return false;
    const auto value = rt::parseNumber(t.text.substr(2));
    // A fraction or a value outside 0..255 is refused before the cast could cut it down to a byte.
    if (!value || value->kind() != rt::Value::Kind::Integer) return false;
    if (value->integer() < 0 || value->integer() > 255) return false;
    out.LENGTH = static_cast<rt::Byte>(value->integer());
    return true;
}

}  // namespace

std::string BuildMaskPicture(const MaskSettings& s) {
    std::string picture;
    switch (s.TYPE) {
        case MaskType::None: break;
        case MaskType::Numeric: picture = buildNumeric(s.NUMERIC); break;
        case MaskType::Scientific:
            picture = "@E" + number(s.SCIENTIFIC.NUMBEROFCHARACTERS) + std::string(scientificToken(s.SCIENTIFIC)) +
                      number(s.SCIENTIFIC.LEADINGDIGITS) + (s.SCIENTIFIC.BLANKWHENZERO != 0 ? "B" : "");
            break;
        case MaskType::Date: picture = buildDateTime("@D", s.DATE); break;
        case MaskType::Time: picture = buildDateTime("@T", s.TIME); break;
        case MaskType::Pattern:
            if (!s.PATTERN.PICTURE.blank())
                picture = "@P" + s.PATTERN.PICTURE.clip() + "P" + (s.PATTERN.BLANKWHENZERO == 1 ? "B" : "");
            break;
        case MaskType::String: picture = "@S" + number(s.STRING.LENGTH); break;
    }
    if (picture.size() > kMaxMaskPicture) picture.resize(kMaxMaskPicture);
    return picture;
}

bool ParseMaskPicture(std::string_view picture, MaskSettings& settings) {
    // Trailing blanks go first, because the "B" and the closing "P" are judged by the last
    // character.
    const PictureText t{rt::clip(picture)};
    if (t.at(1) != '@') return false;
    switch (rt::upper(t.at(2))) {
        case 'N': settings.TYPE = MaskType::Numeric; return parseNumeric(t, settings.NUMERIC);
        case 'E': settings.TYPE = MaskType::Scientific; return parseScientific(t, settings.SCIENTIFIC);
        case 'D': settings.TYPE = MaskType::Date; return parseDateTime(t, 18, settings.DATE);
        case 'T': settings.TYPE = MaskType::Time; return parseDateTime(t, 8, settings.TIME);
        case 'P': settings.TYPE = MaskType::Pattern; return parsePattern(t, settings.PATTERN);
        case 'S': settings.TYPE = MaskType::String; return parseString(t, settings.STRING);
        default: return false;
    }
}

}  // namespace reportengine
