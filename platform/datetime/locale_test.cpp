/*
 * Switches the shared locale to Russian and back, checking samples of the month names and all
 * marks and forms.
 */
#include "platform/datetime/locale.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(DateLocaleTest, RussianValuesReplaceTheEnglishOnes) {
    // Holds only while nothing earlier in the process has left another locale installed.
    EXPECT_EQ(dateLocale().shortMonths[0], "Jan");
    setRussianDateLocale();
    const DateLocale& l = dateLocale();
    EXPECT_EQ(l.shortMonths[0], "Янв"_cp);
    EXPECT_EQ(l.shortMonths[4], "Май"_cp);
    EXPECT_EQ(l.shortMonths[11], "Дек"_cp);
    EXPECT_EQ(l.longMonths[2], "марта"_cp);
    EXPECT_EQ(l.longMonths[8], "сентября"_cp);
    EXPECT_EQ(l.am, "ут"_cp);
    EXPECT_EQ(l.pm, "вч"_cp);
    EXPECT_EQ(l.shortDate, "dd.MM.yyyy");
    EXPECT_EQ(l.longDate, "d MMMM yyyy г."_cp);
    EXPECT_EQ(l.shortTime, "HH:mm");
    EXPECT_EQ(l.longTime, "HH:mm:ss");
    // The locale outlives the test, so English is put back for whatever runs next.
    setEnglishDateLocale();
    EXPECT_EQ(dateLocale().longMonths[2], "March");
}

}  // namespace
}  // namespace rt
