/*
 * Checks pattern pictures by compiling them, pouring values into their digit positions and reading
 * typed text back. The tables set the two placeholders against each other: "#" shows a leading
 * zero, "<" a blank. A final test chains format and parse.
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

// Eleven digit positions in 22 one-byte characters; the text is in code page 1251, so width counts
// bytes.
const std::string kMoney = std::string("@p<<<<<<<<# руб. ## коп.p"_cp);
const std::string kPhone = "@p<<<-<<<-##-##p";

// "<<<" shows zero as three blanks, not as empty text; only the "b" flag gives that.
TEST(PatternPictureTest, Formats) {
    const struct {
        std::string picture;
        const char* value;
        std::string shown;
    } cases[] = {
        {kMoney, "12345", std::string("      123 руб. 45 коп."_cp)},
        {kMoney, "5", std::string("        0 руб. 05 коп."_cp)},
        {kPhone, "1234567", "   -123-45-67"},
        {kPhone, "4951234567", "495-123-45-67"},
        {"@p###p", "7", "007"},
        {"@p###p", "0", "000"},
        {"@p<<<p", "0", "   "},
        {"@p<<<pb", "0", ""},
        {"@P<<#PB", "5", "  5"},
        {"@p#<#p", "5", "0 5"},
        {"@p##p", "123", "##"},
        {"@p<<#p", "-12", " 12"},
        {"@p<<#p", "12.9", " 12"},
        {"P(###)P", "42", "(042)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pic(c.picture).format(dec(c.value)), c.shown) << toUtf8(c.picture) << " of " << c.value;
}

// A "B" before the closing "P" is text, and after it the blank flag. Refused texts lack the
// closing "P" or have nothing but blanks inside.
TEST(PatternPictureTest, CompilesTheText) {
    EXPECT_EQ(pic(kMoney).width(), 22);
    EXPECT_EQ(pic("@P##BP").pattern(), "##B");
    EXPECT_TRUE(pic("@p##pb").blankWhenZero());
    for (const char* text : {"@PABC", "@P", "@PP", "@P  P", "@PB", "@P##"})
        EXPECT_FALSE(Picture::compile(text).has_value()) << text;
}

// The phone picture has ten positions, so eleven digits are refused, as is "x", which its text
// doesn't contain.
TEST(PatternPictureTest, ParsesTypedText) {
    const struct {
        std::string picture;
        std::string typed;
        const char* value;
    } cases[] = {
        {kMoney, std::string("      123 руб. 45 коп."_cp), "12345"},
        {kMoney, "12345", "12345"},
        {kMoney, std::string("123 руб. 45 коп."_cp), "12345"},
        {kPhone, "495-123-45-67", "4951234567"},
        {kPhone, "   -123-45-67", "1234567"},
        {kPhone, "1234567", "1234567"},
        {kPhone, "12345678901", nullptr},
        {kPhone, "12x", nullptr},
        {kPhone, "", "0"},
        {"@p###p", "007", "7"},
        {"@p##p", "0099", "99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pic(c.picture).parse(c.typed), maybe(c.value)) << toUtf8(c.picture) << " typed '" << toUtf8(c.typed) << "'";
}

// 999 is the largest value tried because "#<#" has three positions. Its "0 5" needs a blank
// accepted after a shown zero.
TEST(PatternPictureTest, ParseReadsWhatFormatShows) {
    for (const std::string& text : {kMoney, kPhone, std::string("@p#<#p")}) {
        const Picture p = pic(text);
        for (const char* v : {"0", "5", "105", "999"})
            EXPECT_EQ(p.parse(p.format(dec(v))), dec(v)) << toUtf8(text) << ' ' << v;
    }
}

}  // namespace
}  // namespace rt
