// D pictures: day numbers shown and typed as calendar dates.

#include "platform/datetime/date.h"
#include "platform/datetime/locale.h"
#include "platform/picture/date_forms.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_util.h"

#include <cstdint>

namespace rt {

using namespace picture_detail;

namespace {

void twoDigits(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

// Blanks are included, so padding around a typed date and the blank shown for a leading zero
// disappear when it is split.
bool isDateSeparator(char c) { return c == '/' || c == '.' || c == '-' || c == ',' || c == ' '; }

// Month number of a typed name, 0 when it names none.
int monthOfName(std::string_view name) {
    const DateLocale& loc = dateLocale();
    for (int i = 0; i < 12; ++i) {
        const std::string& s = loc.shortMonths[static_cast<std::size_t>(i)];
        const std::string& l = loc.longMonths[static_cast<std::size_t>(i)];
        // The prefix test accepts forms between the short and the long name: "МАРТ" begins with
        // "Мар" though the long name is "марта". Letters after the prefix are not compared, and
        // the first month that matches wins.
        if (equalsNoCase(name, s) || equalsNoCase(name, l) || (name.size() >= 3 && startsWithNoCase(name, s)))
            return i + 1;
    }
    return 0;
}

// A run of digits or of other characters, cut at separators and wherever the kind changes, so
// "1Mar26" gives three tokens. The text is a view and must not outlive the string it points into.
struct Token {
    std::string_view text;
    bool digits;
};

}  // namespace

std::string Picture::formatDate(const Decimal& v) const {
    std::string shown;
    // With no day to show, the text to return is already in shown: empty for 0, a row of # for a
    // number outside the range. A fraction is dropped, so 82243.5 shows as day 82243.
    const std::optional<Long> n = wholeValueIn(v, kMinDate, kMaxDate, shown);
    if (!n) return shown;
    const CalendarDay c = calendarOf(*n);
    const std::string_view layout = dateLayout(fmt_);
    if (layout.empty()) return expandForm(localeDateForm(fmt_), {c.year, c.month, c.day, 0, 0, 0}, zero_);

    const DateLocale& loc = dateLocale();
    std::string out;
    out.reserve(16);
    for (char code : layout) {
        switch (code) {
            case 'M': twoDigits(out, c.month); break;
            case 'D': twoDigits(out, c.day); break;
            case 'y': twoDigits(out, c.year); break;
            case 'Y':
                twoDigits(out, c.year / 100);
                twoDigits(out, c.year);
                break;
            case 'n': out += loc.shortMonths[static_cast<std::size_t>(c.month - 1)]; break;
            case 'N': out += loc.longMonths[static_cast<std::size_t>(c.month - 1)]; break;
            // Only '/' takes the picture's separator. The blanks and comma of "n D, Y" stay as
            // they are, so a separator has no effect on that layout.
            case '/': out += sep_; break;
            default: out += code; break;
        }
    }
    const char first = layout.front();
    // The leading zero becomes a blank, not nothing, to keep the width: format 9 shows 2005 as "
    // 5/03/07". Layouts that start with a name or a four-digit year are left alone.
    if (!zero_ && (first == 'M' || first == 'D' || first == 'y') && out[0] == '0') out[0] = ' ';
    return out;
}

std::optional<Decimal> Picture::parseDate(std::string_view t) const {
    // Empty input is the zero value, not an error, matching formatDate, which shows 0 as empty
    // text. Input of separators alone yields no tokens and is refused further down.
    if (t.empty()) return Decimal{};
    const std::string_view layout = dateLayout(fmt_);
    const FieldOrder order = layout.empty() ? formOrder(localeDateForm(fmt_)) : layoutOrder(layout);
    // A locale form naming fewer than two date fields cannot be read back.
    if (order.order.size() < 2) return std::nullopt;

    std::vector<Token> tokens;
    for (std::size_t i = 0; i < t.size();) {
        if (isDateSeparator(t[i])) {
            ++i;
            continue;
        }
        const bool digits = isDigit(t[i]);
        std::size_t j = i;
        while (j < t.size() && !isDateSeparator(t[j]) && isDigit(t[j]) == digits) ++j;
        const std::string_view text = t.substr(i, j - i);
        bool literal = false;
        if (!digits)
            for (const auto& w : order.words) literal = literal || equalsNoCase(text, w);
        // Words of the form's own text are dropped here, so "1 марта 2026 г." leaves three tokens
        // for three fields.
        if (!literal) tokens.push_back({text, digits});
        i = j;
    }

    const std::size_t fields = order.order.size();
    std::string_view parts[3];
    // Declared at this level because the parts may point into it until the last field is read.
    std::string padded;
    if (tokens.size() == fields) {
        for (std::size_t i = 0; i < fields; ++i) parts[i] = tokens[i].text;
    } else if (tokens.size() == 1 && tokens[0].digits) {
        // Digits only: day and month take two each, the year the rest (two or four).
        // An odd count lacks the first field's leading zero (shown as a blank).
        if (tokens[0].text.size() % 2 == 1) {
            padded.assign(1, '0');
            padded += tokens[0].text;
            tokens[0].text = padded;
        }
        const std::string_view d = tokens[0].text;
        // For day, month and year "01032026" leaves 8 - 4 = 4 digits and "010326" leaves 2. With
        // too few digits the unsigned subtraction wraps, but the size test in the next condition
        // refuses those anyway.
        const std::size_t yearLen = d.size() - 2 * (fields - 1);
        if (d.size() < 2 * fields || (yearLen != 2 && yearLen != 4)) return std::nullopt;
        std::size_t pos = 0;
        for (std::size_t i = 0; i < fields; ++i) {
            const std::size_t len = order.order[i] == 'Y' ? yearLen : 2;
            parts[i] = d.substr(pos, len);
            pos += len;
        }
    } else {
        return std::nullopt;
    }

    // The day stays 1 when the layout has none, so "03/2026" reads as 1 March 2026.
    int day = 1, month = 0, year = 0;
    for (std::size_t i = 0; i < fields; ++i) {
        const std::string_view p = parts[i];
        const bool digits = isDigit(p.front());
        std::size_t pos = 0;
        switch (order.order[i]) {
            case 'D':
                if (!digits || p.size() > 2) return std::nullopt;
                day = static_cast<int>(readNumber(p, pos, 99));
                break;
            case 'M':
                if (digits) {
                    if (p.size() > 2) return std::nullopt;
                    month = static_cast<int>(readNumber(p, pos, 99));
                } else {
                    // An unknown name gives month 0, which is refused below as no calendar date.
                    // Setting pos to the end satisfies the check that the whole part was used.
                    month = monthOfName(p);
                    pos = p.size();
                }
                break;
            case 'Y':
                // One or two digits are expanded to a full year, 49 to 2049 and 50 to 1950. Three
                // digits are refused, being neither a short nor a full year.
                if (!digits || p.size() == 3 || p.size() > 4) return std::nullopt;
                year = static_cast<int>(readNumber(p, pos, 9999));
                if (p.size() <= 2) year = expandYear(year);
                break;
            default: return std::nullopt;
        }
        if (pos != p.size()) return std::nullopt;
    }
    const Long date = calendarDate(year, month, day);
    // Catches what the field checks let through, such as 31/02/2026 or month 13. Seven digits
    // "0103202" also end here: padded to "00103202", they read as day 00.
    if (date == 0) return std::nullopt;
    return Decimal(date);
}

}  // namespace rt
