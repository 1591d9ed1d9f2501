/*
 * Checks the date functions against tables of known values, converting both ways where a day
 * number is given. The roll-over, weekday and age tests build their dates with calendarDate, so
 * they rest on the calendar table being right. The last test replaces the clock for every thread
 * and clears it again before it looks at the real one.
 */
#include "platform/datetime/date.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// The rows sit around the century rule: 28 February and 1 March are neighbours in 1900 (36221,
// 36222) and in 2100, while 29 February lies between them in 2000.
struct CalendarCase {
    int year, month, day;
    Long number;
};

// Day numbers worked out independently of the code under test.
const CalendarCase kCalendar[] = {
    {1801, 1, 1, 4},         {1801, 1, 2, 5},         {1801, 12, 31, 368},
    {1900, 2, 28, 36221},    {1900, 3, 1, 36222},     {2000, 2, 29, 72746},
    {2000, 3, 1, 72747},     {2100, 2, 28, 109270},   {2100, 3, 1, 109271},
    {1970, 1, 1, 61730},     {2026, 3, 1, 82243},     {9999, 12, 31, 2994626},
};

TEST(DateTest, CalendarDatesAndBack) {
    for (const auto& c : kCalendar) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        EXPECT_EQ(calendarDate(c.year, c.month, c.day), c.number);
        // The argument order differs: dateOf takes month, day, year and calendarDate takes year,
        // month, day.
        EXPECT_EQ(dateOf(c.month, c.day, c.year), c.number);
        EXPECT_EQ(yearOf(c.number), c.year);
        EXPECT_EQ(monthOf(c.number), c.month);
        EXPECT_EQ(dayOf(c.number), c.day);
    }
}

TEST(DateTest, DaysThatDoNotExist) {
    EXPECT_EQ(calendarDate(1900, 2, 29), 0);
    EXPECT_EQ(calendarDate(2100, 2, 29), 0);
    EXPECT_EQ(calendarDate(2025, 4, 31), 0);
    EXPECT_EQ(calendarDate(2025, 13, 1), 0);
    EXPECT_EQ(calendarDate(1800, 12, 31), 0);
    EXPECT_EQ(calendarDate(10000, 1, 1), 0);
    EXPECT_EQ(daysInMonth(2, 1900), 28);
    EXPECT_EQ(daysInMonth(2, 2000), 29);
    EXPECT_EQ(daysInMonth(0, 2000), 0);
}

TEST(DateTest, PartsOfNoDateAndOutOfRange) {
    // 3 and kMaxDate + 1 are the nearest numbers outside the valid range on either side.
    for (Long d : {0, 3, -5, kMaxDate + 1}) {
        EXPECT_EQ(dayOf(d), 0) << d;
        EXPECT_EQ(monthOf(d), 0) << d;
        EXPECT_EQ(yearOf(d), 0) << d;
    }
}

struct RollCase {
    int month, day, year;
    int wantYear, wantMonth, wantDay;  // 0 0 0: no date
};

// Covers both ends of the two-digit window (49 is 2049, 50 is 1950) and results that leave the
// range. Year 100 is past the window and taken as written, so it falls before 1801 and gives 0.
const RollCase kRoll[] = {
    {13, 1, 2025, 2026, 1, 1},    {0, 15, 2026, 2025, 12, 15},  {-11, 1, 2026, 2025, 1, 1},
    {-12, 1, 2026, 2024, 12, 1},  {25, 1, 2024, 2026, 1, 1},    {3, 0, 2024, 2024, 2, 29},
    {3, 0, 2023, 2023, 2, 28},    {1, 32, 2026, 2026, 2, 1},    {1, -1, 2026, 2025, 12, 30},
    {2, 29, 2025, 2025, 3, 1},    {1, 366, 2024, 2024, 12, 31}, {12, 32, 9999, 0, 0, 0},
    {1, 0, 1801, 0, 0, 0},        {1, 1, 26, 2026, 1, 1},       {1, 1, 49, 2049, 1, 1},
    {1, 1, 50, 1950, 1, 1},       {1, 1, 99, 1999, 1, 1},       {1, 1, 0, 2000, 1, 1},
    {1, 1, 100, 0, 0, 0},         {1, 1, 1000000, 0, 0, 0},     {1, 1000000, 1801, 4538, 11, 27},
};

TEST(DateTest, DateRollsOverLikeTheLanguage) {
    for (const auto& c : kRoll) {
        SCOPED_TRACE(testing::Message() << "DATE(" << c.month << ',' << c.day << ',' << c.year << ')');
        const Long want = c.wantYear ? calendarDate(c.wantYear, c.wantMonth, c.wantDay) : 0;
        // Guards the table itself: a mistyped expected date would turn into 0 and could agree with
        // a wrong 0 from dateOf.
        ASSERT_TRUE(!c.wantYear || want != 0);
        EXPECT_EQ(dateOf(c.month, c.day, c.year), want);
    }
}

TEST(DateTest, WeekdaysOfKnownDates) {
    // The weekday is the remainder by 7: 1 March 2026 is 82243, which is 7 times 11749, so it is
    // 0, a Sunday.
    const struct {
        int y, m, d, weekday;
    } cases[] = {
        {1801, 1, 1, 4},  {1900, 3, 1, 4}, {2000, 2, 29, 2}, {2026, 3, 1, 0},
        {2025, 12, 31, 3}, {1970, 1, 1, 4}, {9999, 12, 31, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weekdayOf(calendarDate(c.y, c.m, c.d)), c.weekday) << c.y << '-' << c.m << '-' << c.d;
}

TEST(DateTest, AgeAroundBirthdays) {
    const Long birth = calendarDate(1990, 6, 15);
    // Born on a leap day: still 0 years old on 28 February 2001 and 1 on 1 March, but exactly 4 on
    // 29 February 2004.
    const Long leapBirth = calendarDate(2000, 2, 29);
    const struct {
        Long birth, base;
        int years;
    } cases[] = {
        {birth, calendarDate(2025, 6, 14), 34},  {birth, calendarDate(2025, 6, 15), 35},
        {birth, calendarDate(2025, 6, 16), 35},  {birth, birth, 0},
        {leapBirth, calendarDate(2001, 2, 28), 0}, {leapBirth, calendarDate(2001, 3, 1), 1},
        {leapBirth, calendarDate(2004, 2, 29), 4}, {birth, calendarDate(1990, 6, 14), 0},
        {0, calendarDate(2025, 1, 1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(age(c.birth, c.base), c.years) << c.birth << ' ' << c.base;
}

TEST(DateTest, OverrideFixesTodayAndClock) {
    // The time counts hundredths from 1, so 6300001 is 63000 seconds after midnight, 17:30.
    setClockOverride(calendarDate(2026, 3, 1), 6300001);
    EXPECT_EQ(today(), 82243);
    EXPECT_EQ(clockTime(), 6300001);
    EXPECT_EQ(age(calendarDate(2000, 3, 1)), 26);
    // Born one day later in the year than the fixed today, so the 26th year is not yet complete.
    EXPECT_EQ(age(calendarDate(2000, 3, 2)), 25);
    clearClockOverride();
    EXPECT_TRUE(isValidDate(today()));
    EXPECT_GE(clockTime(), 1);
    // A day has 24 * 60 * 60 * 100 = 8640000 hundredths, and counting from 1 makes that the last
    // value.
    EXPECT_LE(clockTime(), 8640000);
}

}  // namespace
}  // namespace rt
