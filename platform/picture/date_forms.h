#pragma once
// Layouts of the date and time pictures and of the locale's date/time forms.

#include <string>
#include <string_view>
#include <vector>

namespace rt::picture_detail {

// Fixed layouts of date formats 1..16 and time formats 1..6, one code per character:
//   dates: 'M' month (2 digits), 'D' day, 'y' year (2 digits), 'Y' year (4), 'n' short month
//          name, 'N' long month name; times: 'H' hour 0..23, 'h' hour 1..12, 'm' minute,
//          's' second, 'x' the AM/PM mark; '/' the picture's separator; others themselves.
// Empty for the locale formats (date 17, 18; time 7, 8).
std::string_view dateLayout(int format);
std::string_view timeLayout(int format);
// The locale form of date 17/18 or time 7/8.
const std::string& localeDateForm(int format);
const std::string& localeTimeForm(int format);

struct ClockParts {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

// Expands a locale form (tokens in platform/datetime/locale.h). The form's first field, when
// it is a number, follows the picture's "0" option: with firstZero at least two digits
// ("05 марта"), without it a leading zero of a two-digit field shown as a blank (" 5.03.2001").
std::string expandForm(std::string_view form, const ClockParts& parts, bool firstZero);

// Date fields of a form or layout in order ("DMY", "MY" ...) and, for forms, the words of its
// literal text (typed dates may repeat them: "1 марта 2026 г.").
struct FieldOrder {
    std::string order;
    std::vector<std::string> words;
};
FieldOrder layoutOrder(std::string_view layout);
FieldOrder formOrder(std::string_view form);

int dateWidth(int format);
int timeWidth(int format);

}  // namespace rt::picture_detail
