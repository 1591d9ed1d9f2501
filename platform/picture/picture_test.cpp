/*
 * Checks picture behaviour that cuts across kinds: string and empty pictures, choice of kind, text
 * passed where a number is expected, and the free functions taking picture text. Pictures that
 * must work come from pic(), which fails the test when the text does not compile; refused ones go
 * to Picture::compile directly.
 */
#include "platform/picture/picture.h"
#include "platform/picture/picture_test_util.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using picture_test::dec;
using picture_test::pic;

TEST(StringPictureTest, CutsAndPads) {
    const Picture p = pic("@s5");
    EXPECT_EQ(p.kind(), Picture::Kind::String);
    EXPECT_EQ(p.width(), 5);
    EXPECT_EQ(p.format("abc"), "abc  ");
    EXPECT_EQ(p.format("abcdefg"), "abcde");
    EXPECT_EQ(p.format(dec("12.50")), "12.50");
    // A number becomes its plain text first and is then cut like other text, so decimals drop
    // without rounding and no "#" appears.
    EXPECT_EQ(p.format(dec("-1234.5")), "-1234");
    EXPECT_EQ(p.parse("12"), dec("12"));
    EXPECT_EQ(p.parse("abcdef"), std::nullopt);
    EXPECT_EQ(p.deformat("ab   "), "ab   ");
    // In order: no length, zero, no digit, text left after the length, one above the 65535 limit.
    for (const char* text : {"@s", "@s0", "@sx", "@s5x", "@s65536"})
        EXPECT_FALSE(Picture::compile(text).has_value()) << text;
}

TEST(PictureTest, EmptyPictureShowsValuesPlainly) {
    const Picture p = pic("   ");
    EXPECT_EQ(p.kind(), Picture::Kind::None);
    EXPECT_EQ(p.width(), 0);
    EXPECT_EQ(p.format(dec("1.50")), "1.50");
    EXPECT_EQ(p.format("abc"), "abc");
    EXPECT_EQ(p.parse(""), dec("0"));
    EXPECT_EQ(p.deformat("x1"), "x1");
}

TEST(PictureTest, TextValuesAreReadAsNumbersFirst) {
    EXPECT_EQ(pic("@n-14.2").format(" -1234.5"), "-1,234.50");
    EXPECT_EQ(pic("@n-14.2").format("abc"), "0.00");
    // 82243 reads as a plain number, hence a day number; the next text has two points, so it falls
    // through to date parsing.
    EXPECT_EQ(pic("@d6").format("82243"), " 1/03/2026");
    EXPECT_EQ(pic("@d6").format("01.03.2026"), " 1/03/2026");
    EXPECT_EQ(pic("@t1").format("17:30"), "17:30");
}

TEST(PictureTest, KindLetterInAnyCase) {
    const struct {
        const char* text;
        Picture::Kind kind;
    } cases[] = {
        {"@N5", Picture::Kind::Numeric}, {"n5", Picture::Kind::Numeric},   {"@e12.1", Picture::Kind::Scientific},
        {"@d6", Picture::Kind::Date},    {"D6.", Picture::Kind::Date},     {"@T1", Picture::Kind::Time},
        {"p#p", Picture::Kind::Pattern}, {"@S40", Picture::Kind::String},
    };
    for (const auto& c : cases) EXPECT_EQ(pic(c.text).kind(), c.kind) << c.text;
}

TEST(PictureTest, Deformat) {
    // 17:30 is 1050 minutes of 6000 hundredths plus 1, hence 6300001. 31 February does not exist,
    // so only the digits of that text remain.
    const struct {
        const char* picture;
        const char* shown;
        const char* plain;
    } cases[] = {
        {"@d6", " 1/03/2026", "82243"},
        {"@d6", "", "0"},
        {"@t1", "17:30", "6300001"},
        {"@p<<<-##p", "  1-23", "123"},
        {"@E12.1", "1.2345E+003", "1234.5"},
        {"@d6", "31/02/2026", "31022026"},
    };
    for (const auto& c : cases) EXPECT_EQ(pic(c.picture).deformat(c.shown), c.plain) << c.picture << ' ' << c.shown;
}

TEST(PictureTest, ConveniencesFromPictureText) {
    EXPECT_EQ(formatValue(dec("-1234.5"), "@n-14.2"), "-1,234.50");
    EXPECT_EQ(formatValue(dec("1.5"), "@x"), "1.5");
    EXPECT_EQ(formatValue("abc", "@s2"), "ab");
    EXPECT_EQ(deformatValue("$1,234.50", "@n$14.2"), "1234.50");
    EXPECT_EQ(deformatValue("abc", "@x"), "abc");
}

}  // namespace
}  // namespace rt
