/*
 * Checks how scientific pictures turn decimals into a mantissa with a signed three-digit exponent,
 * and how typed text turns back into decimals. Table-driven cases compile a picture with pic,
 * build values with dec and compare format or parse with literals. Other cases pin the width and
 * places that remain after a picture is fitted, and the texts that compile refuses. The last test
 * feeds the output of format into parse, so the two directions are held to each other.
 */
#include "platform/picture/picture.h"
#include "platform/picture/picture_test_util.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using picture_test::dec;
using picture_test::maybe;
using picture_test::pic;

TEST(ScientificPictureTest, Formats) {
    const struct {
        const char* picture;
        const char* value;
        const char* shown;
    } cases[] = {
        {"@E12.1", "1234.5", "1.2345E+003"},
        {"@E12.1", "-0.05", "-5.0000E-002"},
        {"@E12.1", "1", "1.0000E+000"},
        {"@E12.1", "0.001", "1.0000E-003"},
        {"@E12.1", "0", "0.0000E+000"},
        {"@E12.1B", "0", ""},
        {"@E12.1", "9.99995", "1.0000E+001"},
        {"@E12.1", "1.23454", "1.2345E+000"},
        {"@E12.1", "1000000000000000000000000000000", "1.0000E+030"},
        {"e12.3", "1234.5", "123.45E+001"},
        {"@E14.5", "1234567", "1,234.57E+003"},
        {"@E14..5", "1234567", "1.234.57E+003"},
        {"@E12`1", "1234.5", "1,2345E+003"},
        {"@E12_.5", "1234567", "1 235.E+003"},
        {"@E12.0", "123.45", ".12345E+003"},
        // the leftmost of the leading positions is a digit, never a group mark
        {"@E12.4", "-1234.5678", "-1234.6E+000"},
        {"@E16.8", "-1234567.8", "-1234,567.8E+000"},
        {"@E17.9", "-1234567.8", "-1,234,567.8E+000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pic(c.picture).format(dec(c.value)), c.shown) << c.picture << " of " << c.value;
}

TEST(ScientificPictureTest, WidthAndRefusals) {
    EXPECT_EQ(pic("@E12.1").width(), 12);
    EXPECT_EQ(pic("@E12.1").places(), 4);
    for (const char* text : {"@E12", "@E7.0", "@E12x1", "@E.1", "@E12.1C"})
        EXPECT_FALSE(Picture::compile(text).has_value()) << text;
    // A width below 7 is raised to 10; leading positions that leave less than 7 are lowered.
    struct Fitted {
        const char* text;
        int width;
        int places;
    };
    // Places are the width less 7 less the leading positions: 10-7-0 = 3 and 10-7-1 = 2. For
    // "@E9.5" the leading positions drop from 5 to 2, which leaves 9-7-2 = 0.
    for (const Fitted& f : {Fitted{"@E5.0", 10, 3}, Fitted{"@E6.1", 10, 2}, Fitted{"@E9.5", 9, 0},
                            Fitted{"@E12.6", 12, 0}}) {
        ASSERT_TRUE(Picture::compile(f.text).has_value()) << f.text;
        EXPECT_EQ(pic(f.text).width(), f.width) << f.text;
        EXPECT_EQ(pic(f.text).places(), f.places) << f.text;
        // A negative value fills the sign position, so the text is as long as the width.
        const Decimal v = dec("-1234.5");
        EXPECT_EQ(static_cast<int>(pic(f.text).format(v).size()), f.width) << f.text;
    }
}

TEST(ScientificPictureTest, ParsesTypedText) {
    const struct {
        const char* picture;
        const char* typed;
        const char* value;
    } cases[] = {
        {"@E12.1", "1.2345E+003", "1234.5"},
        {"@E12.1", "-5.0000E-002", "-0.05"},
        {"@E12.1", "1234.5", "1234.5"},
        {"@E12.1", "2e3", "2000"},
        {"@E12.1", "", "0"},
        {"@E12.0", ".12345E+003", "123.45"},
        {"@E12`1", "1,5e3", "1500"},
        {"@E16.8", "-1234,567.8E+000", "-1234567.8"},
        {"@E12.1", "1e", nullptr},
        {"@E12.1", "E5", nullptr},
        {"@E12.1", "1e1000", nullptr},
        {"@E12.1", "1e40", nullptr},
        {"@E12.1", "1e-40", nullptr},
        {"@E12.1", "1.2.3", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pic(c.picture).parse(c.typed), maybe(c.value)) << c.picture << " typed " << c.typed;
}

// "@E14.1" keeps 14-7-1 = 6 places, enough for these values to come back without rounding.
TEST(ScientificPictureTest, ParseReadsWhatFormatShows) {
    const Picture p = pic("@E14.1");
    for (const char* v : {"1234.5", "-0.000012", "98765.4", "0", "-3"})
        EXPECT_EQ(p.parse(p.format(dec(v))), dec(v)) << v;
}

}  // namespace
}  // namespace rt
