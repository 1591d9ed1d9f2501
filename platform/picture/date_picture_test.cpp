/*
 * Checks date pictures in both directions: day numbers shown as text, typed text read as day
 * numbers, and the two joined in a round trip over all eighteen formats. Tables of cases drive the
 * formatting and parsing tests, with the picture in each failure message to identify the row. The
 * date locale is shared by the whole process, so tests that need Russian set it themselves and the
 * fixture puts English back afterwards.
 */
#include "platform/datetime/date.h"
#include "platform/datetime/locale.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_test_util.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

using picture_test::pic;

// Written as numbers instead of being computed, so a mistake made alike in both directions of the
// conversion would still show. They can be checked against each other: 82243 - 74579 = 7664 days,
// which is 21 years of 365 days plus 5 leap days, less the 6 days from 7 back to 1 March.
constexpr Long kOct31of1959 = 58015;
constexpr Long kMar7of2005 = 74579;
constexpr Long kMar1of2026 = 82243;

class DatePictureTest : public testing::Test {
protected:
    // The locale outlives the test that set it, and tests such as FormatsInEnglish rely on English
    // without setting it.
    void TearDown() override { setEnglishDateLocale(); }
    static std::string show(std::string_view picture, Long date) { return pic(picture).format(Decimal(date)); }
};

// The two dates complement each other: 31 and 10 fill both places of day and month, while 7 and 3
// need a zero or a blank.
struct DateCase {
    std::string picture;
    std::string late;   // 31 October 1959
    std::string early;  // 7 March 2005: the first field's leading zero
};

// The separators "_" and "`" show as a blank and a comma, and a separator on a layout with month
// names, as in "@d08.", changes nothing. Only the first field follows the "0" option: "@d11" shows
// 050307 as " 50307", while the inner "03" keeps its zero. The early date of "@d18" has a bare 7
// with or without the option, because the month name comes first.
const DateCase kEnglish[] = {
    {"@d1", "10/31/59", " 3/07/05"},
    {"@d01", "10/31/59", "03/07/05"},
    {"@d2", "10/31/1959", " 3/07/2005"},
    {"@d3", "Oct 31, 1959", "Mar 07, 2005"},
    {"@d4", "October 31, 1959", "March 07, 2005"},
    {"@d5", "31/10/59", " 7/03/05"},
    {"@d6", "31/10/1959", " 7/03/2005"},
    {"@D06.", "31.10.1959", "07.03.2005"},
    {"@d6-", "31-10-1959", " 7-03-2005"},
    {"@d6_", "31 10 1959", " 7 03 2005"},
    {"@d6`", "31,10,1959", " 7,03,2005"},
    {"@d7", "31 Oct 59", " 7 Mar 05"},
    {"@d8", "31 Oct 1959", " 7 Mar 2005"},
    {"@d08.", "31 Oct 1959", "07 Mar 2005"},
    {"@d9", "59/10/31", " 5/03/07"},
    {"@d10", "1959/10/31", "2005/03/07"},
    {"@d11", "591031", " 50307"},
    {"@d12", "19591031", "20050307"},
    {"@d13", "10/59", " 3/05"},
    {"@d14", "10/1959", " 3/2005"},
    {"@d15", "59/10", " 5/03"},
    {"@d16", "1959/10", "2005/03"},
    {"@d17", "10/31/1959", " 3/07/2005"},
    {"@d017", "10/31/1959", "03/07/2005"},
    {"@d18", "October 31, 1959", "March 7, 2005"},
    {"@d018", "October 31, 1959", "March 7, 2005"},
};

// Unlike in English, the long form starts with the day, so "@d18" and "@d018" differ here: "7
// марта" against "07 марта".
const DateCase kRussian[] = {
    {"@d3", std::string("Окт 31, 1959"_cp), std::string("Мар 07, 2005"_cp)},
    {"@d4", std::string("октября 31, 1959"_cp), std::string("марта 07, 2005"_cp)},
    {"@d7", std::string("31 Окт 59"_cp), std::string(" 7 Мар 05"_cp)},
    {"@d8", std::string("31 Окт 1959"_cp), std::string(" 7 Мар 2005"_cp)},
    {"@d6", "31/10/1959", " 7/03/2005"},
    // The locale forms follow the "0" option too.
    {"@d17", "31.10.1959", " 7.03.2005"},
    {"@d017", "31.10.1959", "07.03.2005"},
    {"@d18", std::string("31 октября 1959 г."_cp), std::string("7 марта 2005 г."_cp)},
    {"@d018", std::string("31 октября 1959 г."_cp), std::string("07 марта 2005 г."_cp)},
};

TEST_F(DatePictureTest, FormatsInEnglish) {
    for (const auto& c : kEnglish) {
        EXPECT_EQ(show(c.picture, kOct31of1959), c.late) << c.picture;
        EXPECT_EQ(show(c.picture, kMar7of2005), c.early) << c.picture;
    }
}

TEST_F(DatePictureTest, FormatsInRussian) {
    setRussianDateLocale();
    for (const auto& c : kRussian) {
        EXPECT_EQ(show(c.picture, kOct31of1959), c.late) << c.picture;
        EXPECT_EQ(show(c.picture, kMar7of2005), c.early) << c.picture;
    }
}

// A picture compiles without its leading "@" and with the letter in either case.
TEST_F(DatePictureTest, ProgramForms) {
    EXPECT_EQ(show("d6", kMar1of2026), " 1/03/2026");
    EXPECT_EQ(show("D6.", kMar1of2026), " 1.03.2026");
    EXPECT_EQ(show("@D06.", kMar1of2026), "01.03.2026");
}

TEST_F(DatePictureTest, NoDateAndOutOfRange) {
    EXPECT_EQ(show("@d6", 0), "");
    EXPECT_EQ(show("@d6b", 0), "");
    EXPECT_EQ(show("@d6", kMinDate), " 1/01/1801");
    EXPECT_EQ(show("@d6", kMaxDate), "31/12/9999");
    // The ten # signs fill the width of "@d6". The value 3 is refused although positive, since it
    // lies below kMinDate.
    for (Long bad : {3, -1, kMaxDate + 1}) EXPECT_EQ(show("@d6", bad), "##########") << bad;
    // The mantissa 822435 with one decimal place is 82243.5, and the half day does not round up to
    // 2 March.
    EXPECT_EQ(pic("@d6").format(Decimal::fromMantissa(822435, 1)), " 1/03/2026");
}

// Widths come from the longest month name of the current locale, so the same picture changes width
// with the language: "@d4" needs 9 + 9 = 18 for "September" and 8 + 9 = 17 for "сентября".
TEST_F(DatePictureTest, Widths) {
    EXPECT_EQ(pic("@d6").width(), 10);
    EXPECT_EQ(pic("@d11").width(), 6);
    EXPECT_EQ(pic("@d3").width(), 12);
    EXPECT_EQ(pic("@d4").width(), 18);  // "September"
    EXPECT_EQ(pic("@d18").width(), 18);
    setRussianDateLocale();
    EXPECT_EQ(pic("@d4").width(), 17);  // "сентября"
    EXPECT_EQ(pic("@d17").width(), 10);
    EXPECT_EQ(pic("@d18").width(), 19);
}

TEST_F(DatePictureTest, RefusesMalformedPictures) {
    // In turn: no format number, a zero option with no number after it, a number past 18, a zero
    // number after the option, an unknown trailing letter, two separators, and a separator before
    // the number.
    for (const char* text : {"@d", "@d0", "@d19", "@d00", "@d6x", "@d6..", "@d-6"})
        EXPECT_FALSE(Picture::compile(text).has_value()) << text;
}

// A date of 0 is the value of empty input, distinct from the -1 of refused input.
struct ParseCase {
    std::string picture;
    std::string typed;
    Long date;  // -1: refused
};

TEST_F(DatePictureTest, ParsesTypedDates) {
    // Set before the cases are run because month names are matched against the current locale.
    setRussianDateLocale();
    // The accepted rows show that the typed separator need not be the picture's, that zeros may be
    // left out and that a month may be a name even where the picture shows a number. Field order
    // is still the picture's: 1 March is "3/1/2026" for "@d2" and "26.3.1" for "@d10". The refused
    // rows cover days and months that do not exist, too few or too many fields, a three-digit
    // year, a year before the range and words that name no month.
    const ParseCase cases[] = {
        {"@d6", "1/03/2026", kMar1of2026},
        {"@d6", " 01.03.2026 ", kMar1of2026},
        {"@d6", "1-3-2026", kMar1of2026},
        {"@d6", "1 3 26", kMar1of2026},
        {"@d6", "1,3,2026", kMar1of2026},
        {"@d6", "01032026", kMar1of2026},
        {"@d6", "010326", kMar1of2026},
        {"@d6", std::string("1 марта 2026"_cp), kMar1of2026},
        {"@d6", std::string("1 Мар 26"_cp), kMar1of2026},
        {"@d6", std::string("1 МАРТ 2026"_cp), kMar1of2026},
        {"@d6", "", 0},
        {"@d6", "1/1/49", calendarDate(2049, 1, 1)},
        {"@d6", "1/1/50", calendarDate(1950, 1, 1)},
        {"@d6", "31/02/2026", -1},
        {"@d6", "32/01/2026", -1},
        {"@d6", "1/13/2026", -1},
        {"@d6", "1/03", -1},
        {"@d6", "1/03/2026/5", -1},
        {"@d6", "1/03/226", -1},
        {"@d6", "1/03/1800", -1},
        {"@d6", "0103202", -1},
        {"@d6", std::string("1 Мая x 2026"_cp), -1},
        {"@d6", "abc", -1},
        {"@d6", "1/Foo/2026", -1},
        {"@d2", "3/1/2026", kMar1of2026},
        {"@d2", "03012026", kMar1of2026},
        {"@d10", "2026/03/01", kMar1of2026},
        {"@d10", "20260301", kMar1of2026},
        {"@d10", "26.3.1", kMar1of2026},
        {"@d14", "03/2026", kMar1of2026},
        {"@d14", "032026", kMar1of2026},
        {"@d16", "2026-3", kMar1of2026},
        {"@d17", "01.03.2026", kMar1of2026},
        {"@d18", std::string("1 марта 2026 г."_cp), kMar1of2026},
        {"@d4", std::string("марта 01, 2026"_cp), kMar1of2026},
    };
    for (const auto& c : cases) {
        const auto want = c.date < 0 ? std::nullopt : std::optional<Decimal>(Decimal(c.date));
        // The typed text is converted to UTF-8 only for the message, so that Cyrillic input is
        // readable in a failure.
        EXPECT_EQ(pic(c.picture).parse(c.typed), want) << c.picture << " typed '" << toUtf8(c.typed) << "'";
    }
}

// Whatever a picture shows must be accepted by the same picture, including blanks for leading
// zeros and names in either language. The expected value is the original date less what the format
// does not show.
TEST_F(DatePictureTest, ParseReadsWhatFormatShows) {
    const Long dates[] = {kMinDate, kOct31of1959, kMar7of2005, kMar1of2026, calendarDate(2049, 12, 31), kMaxDate};
    for (bool russian : {false, true}) {
        russian ? setRussianDateLocale() : setEnglishDateLocale();
        for (int format = 1; format <= 18; ++format) {
            // Pairs of the zero option and a separator, chosen so that both settings of the option
            // meet several separators, not every combination.
            const std::pair<const char*, const char*> options[] = {{"", ""}, {"0", "."}, {"", "_"}, {"0", "`"}, {"", "-"}};
            for (const auto& [zero, separator] : options) {
                const std::string text = "@d" + std::string(zero) + std::to_string(format) + separator;
                const Picture p = pic(text);
                const bool shortYear = format == 1 || format == 5 || format == 7 || format == 9 ||
                                       format == 11 || format == 13 || format == 15;
                const bool monthOnly = format >= 13 && format <= 16;
                for (Long d : dates) {
                    const int year = yearOf(d);
                    // A two-digit year is read back as 1950 to 2049, so 1801 and 9999 cannot
                    // survive these formats.
                    if (shortYear && (year < 1950 || year > 2049)) continue;
                    // Formats without a day read back as the first of the month: 31 October 1959
                    // returns as 1 October 1959.
                    const Long want = monthOnly ? calendarDate(year, monthOf(d), 1) : d;
                    const std::string shown = p.format(Decimal(d));
                    EXPECT_EQ(p.parse(shown), Decimal(want)) << text << " shows " << d << " as '" << toUtf8(shown) << "'";
                }
            }
        }
    }
}

}  // namespace
}  // namespace rt
