// What a picture shows reads back as the value shown, for every picture the grammar accepts;
// pictures whose texts could not be read back do not compile.

#include "platform/picture/picture.h"
#include "platform/picture/picture_test_util.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

using namespace rt::literals;
using picture_test::dec;

// The value as the picture shows it: rounded to its places.
Decimal shownValue(const Picture& p, const Decimal& v) {
    if (p.kind() == Picture::Kind::Numeric) return v.rounded(p.places());
    if (p.kind() == Picture::Kind::Pattern) return v.sign() < 0 ? -v.truncated(0) : v.truncated(0);
    return v;
}

TEST(PictureRoundTrip, ParseReadsWhatFormatShows) {
    const std::vector<std::string> pictures = {
        "@N-14.2", "@N14.2", "@N$14.2", "@N-$14.2", "@N(14.2)", "@N14.2-", "@N*14.2", "@N014.2",
        "@N_14.2", "@N14..2", "@N14,2", "@N14`2", "@N14.,2", "@N14-.2", "@N14_.2", "@N14_,2",
        "@N-40.5", "@N-45.9", "@N-60.20", "@N-255.31", "@N-14", "@N-14.", "@N-14_", "@N14--",
        std::string("@N-14.2~ руб.~"_cp), std::string("@N-14.2~руб. ~"_cp), "@N~ $ ~-14.2", "@N-14.2~ ~", "@N(17.3)~\tx.~", "@N-14.2~x~",
        "@N-14.2~-~", "@N~(~-14.2", "@N-14.2~)~", "@N~*~*14.2",
        "@N-14.2~+~", "@N(14.2)~(~", "@N~)~(14.2)", "@N-14.2~.~", "@N~,~-14.2", "@N~ ~-14.2", "@N~.~-14.2", "@N-14.2~,~",
        "@P<<<-##P", "@P###-##P", "@P<#/##P", "@P(###) ###-##-##P", "@P<<1##P", "@P1##P",
        "@P##0##P", "@P#9#P", "@P<<<0P", "@P<<<<P", "@P<1<P", "@P<<<1P", "@P1<<P", "@P<0<0P",
        "@P 1 <<P", "@P<< 2P", "@P6#<1P", "@P#<<#<P",
    };
    const std::vector<std::string> values = {
        "0", "1", "-1", "0.5", "-0.004", "12.345", "-1234567.891", "999999999",
        "1234567890123456789012345678.9", "-9999999999999999999999999999999",
        "0.0000000000000000000000000000001", "123456",
    };
    for (const std::string& text : pictures) {
        const auto p = Picture::compile(text);
        ASSERT_TRUE(p.has_value()) << text;
        for (const std::string& value : values) {
            const Decimal v = dec(value);
            const std::string shown = p->format(v);
            if (shown.empty() || shown.find_first_not_of('#') == std::string::npos) continue;
            if (p->sign() == Picture::Sign::None && p->kind() == Picture::Kind::Numeric && v.sign() < 0)
                continue;  // shown without its sign
            const auto back = p->parse(shown);
            EXPECT_TRUE(back.has_value()) << text << " of " << value << ": \"" << shown << '"';
            if (back) {
                EXPECT_EQ(*back, shownValue(*p, v)) << text << " of " << value << ": \"" << shown << '"';
            }
        }
    }
}

// A currency with digits could not be told from the number when read back.
TEST(PictureRoundTrip, PicturesThatCannotReadBackAreRefused) {
    for (const char* text : {"@N-14.2~1~", "@N~2~-14.2", "@N~N0~14.2", "@N14.2~ 9 руб~"})
        EXPECT_FALSE(Picture::compile(text).has_value()) << text;
}

}  // namespace
}  // namespace rt
