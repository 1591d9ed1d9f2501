/*
 * Checks clock-time pictures in both directions under the English and Russian date locales. Tables
 * pair a picture with the text expected for one evening and one morning time, and a further table
 * pairs typed text with the time it stands for or a refusal. A closing loop formats times in the
 * eight formats and parses them back. The locale is state shared by these tests: format and parse
 * read it at the time of the call, so a test sets it first and the fixture puts English back
 * afterwards.
 */
#include "platform/datetime/locale.h"
#include "platform/datetime/time_of_day.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_test_util.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

using picture_test::pic;

// The evening time has a two-digit hour and non-zero seconds; the morning one has a one-digit
// hour, which shows the difference between blank and zero padding.
const Long kEvening = timeOf(17, 30, 5);
const Long kMorning = timeOf(9, 5, 0);

class TimePictureTest : public testing::Test {
protected:
    // Without this, a test that switched to Russian would change the expected texts of the tests
    // run after it.
    void TearDown() override { setEnglishDateLocale(); }
    static std::string show(std::string_view picture, Long t) { return pic(picture).format(Decimal(t)); }
};

struct TimeCase {
    std::string picture;
    std::string evening;  // 17:30:05
    std::string morning;  // 09:05:00
};

// A zero before the format digit keeps the leading zero, and a character after it replaces the
// colon. The underscore stands for a blank and the backquote for a comma.
const TimeCase kEnglish[] = {
    {"@t1", "17:30", " 9:05"},      {"@t01", "17:30", "09:05"},      {"@t2", "1730", " 905"},
    {"@t3", " 5:30PM", " 9:05AM"},  {"@t03", "05:30PM", "09:05AM"},  {"@t4", "17:30:05", " 9:05:00"},
    {"@t5", "173005", " 90500"},    {"@t6", " 5:30:05PM", " 9:05:00AM"},
    {"@t7", "5:30 PM", "9:05 AM"},  {"@t8", "5:30:05 PM", "9:05:00 AM"},
    {"@t07", "05:30 PM", "09:05 AM"},
    {"@t4.", "17.30.05", " 9.05.00"}, {"@t4-", "17-30-05", " 9-05-00"},
    {"@t4_", "17 30 05", " 9 05 00"}, {"@t04`", "17,30,05", "09,05,00"},
};

// Formats 3 and 6 stay on the twelve-hour clock and change only their marks. Formats 7 and 8
// follow the locale: 17:30 is "5:30 PM" in English but "17:30" here.
const TimeCase kRussian[] = {
    {"@t3", std::string(" 5:30вч"_cp), std::string(" 9:05ут"_cp)},
    {"@t6", std::string(" 5:30:05вч"_cp), std::string(" 9:05:00ут"_cp)},
    {"@t7", "17:30", " 9:05"},
    {"@t07", "17:30", "09:05"},
    {"@t8", "17:30:05", " 9:05:00"},
    {"@t08", "17:30:05", "09:05:00"},
};

TEST_F(TimePictureTest, FormatsInEnglish) {
    for (const auto& c : kEnglish) {
        EXPECT_EQ(show(c.picture, kEvening), c.evening) << c.picture;
        EXPECT_EQ(show(c.picture, kMorning), c.morning) << c.picture;
    }
}

TEST_F(TimePictureTest, FormatsInRussian) {
    setRussianDateLocale();
    for (const auto& c : kRussian) {
        EXPECT_EQ(show(c.picture, kEvening), c.evening) << c.picture;
        EXPECT_EQ(show(c.picture, kMorning), c.morning) << c.picture;
    }
}

// Time values start at 1 for midnight, so 0 means no time and shows as empty text, while values
// outside the day fill the picture with number signs.
TEST_F(TimePictureTest, EdgesOfTheDay) {
    EXPECT_EQ(show("@t3", 1), "12:00AM");
    EXPECT_EQ(show("@t3", timeOf(12, 0)), "12:00PM");
    EXPECT_EQ(show("@t4", kTimeOfDayMax), "23:59:59");
    EXPECT_EQ(show("@t1", timeOf(10, 59, 59, 99)), "10:59");  // cut, not rounded
    EXPECT_EQ(show("@t1", 0), "");
    EXPECT_EQ(show("@t1b", 0), "");
    EXPECT_EQ(show("@t1", kTimeOfDayMax + 1), "#####");
    EXPECT_EQ(show("@t1", -5), "#####");
    EXPECT_EQ(pic("@t3").width(), 7);
    // The width allows for a two-digit hour, as in "12:30 PM", although "5:30 PM" itself takes
    // seven characters.
    EXPECT_EQ(pic("@t7").width(), 8);
    for (const char* text : {"@t", "@t9", "@t0", "@t1x", "@t10"})
        EXPECT_FALSE(Picture::compile(text).has_value()) << text;
}

// Running in Russian shows that AM and PM are accepted beside the locale's own marks, whatever
// their case.
TEST_F(TimePictureTest, ParsesTypedTimes) {
    setRussianDateLocale();
    const struct {
        std::string typed;
        Long time;  // -1: refused
    } cases[] = {
        {"17:30", timeOf(17, 30)},     {"1730", timeOf(17, 30)},     {"5:30PM", timeOf(17, 30)},
        {"5:30 pm", timeOf(17, 30)},   {std::string("5:30вч"_cp), timeOf(17, 30)},
        {std::string("5:30ВЧ"_cp), timeOf(17, 30)}, {std::string("9:05ут"_cp), timeOf(9, 5)},
        {"17:30:15", timeOf(17, 30, 15)}, {"173015", timeOf(17, 30, 15)}, {"90500", timeOf(9, 5)},
        {"905", timeOf(9, 5)},         {"9", timeOf(9, 0)},          {"5.30", timeOf(5, 30)},
        {"12:00AM", timeOf(0, 0)},     {"12:00PM", timeOf(12, 0)},   {"0:00", 1},
        {"", 0},                       {"13:00PM", -1},              {"0:30AM", -1},
        {"24:00", -1},                 {"17:60", -1},                {"17:30:60", -1},
        {"abc", -1},                   {"1234567", -1},              {"1:2:3:4", -1},
        {"17:30x", -1},                {"123:00", -1},
    };
    // One picture without seconds serves all the cases, since seconds and marks are read even when
    // the picture would not show them.
    const Picture p = pic("@t1");
    for (const auto& c : cases) {
        // The refusal marker is negative because 0 is a real result, the one for empty text.
        const auto want = c.time < 0 ? std::nullopt : std::optional<Decimal>(Decimal(c.time));
        EXPECT_EQ(p.parse(c.typed), want) << "typed '" << toUtf8(c.typed) << "'";
    }
}

TEST_F(TimePictureTest, ParseReadsWhatFormatShows) {
    // These are whole seconds, because no format shows hundredths. They include midnight, a time
    // just after it, one just after noon and the last second shown in a day.
    const Long times[] = {1, timeOf(0, 5, 7), kMorning, timeOf(12, 0, 1), kEvening, timeOf(23, 59, 59)};
    for (bool russian : {false, true}) {
        russian ? setRussianDateLocale() : setEnglishDateLocale();
        for (int format = 1; format <= 8; ++format) {
            const std::pair<const char*, const char*> options[] = {{"", ""}, {"0", ""}, {"0", "."}, {"", "_"}};
            for (const auto& [zero, separator] : options) {
                const std::string text = "@t" + std::string(zero) + std::to_string(format) + separator;
                const Picture p = pic(text);
                const bool seconds = format == 4 || format == 5 || format == 6 || format == 8;
                for (Long t : times) {
                    // A format without seconds loses them, so 0:05:07 is expected back as 0:05:00.
                    const Long want = seconds ? t : timeOf(hourOf(t), minuteOf(t));
                    const std::string shown = p.format(Decimal(t));
                    EXPECT_EQ(p.parse(shown), Decimal(want)) << text << " shows " << t << " as '" << toUtf8(shown) << "'";
                }
            }
        }
    }
}

}  // namespace
}  // namespace rt
