// T pictures: time values shown and typed as clock times.

#include "platform/datetime/locale.h"
#include "platform/datetime/time_of_day.h"
#include "platform/picture/date_forms.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_util.h"

#include <cstdint>

namespace rt {

using namespace picture_detail;

namespace {

bool isTimeSeparator(char c) { return c == ':' || c == '.' || c == '-' || c == ',' || c == ' '; }

}  // namespace

// A value outside 1 to kTimeOfDayMax yields no number, and the text to show in its place is
// already in shown.
std::string Picture::formatTime(const Decimal& v) const {
    std::string shown;
    const std::optional<Long> n = wholeValueIn(v, 1, kTimeOfDayMax, shown);
    if (!n) return shown;
    const Long t = *n;
    const int hour = hourOf(t), minute = minuteOf(t), second = secondOf(t);
    const std::string_view layout = timeLayout(fmt_);
    // A format without a fixed layout takes its form from the current locale.
    if (layout.empty()) return expandForm(localeTimeForm(fmt_), {0, 0, 0, hour, minute, second}, zero_);

    const DateLocale& loc = dateLocale();
    std::string out;
    out.reserve(12);
    auto two = [&](int x) {
        out += static_cast<char>('0' + x / 10);
        out += static_cast<char>('0' + x % 10);
    };
    for (char code : layout) {
        switch (code) {
            case 'H': two(hour); break;
            // Hours 0 and 12 both show as 12 on the twelve-hour clock; 17 shows as 5.
            case 'h': two(hour % 12 == 0 ? 12 : hour % 12); break;
            case 'm': two(minute); break;
            case 's': two(second); break;
            case 'x': out += hour < 12 ? loc.am : loc.pm; break;
            case ':': out += sep_; break;
            default: out += code; break;
        }
    }
    // A blank replaces the zero rather than dropping it, so the width stays the same: "09:05"
    // becomes " 9:05".
    if (!zero_ && out[0] == '0') out[0] = ' ';
    return out;
}

// Neither the format nor the separator of the picture is consulted, so a time typed in another
// layout reads too. Empty text is the zero value, not a refusal.
std::optional<Decimal> Picture::parseTime(std::string_view t) const {
    if (t.empty()) return Decimal{};
    const DateLocale& loc = dateLocale();
    int mark = 0;  // 1 morning, 2 evening
    // The locale's marks are tried before AM and PM, which work in any locale. An empty mark is
    // passed over because it would match the end of any text.
    for (const auto& [text, which] : {std::pair<std::string_view, int>{loc.am, 1}, {loc.pm, 2}, {"AM", 1}, {"PM", 2}}) {
        if (!text.empty() && endsWithNoCase(t, text)) {
            mark = which;
            t = trimBlanks(t.substr(0, t.size() - text.size()));
            break;
        }
    }
    std::string_view parts[3];
    std::size_t count = 0;
    // Separators are skipped in runs and also at the front, so the padded " 9:05" reads. Another
    // non-digit or a fourth number refuses the text.
    for (std::size_t i = 0; i < t.size();) {
        if (isTimeSeparator(t[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < t.size() && isDigit(t[j])) ++j;
        if (j == i || count == 3) return std::nullopt;
        parts[count++] = t.substr(i, j - i);
        i = j;
    }
    if (count == 0) return std::nullopt;
    if (count == 1 && parts[0].size() > 2) {
        // Digits only: hhmm or hhmmss, the hour taking what is left.
        const std::string_view d = parts[0];
        if (d.size() > 6) return std::nullopt;
        // The last two or four digits are minutes, or minutes and seconds: "905" splits as 9 and
        // 05, "90500" as 9, 05 and 00.
        const std::size_t hourLen = d.size() > 4 ? d.size() - 4 : d.size() - 2;
        parts[0] = d.substr(0, hourLen);
        parts[1] = d.substr(hourLen, 2);
        count = 2;
        if (d.size() > 4) {
            parts[2] = d.substr(hourLen + 2);
            count = 3;
        }
    }
    int values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        if (parts[i].size() > 2) return std::nullopt;
        std::size_t pos = 0;
        values[i] = static_cast<int>(readNumber(parts[i], pos, 99));
    }
    int hour = values[0];
    if (mark) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // Taking the hour modulo 12 first makes 12 AM hour 0 and 12 PM hour 12, while 5 PM becomes
        // 17.
        hour = hour % 12 + (mark == 2 ? 12 : 0);
    }
    const Long v = timeOf(hour, values[1], values[2]);
    // Midnight is 1, so 0 from timeOf means parts off the clock, such as 24:00 or 17:60.
    if (v == 0) return std::nullopt;
    return Decimal(v);
}

}  // namespace rt
