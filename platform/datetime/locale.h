#pragma once
// The date and time texts of the locale: month names, the 12-hour marks and the system's
// short/long date and time forms (date pictures 17 and 18, time pictures 7 and 8).
//
// All texts are cp1251. The forms use the usual system tokens:
//   dates: d (day, no leading zero), dd, M (month number), MM, MMM (short name),
//          MMMM (long name), yy, yyyy;
//   times: h / hh (12-hour), H / HH (24-hour), m / mm, s / ss, t (first letter of the mark),
//          tt (the mark).
// Any other character stands for itself; text in single quotes is taken literally ('' is a
// quote). Cyrillic letters are never tokens.

#include <array>
#include <string>

namespace rt {

struct DateLocale {
    std::array<std::string, 12> shortMonths;  // "Jan" .. "Dec"
    std::array<std::string, 12> longMonths;   // spelled months (genitive in Russian)
    std::string am;                           // morning mark of 12-hour times
    std::string pm;                           // evening mark
    std::string shortDate;                    // e.g. "MM/dd/yyyy"
    std::string longDate;                     // e.g. "MMMM d, yyyy"
    std::string shortTime;                    // e.g. "h:mm tt"
    std::string longTime;                     // e.g. "h:mm:ss tt"
};

// The process-wide locale. Starts with the English values of englishDateLocale(); start-up
// installs the Russian ones. Change it only while no other thread formats dates.
DateLocale& dateLocale();

DateLocale englishDateLocale();
// Short months "Янв".."Дек", long months "января".."декабря", marks "ут"/"вч",
// short date "dd.MM.yyyy", long date "d MMMM yyyy г.", short time "HH:mm", long time "HH:mm:ss".
DateLocale russianDateLocale();

void setRussianDateLocale();  // dateLocale() = russianDateLocale()
void setEnglishDateLocale();  // dateLocale() = englishDateLocale()

}  // namespace rt
