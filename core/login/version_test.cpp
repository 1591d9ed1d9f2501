/*
 * Checks the fixed build number and the date conversion: two-digit and blank-padded days, the
 * first and last months, and a text that is no date and comes through unchanged.
 */
#include "core/login/version.h"

#include <gtest/gtest.h>

namespace {

TEST(Version, BuildNumberHasFourDigits) {
    EXPECT_EQ(core::buildNumberText(), "0602");
}

TEST(Version, BuildStampIsDayMonthTwoDigitYearAndTime) {
    struct Row {
        const char *date, *time, *shown;
    };
    const Row rows[] = {
        {"Dec 21 2025", "14:03:07", "21.12.25 14:03"},
        {"Jan  5 2001", "09:00:59", "05.01.01 09:00"},
        {"Oct 10 1999", "23:59:59", "10.10.99 23:59"},
        {"???", "00:00:00", "??? 00:00"},
    };
    for (const Row& r : rows) EXPECT_EQ(core::buildStamp(r.date, r.time), r.shown) << r.date;
}

}  // namespace
