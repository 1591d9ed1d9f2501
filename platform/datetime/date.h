#pragma once
// Dates as day numbers and the clock of the program.
//
// A date is a day number: 4 is 1 January 1801 and every day adds 1 (so 28 December 1800
// would be 0); 0 means "no date". Valid dates run from 1 January 1801 (4) to 31 December 9999
// (kMaxDate). The calendar is the Gregorian one throughout (1900 and 2100 are not leap years,
// 2000 is). weekdayOf(d) == d % 7 with 0 for Sunday: 1 January 1801 was a Thursday (4).
//
// Two-digit years: a year 0..99 given to dateOf (and typed into a date entry) is taken in the
// fixed window 1950..2049: 0..49 are 2000..2049, 50..99 are 1950..1999.

#include "platform/numeric/types.h"

namespace rt {

inline constexpr Long kMinDate = 4;        // 1 January 1801
inline constexpr Long kMaxDate = 2994626;  // 31 December 9999

bool isLeapYear(int year);
int daysInMonth(int month, int year);  // 0 for a month outside 1..12

// Four-digit year of a year as written: 0..99 through the window above, others unchanged.
int expandYear(int year);

// The language's DATE(month, day, year). Month and day outside their ranges roll over:
// month 13 of 2025 is January 2026, month 0 is December of the year before, day 0 is the last
// day of the previous month, day 32 of January is 1 February, negative days count back.
// The year goes through expandYear first. A result outside 1801..9999 gives 0.
Long dateOf(int month, int day, int year);

// The day number of an exact calendar date (four-digit year, no window), or 0 when the day
// does not exist or lies outside the valid range. No roll-over: 31 February is 0.
Long calendarDate(int year, int month, int day);

bool isValidDate(Long date);  // kMinDate..kMaxDate

// Parts of a date; 0 for 0 and for any day number outside the valid range.
int dayOf(Long date);    // 1..31
int monthOf(Long date);  // 1..12
int yearOf(Long date);   // 1801..9999
int weekdayOf(Long date);  // date % 7, 0 Sunday .. 6 Saturday; 0 for dates below 0

struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
};
CalendarDay calendarOf(Long date);  // all 0 outside the valid range

// The language's AGE: whole years from birth to base. A birthday on 29 February is reached
// on 1 March in a year without one. 0 when either date is invalid or base is before birth.
int age(Long birth, Long base);
int age(Long birth);  // base = today()

// Local date and time of now (or of the override below).
Long today();      // day number of the local date
Long clockTime();  // hundredths of a second since local midnight, plus 1

// Test hook: fixes what today() and clockTime() report, for every thread, until cleared.
void setClockOverride(Long date, Long time);
void clearClockOverride();

}  // namespace rt
