/*
 * Converts between calendar dates and day numbers by way of a day count from 1970, which
 * kEpochShift moves to the program's numbering. dateOf rolls odd months and days over, while
 * calendarDate refuses them; the date parts and age are read back through calendarOf.
 */
#include "platform/datetime/date.h"

#include <cstdint>

namespace rt {

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date (month 1..12).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDay civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days, so that the last day of a leap year is not counted
    // into the next one.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// 1 January 1970 is 0 in the helpers and 61730 in the program, so the shift is -61730.
const std::int64_t kEpochShift = daysFromCivil(1801, 1, 1) - kMinDate;

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int expandYear(int year) {
    if (year < 0 || year > 99) return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

bool isValidDate(Long date) { return date >= kMinDate && date <= kMaxDate; }

Long dateOf(int month, int day, int year) {
    std::int64_t y = expandYear(year);
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;  // 0-based, may be out of range
    // Rounds down for negative months too: month -11 gives m0 = -12 and carry -1, which leaves
    // January of the year before.
    std::int64_t carry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    y += carry;
    m0 -= carry * 12;
    // Days are added to the first of the month, so day 0 of March 2024 lands on 29 February.
    const std::int64_t n = daysFromCivil(y, static_cast<int>(m0 + 1), 1) +
                           (static_cast<std::int64_t>(day) - 1) - kEpochShift;
    // The range is checked in 64 bits, before the result is narrowed.
    return n >= kMinDate && n <= kMaxDate ? static_cast<Long>(n) : 0;
}

Long calendarDate(int year, int month, int day) {
    // A month outside 1..12 has 0 days, so this test refuses it as well.
    if (year < 1801 || year > 9999 || day < 1 || day > daysInMonth(month, year)) return 0;
    return static_cast<Long>(daysFromCivil(year, month, day) - kEpochShift);
}

CalendarDay calendarOf(Long date) {
    if (!isValidDate(date)) return {};
    return civilFromDays(date + kEpochShift);
}

int dayOf(Long date) { return calendarOf(date).day; }
int monthOf(Long date) { return calendarOf(date).month; }
int yearOf(Long date) { return calendarOf(date).year; }
int weekdayOf(Long date) { return date < 0 ? 0 : date % 7; }

int age(Long birth, Long base) {
    if (!isValidDate(birth) || !isValidDate(base) || base < birth) return 0;
    const CalendarDay b = calendarOf(birth);
    const CalendarDay n = calendarOf(base);
    int years = n.year - b.year;
    // The year is not complete until the birthday; for 29 February that is 1 March in a common
    // year.
    if (n.month < b.month || (n.month == b.month && n.day < b.day)) --years;
    return years;
}

int age(Long birth) { return age(birth, today()); }

}  // namespace rt
