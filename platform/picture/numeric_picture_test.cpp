/*
 * Checks numeric pictures from compiling through showing to reading back, mostly by tables whose
 * rows are run one after another. The helpers pic, dec and maybe turn a row's texts into a
 * Picture, a Decimal and an optional Decimal. Showing and reading are first checked apart, then
 * chained, so that what format gives must be accepted by parse under the same picture. Failure
 * messages name the picture and the input, since all the rows of a table share one expectation.
 */
#include "platform/picture/picture.h"
#include "platform/picture/picture_test_util.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

using picture_test::dec;
using picture_test::maybe;
using picture_test::pic;

// One row of the showing table: the value is decimal text read by dec, and shown must match to the
// last blank.
struct FormatCase {
    std::string picture;
    const char* value;
    std::string shown;
};

// The currency between the tildes starts with a blank and ends with a period. Both belong to it
// and count towards the width of 14.
const std::string kRub = std::string("@n14.2~ руб.~"_cp);

// Rows sit in pairs around a limit. With "@n-14.2", 99999999.99 needs 13 characters with group
// marks plus one for the sign, exactly 14. 100000000 would need 15, so its marks are dropped and
// 13 remain. 10000000000 needs 15 even without marks and gives 14 "#". The sign position counts
// even when the number is positive.
const FormatCase kFormat[] = {
    // the program's common forms
    {"@n-14.2", "-1234.5", "-1,234.50"},
    {"@n13.2b", "0", ""},
    {"@n04", "7", "0007"},
    {"@n_5", "42", "   42"},
    {"@n6", "123456", "123456"},
    {"@n3", "1234", "###"},
    {"@n-18.2", "1234567.891", "1,234,567.89"},
    {"N-14.2", "5", "5.00"},
    {"@N-14.2", "0", "0.00"},
    {"@n-14.2", "0.5", "0.50"},
    // rounding half away from zero; a value that rounds to zero has no sign
    {"@n-14.2", "2.345", "2.35"},
    {"@n-14.2", "-2.345", "-2.35"},
    {"@n-14.2", "9.995", "10.00"},
    {"@n-14.2", "-0.004", "0.00"},
    {"@n6", "2.5", "3"},
    {"@n13.2b", "0.004", ""},
    {"@N-14.2B", "-0.001", ""},
    // sign positions
    {"@n14.2", "-1234.5", "1,234.50"},
    {"@n14.2-", "-5", "5.00-"},
    {"@n14.2-", "5", "5.00 "},
    {"@n(14.2)", "-5", "(5.00)"},
    {"@n(14.2)", "5", "5.00 "},
    // overflow counts every character, sign positions included
    {"@n-6", "123456", "######"},
    {"@n-6", "-12345", "-12345"},
    {"@n4.2", "9.995", "####"},
    {"@n5.2", "-9.99", "9.99"},
    {"@n-14.2", "99999999.99", "99,999,999.99"},
    {"@n-14.2", "100000000", "100000000.00"},  // group marks give way first
    {"@n-14.2", "10000000000", "##############"},
    {"@n7", "1234567", "1234567"},
    {"@n8", "1234567", "1234567"},
    {"@n9", "1234567", "1,234,567"},
    // fills
    {"@n-08", "-42", "-0000042"},
    {"@n-08", "42", " 0000042"},
    {"@n010", "1234567", "0001234567"},
    {"@n_10.2", "-1234.5", "   1234.50"},
    {"@n-_10.2", "-1234.5", "  -1234.50"},
    {"@n*10.2", "1234.5", "**1,234.50"},
    {"@n-*8", "-42", "-*****42"},
    {"@n_5b", "0", ""},
    // groupings and points
    {"@n12.", "1234567", "1.234.567"},
    {"@n14..2", "1234567.5", "1.234.567,50"},
    {"@n14.`2", "1234567.5", "1.234.567,50"},
    {"@n14.,2", "1234567.5", "1.234.567,50"},
    {"@n14`2", "1234.5", "1 234,50"},
    {"@n14_`2", "1234.5", "1 234,50"},
    {"@n14_.2", "1234567.5", "1 234 567.50"},
    {"@n14-.2", "1234567.5", "1-234-567.50"},
    {"@n12-", "-1234", "1,234-"},
    {"@n12--", "-1234", "1-234-"},
    {"@n-10-", "-1234567", "-1-234-567"},  // after a leading "-" the "-" is the grouping
    {"@n-10-", "1234567", "1-234-567"},
    {"@n12", "999", "999"},
    {"@n12", "1000", "1,000"},
    // currency
    {"@n$14.2", "1234.5", "$1,234.50"},
    {"@n$-14.2", "-3", "$-3.00"},
    {"@n$(14.2)", "-3", "$(3.00)"},
    {"@n$*10.2", "12.3", "$****12.30"},
    {"@n-14.2$", "-3", "-3.00$"},
    {kRub, "1234.5", std::string("1,234.50 руб."_cp)},
    // the full width of a Decimal
    {"@n-45.2", "-1234567890123456789012345678.9", "-1,234,567,890,123,456,789,012,345,678.90"},
};

// The comparison is exact, so a row also pins blanks: "5.00 " keeps its empty trailing sign
// position, while leading blanks go when the picture has no fill.
TEST(NumericPictureTest, Formats) {
    for (const auto& c : kFormat)
        EXPECT_EQ(pic(c.picture).format(dec(c.value)), c.shown) << c.picture << " of " << c.value;
}

// One picture using nearly every option shows that they don't disturb each other: "$" and "-"
// before the width, "*" as fill, 14 as width, "." for grouping with a comma as point, 2 places and
// the blank flag.
TEST(NumericPictureTest, ReadsTheOptions) {
    const Picture a = pic("@N$-*14..2B");
    EXPECT_EQ(a.kind(), Picture::Kind::Numeric);
    EXPECT_EQ(a.width(), 14);
    EXPECT_EQ(a.places(), 2);
    EXPECT_EQ(a.currency(), "$");
    EXPECT_TRUE(a.currencyLeading());
    EXPECT_EQ(a.sign(), Picture::Sign::Leading);
    EXPECT_EQ(a.fill(), Picture::Fill::Star);
    EXPECT_EQ(a.group(), '.');
    EXPECT_EQ(a.point(), ',');
    EXPECT_TRUE(a.blankWhenZero());

    // A lone "-" after the width is the sign and leaves the default comma grouping. A second "-",
    // or one before the width, would make it the grouping mark.
    const Picture b = pic("@n12-");
    EXPECT_EQ(b.sign(), Picture::Sign::Trailing);
    EXPECT_EQ(b.group(), ',');
    // The first 0 is the zero fill, so the width is 10, and this fill shows no group marks.
    EXPECT_EQ(pic("@n010").group(), 0);
    EXPECT_EQ(pic("  @n5   ").width(), 5);
}

// Each text breaks one rule: no width, an unpaired bracket or tilde, an empty currency, two signs,
// two currencies, a number above its limit, or characters left over. "@n0" fails because its 0 is
// taken as the fill and no width follows.
TEST(NumericPictureTest, RefusesMalformedPictures) {
    for (const char* text : {"@n", "@n0", "@n-", "@n(14.2", "@n14.2)", "@n-14.2-", "@n(14.2-",
                             "@n14.2x", "@n256", "@n14.32", "@n~abc14", "@n$14.2$", "@n14`",
                             "@n~~14", "@", "@x5", "@n-(14.2)", "@n-14--", "@n(14-)"})
        EXPECT_FALSE(Picture::compile(text).has_value()) << text;
}

// One row of the reading table; maybe turns a null value into an empty optional, so a refusal
// compares like a result.
struct ParseCase {
    std::string picture;
    std::string typed;
    const char* value;  // nullptr: refused
};

// Reading is laxer than showing, but group marks must stand where they belong. "1,234" is 1234,
// while "12,50" has two digits after the comma and is read as 12.5. "12,34,567" fits neither
// reading and is refused. A result must also fit: "12345" is too long for "@n04". "-5" is refused
// without a sign position, yet "-0.001" passes because it rounds to zero.
const ParseCase kParse[] = {
    {"@n-14.2", "-1,234.50", "-1234.5"},
    {"@n-14.2", "1234.5", "1234.5"},
    {"@n-14.2", "  1 234.5 ", "1234.5"},
    {"@n-14.2", "", "0"},
    {"@n-14.2", "   ", "0"},
    {"@n-14.2", "1234.567", "1234.57"},
    {"@n-14.2", "(12)", "-12"},
    {"@n-14.2", "12-", "-12"},
    {"@n-14.2", "+12", "12"},
    {"@n-14.2", ".5", "0.5"},
    {"@n-14.2", "12,50", "12.5"},
    {"@n-14.2", "1,234", "1234"},
    {"@n-14.2", "1,234,567", "1234567"},
    {"@n-14.2", "99999999.99", "99999999.99"},
    {"@n-14.2", "abc", nullptr},
    {"@n-14.2", "1.2.3", nullptr},
    {"@n-14.2", "--5", nullptr},
    {"@n-14.2", "(5", nullptr},
    {"@n-14.2", "-(5)", nullptr},
    {"@n-14.2", "1,,234", nullptr},
    {"@n-14.2", "12,34,567", nullptr},
    {"@n-14.2", "1,234,5.6", nullptr},
    {"@n-14.2", "-", nullptr},
    {"@n-14.2", "100000000", "100000000"},
    {"@n-14.2", "10000000000", nullptr},
    {"@n14.2", "-5", nullptr},
    {"@n14.2", "-0.001", "0"},
    {"@n$14.2", "$1,234.50", "1234.5"},
    {"@n$14.2", "-$5", nullptr},
    {"@n$-14.2", "-$5", "-5"},
    {"@n$-14.2", "$-5", "-5"},
    {kRub, std::string("1 234.50 РУБ."_cp), "1234.5"},
    {"@n14`2", "1 234,5", "1234.5"},
    {"@n14`2", "1234.5", "1234.5"},
    {"@n14..2", "1.234,5", "1234.5"},
    {"@n14..2", "1.234", "1234"},
    {"@n*10.2", "**12.30", "12.3"},
    {"@n04", "0007", "7"},
    {"@n04", "12345", nullptr},
    {"@n_5", "   42", "42"},
    {"@n3", "999", "999"},
};

// This goes through parse, which applies the strict checks of sign and width. The Deformat test
// covers the lenient reading.
TEST(NumericPictureTest, ParsesTypedText) {
    for (const auto& c : kParse)
        EXPECT_EQ(pic(c.picture).parse(c.typed), maybe(c.value)) << c.picture << " typed '" << c.typed << "'";
}

// Each picture has a sign position and room for each value, since a lost sign or a "#" result
// could not be read back. The "b" picture shows zero as empty text, which parse takes as zero
// again.
TEST(NumericPictureTest, ParseReadsWhatFormatShows) {
    const char* pictures[] = {"@n-14.2", "@n14.2-", "@n(14.2)", "@n$-*14.2", "@n-014.3",
                              "@n-_10", "@n-14..2", "@n-14`2", "@n12--", "@n-12-", "@n$-14.2b"};
    // -1000000 fills "@n$-*14.2" exactly: "$-1,000,000.00" has 14 characters.
    const char* values[] = {"0", "1", "-1", "0.05", "-1234.5", "999999.99", "-1000000", "12.345"};
    for (const char* p : pictures) {
        const Picture picture = pic(p);
        for (const char* v : values) {
            // Showing rounds to the picture's places, so the expected value is rounded first:
            // 12.345 comes back as 12.35 with two places and as 12 with none.
            const Decimal value = dec(v).rounded(picture.places());
            const std::string shown = picture.format(value);
            EXPECT_EQ(picture.parse(shown), value) << p << " shows " << v << " as '" << shown << "'";
        }
    }
}

// Deformat gives plain text with a period as point and no marks. It does not refuse: "-5" keeps
// its minus under a picture without a sign.
TEST(NumericPictureTest, Deformat) {
    // The last two rows can't be read as numbers and fall back to gathering digits: "a1b2" gives
    // "12" without decimals, and "(x12.5" becomes negative from its open bracket alone.
    const struct {
        const char* picture;
        const char* shown;
        const char* plain;
    } cases[] = {
        {"@n-14.2", "-1,234.50", "-1234.50"},
        {"@n$14.2", "$1,234.5", "1234.50"},
        {"@n14.2", "-5", "-5.00"},
        {"@n-14", "1,234", "1234"},
        {"@n-14.2", "a1b2", "12"},
        {"@n-14.2", "(x12.5", "-12.5"},
    };
    // Readable text gets the picture's places, so "$1,234.5" comes back as "1234.50".
    for (const auto& c : cases) EXPECT_EQ(pic(c.picture).deformat(c.shown), c.plain) << c.picture << ' ' << c.shown;
}

}  // namespace
}  // namespace rt
