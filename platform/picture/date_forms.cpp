/*
 * Turns a date or time format number into what the rest of the picture code draws from. Formats
 * with a fixed layout get one code per character, and a number outside that range gets an empty
 * layout, which tells the width functions here and the date formatter and parser to use the
 * locale's form instead. Those forms are split by walkForm, through which expansion, field order
 * and width all go, so the three agree on where a token ends. The locale is asked for anew in each
 * call, so nothing computed here outlives a change of locale.
 */
#include "platform/picture/date_forms.h"

#include "platform/datetime/locale.h"

#include <algorithm>

namespace rt::picture_detail {

namespace {

// Indexed by format minus 1, so the order is fixed by the picture syntax: format 6 is "D/M/Y". The
// bound 16 is repeated in dateLayout and must change with the table.
constexpr std::string_view kDateLayouts[] = {
    "M/D/y", "M/D/Y", "n D, Y", "N D, Y", "D/M/y", "D/M/Y", "D n y", "D n Y",
    "y/M/D", "Y/M/D", "yMD",    "YMD",    "M/y",   "M/Y",   "y/M",   "Y/M",
};
constexpr std::string_view kTimeLayouts[] = {"H:m", "Hm", "h:mx", "H:m:s", "Hms", "h:m:sx"};

bool isFormLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' ||
           c == 't';
}

// Keeps only the last two digits: 2005 gives "05", and a caller wanting the century passes 2005 /
// 100 = 20 first. A negative value would yield characters that are not digits.
void twoDigits(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

void plainNumber(std::string& out, int v) {
    if (v >= 10) out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

// Counts bytes, which equal characters only in a single-byte encoding.
std::size_t longest(const std::array<std::string, 12>& names) {
    std::size_t n = 0;
    for (const auto& s : names) n = std::max(n, s.size());
    return n;
}

// Calls token(letter, count) for each token and literal(text) for literal runs.
template <class Token, class Literal>
void walkForm(std::string_view form, Token token, Literal literal) {
    for (std::size_t i = 0; i < form.size();) {
        const char c = form[i];
        // Inside quotes letters lose their meaning as tokens, and a doubled quote stands for one
        // quote. A quote that is never closed takes the rest of the form as text.
        if (c == '\'') {
            std::string text;
            ++i;
            while (i < form.size()) {
                if (form[i] == '\'') {
                    if (i + 1 < form.size() && form[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += form[i++];
            }
            // A bare '' closes at once and leaves the text empty, yet it means one quote. With i
            // now just past the pair, form[i - 2] is the opening quote, which tells this case from
            // a lone quote ending the form.
            if (text.empty() && i >= 2 && form[i - 2] == '\'') text.assign(1, '\'');
            literal(std::string_view(text));
        } else if (isFormLetter(c)) {
            // A token is a run of one letter, so "ddMM" gives d with 2 and M with 2, and the
            // length picks the style.
            std::size_t n = 1;
            while (i + n < form.size() && form[i + n] == c) ++n;
            token(c, static_cast<int>(n));
            i += n;
        } else {
            // Unquoted text arrives one character per call, so a callback that needs whole words
            // has to gather them itself, as formOrder does.
            literal(form.substr(i, 1));
            ++i;
        }
    }
}

}  // namespace

std::string_view dateLayout(int format) {
    return format >= 1 && format <= 16 ? kDateLayouts[format - 1] : std::string_view{};
}

std::string_view timeLayout(int format) {
    return format >= 1 && format <= 6 ? kTimeLayouts[format - 1] : std::string_view{};
}

// Any number but 18 gets the short form, so callers rule out the fixed formats first.
const std::string& localeDateForm(int format) {
    return format == 18 ? dateLocale().longDate : dateLocale().shortDate;
}

const std::string& localeTimeForm(int format) {
    return format == 8 ? dateLocale().longTime : dateLocale().shortTime;
}

namespace {

// A month name is looked up at month - 1, so p.month must be 1 to 12 for runs of three or more M.
// ClockParts starts with month 0, which is not a valid index here.
void expandToken(std::string& out, char c, int n, const ClockParts& p, const DateLocale& loc) {
    switch (c) {
        case 'd': n == 1 ? plainNumber(out, p.day) : twoDigits(out, p.day); break;
        case 'M':
            if (n >= 4) out += loc.longMonths[static_cast<std::size_t>(p.month - 1)];
            else if (n == 3) out += loc.shortMonths[static_cast<std::size_t>(p.month - 1)];
            else if (n == 2) twoDigits(out, p.month);
            else plainNumber(out, p.month);
            break;
        case 'y':
            // Three or more letters print four digits in two halves: 2005 gives "20", then "05".
            if (n >= 3) {
                twoDigits(out, p.year / 100);
                twoDigits(out, p.year);
            } else {
                twoDigits(out, p.year);
            }
            break;
        case 'h':
        case 'H': {
            int h = p.hour;
            // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
            if (c == 'h') h = h % 12 == 0 ? 12 : h % 12;
            n == 1 ? plainNumber(out, h) : twoDigits(out, h);
            break;
        }
        case 'm': n == 1 ? plainNumber(out, p.minute) : twoDigits(out, p.minute); break;
        case 's': n == 1 ? plainNumber(out, p.second) : twoDigits(out, p.second); break;
        case 't': {
            const std::string& mark = p.hour < 12 ? loc.am : loc.pm;
            out += n == 1 ? mark.substr(0, 1) : mark;
            break;
        }
        default: break;
    }
}

}  // namespace

std::string expandForm(std::string_view form, const ClockParts& p, bool firstZero) {
    const DateLocale& loc = dateLocale();
    std::string out;
    bool first = true;
    walkForm(
        form,
        [&](char c, int n) {
            // Names, the AM/PM mark and a four-digit year are not subject to the "0" option.
            const bool number = c != 't' && !(c == 'M' && n >= 3) && !(c == 'y' && n >= 3);
            if (first && number) {
                // The first field follows the "0" option: two digits with it, a leading
                // zero shown as a blank without it.
                const std::size_t at = out.size();
                // Raising the count to 2 makes a single "d" print 7 as "07".
                expandToken(out, c, firstZero ? std::max(n, 2) : n, p, loc);
                // The size test lets only a two-character field lose its zero: "HH" at midnight
                // gives "00" and then " 0", while a lone "H" keeps its "0".
                if (!firstZero && out.size() == at + 2 && out[at] == '0') out[at] = ' ';
            } else {
                expandToken(out, c, n, p, loc);
            }
            // Cleared by any token but not by literal text. Quoted text before the day therefore
            // leaves the option to the day, while a leading month name uses it up, as in "March 7,
            // 2005".
            first = false;
        },
        [&](std::string_view text) { out += text; });
    return out;
}

// Month names count as the month, so "n D, Y" gives "MDY" and "M/Y" gives "MY".
FieldOrder layoutOrder(std::string_view layout) {
    FieldOrder f;
    for (char c : layout) {
        if (c == 'D') f.order += 'D';
        if (c == 'M' || c == 'n' || c == 'N') f.order += 'M';
        if (c == 'y' || c == 'Y') f.order += 'Y';
    }
    return f;
}

FieldOrder formOrder(std::string_view form) {
    FieldOrder f;
    std::string word;
    auto endWord = [&] {
        if (!word.empty()) f.words.push_back(word);
        word.clear();
    };
    walkForm(
        form,
        [&](char c, int) {
            // A token ends the word before it, so text on its two sides is not joined.
            endWord();
            const char field = c == 'd' ? 'D' : c == 'M' ? 'M' : c == 'y' ? 'Y' : 0;
            // Time letters map to 0 and are passed over, and a repeated field counts once. The
            // order thus has at most three letters, which parseDate relies on for its array of
            // three parts.
            if (field && f.order.find(field) == std::string::npos) f.order += field;
        },
        [&](std::string_view text) {
            for (char c : text) {
                const bool separator = c == ' ' || c == '/' || c == '.' || c == '-' || c == ',' ||
                                       c == ':';
                // Words are cut at the separators that typed dates are cut at, plus the colon, so
                // "г." is kept as "г" and matches the typed text.
                if (separator) endWord();
                else word += c;
            }
        });
    endWord();
    return f;
}

// Gives the widest result, not that of one date: numbers count two places even for a single
// letter, and names count as the longest. A form showing "31 октября 1959 г." needs 2 + 1 + 8 + 1
// + 4 + 1 + 2 = 19, because "сентября" has 8 letters.
static int formWidth(std::string_view form) {
    const DateLocale& loc = dateLocale();
    int w = 0;
    walkForm(
        form,
        [&](char c, int n) {
            if (c == 'M' && n == 3) w += static_cast<int>(longest(loc.shortMonths));
            else if (c == 'M' && n >= 4) w += static_cast<int>(longest(loc.longMonths));
            else if (c == 'y' && n >= 3) w += 4;
            else if (c == 't') w += n == 1 ? 1 : static_cast<int>(std::max(loc.am.size(), loc.pm.size()));
            else w += 2;
        },
        [&](std::string_view text) { w += static_cast<int>(text.size()); });
    return w;
}

// "n D, Y" with three-letter month names gives 3 + 1 + 2 + 1 + 1 + 4 = 12.
int dateWidth(int format) {
    const std::string_view layout = dateLayout(format);
    if (layout.empty()) return formWidth(localeDateForm(format));
    const DateLocale& loc = dateLocale();
    int w = 0;
    for (char c : layout) {
        if (c == 'Y') w += 4;
        else if (c == 'M' || c == 'D' || c == 'y') w += 2;
        else if (c == 'n') w += static_cast<int>(longest(loc.shortMonths));
        else if (c == 'N') w += static_cast<int>(longest(loc.longMonths));
        else w += 1;
    }
    return w;
}

// The AM/PM mark counts as the longer of the two, so "h:m:sx" is 8 plus that length.
int timeWidth(int format) {
    const std::string_view layout = timeLayout(format);
    if (layout.empty()) return formWidth(localeTimeForm(format));
    const DateLocale& loc = dateLocale();
    int w = 0;
    for (char c : layout) {
        if (c == 'x') w += static_cast<int>(std::max(loc.am.size(), loc.pm.size()));
        else if (c == ':') w += 1;
        else w += 2;
    }
    return w;
}

}  // namespace rt::picture_detail
