/*
 * Checks the packing of times in both directions with one table of readings, then the values and
 * parts that must be refused.
 */
#include "platform/datetime/time_of_day.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(TimeOfDayTest, ValuesAndParts) {
    // The first rows each raise one part by a single unit, so a wrong multiplier shows up in its
    // own row; the last is the largest time.
    const struct {
        int h, m, s, cs;
        Long value;
    } cases[] = {
        {0, 0, 0, 0, 1},
        {0, 0, 0, 1, 2},
        {0, 0, 1, 0, 101},
        {0, 1, 0, 0, 6001},
        {17, 30, 0, 0, 6300001},
        {23, 59, 59, 99, 8640000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(timeOf(c.h, c.m, c.s, c.cs), c.value);
        EXPECT_EQ(hourOf(c.value), c.h);
        EXPECT_EQ(minuteOf(c.value), c.m);
        EXPECT_EQ(secondOf(c.value), c.s);
        EXPECT_EQ(hundredthOf(c.value), c.cs);
    }
}

TEST(TimeOfDayTest, OutOfRange) {
    EXPECT_EQ(timeOf(24, 0), 0);
    EXPECT_EQ(timeOf(-1, 0), 0);
    EXPECT_EQ(timeOf(1, 60), 0);
    EXPECT_EQ(timeOf(1, 0, 60), 0);
    EXPECT_EQ(timeOf(1, 0, 0, 100), 0);
    // 8640001 is one past 23:59:59.99; without the range check its hour would come out as 24.
    for (Long t : {0, -1, 8640001}) {
        EXPECT_EQ(hourOf(t), 0) << t;
        EXPECT_EQ(minuteOf(t), 0) << t;
        EXPECT_FALSE(isValidTime(t)) << t;
    }
}

}  // namespace
}  // namespace rt
