/*
 * Compares samples with their expected text, mostly by way of picture strings, so a failure may
 * come from reading the picture as well as from drawing it. The later tests set the fields
 * directly to reach widths and formats that are awkward or impossible to get through a picture.
 */
#include "reportengine/pictures/mask_sample.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1251.h"
#include "reportengine/pictures/mask_picture.h"

namespace reportengine {
namespace {

using namespace rt::literals;

// The expected texts can be counted off by position. In "@N-8.2" the digits have 2..5 and the
// fourth from the right, at 2, would be a comma, so it turns into "<". "@N4.2-" needs two
// decimals, a point and a sign, 4 in all, which is not below the size 4, so the sample is empty.
TEST(MaskSample, PicturesGiveTheirSamples) {
    const struct {
        const char* name;
        std::string picture;
        std::string sample;
    } cases[] = {
        {"initial numeric", "@N-14.2", "-<<,<<<,<<#.##"},
        {"no sign", "@N14.2", "<<<,<<<,<<#.##"},
        {"a group mark at the left end becomes fill", "@N-8.2", "-<<<#.##"},
        {"leading currency, space fill", "@N$_14.2B", "$<<<<<<<<<#.##"},
        {"asterisk fill", "@N*14.2", "**********#.##"},
        {"zero fill", "@N-014.2", "-##########.##"},
        {"brackets", "@N(10.2)", "(<,<<#.##)"},
        {"trailing sign and currency", std::string("@N14.2-~ руб~"_cp), std::string("<<,<<#.##- руб"_cp)},
        {"period grouping, comma point", "@N-14.,2", "-<<.<<<.<<#,##"},
        {"hyphen grouping", "@N-14-.2", "-<<-<<<-<<#.##"},
        {"space grouping groups with fill", "@N-14_.2", "-<<<<<<<<<#.##"},
        {"no decimals", "@N-9", "-<<<<,<<#"},
        {"no room for the digits", "@N3.2", ""},
        {"formatting characters fill the width", "@N4.2-", ""},
        {"scientific", "@E12.1", std::string("-#.####E±###"_cp)},
        {"scientific three leading digits, comma point", "@E12`3", std::string("-###,##E±###"_cp)},
        {"scientific space grouping", "@E14_.5", std::string("-#<###.##E±###"_cp)},
        {"scientific narrower than 8", "@E7.0", ""},
        {"date 6", "@D6", "<#/##/####"},
        {"date 6 with zeroes and period", "@D06.", "##.##.####"},
        {"date 18", "@D18B", "<# <<<<<<<< #### <"},
        {"date 3 with a space", "@D03_", "<<< ##, ####"},
        {"time 1", "@T1", "<#:##"},
        {"time 4 dash", "@T04-", "##-##-##"},
        {"time 3 comma", "@T03`", "##,##XM"},
        {"pattern", "@P###PB", "###"},
        {"pattern keeps its leading blanks", "@P  <#-##  P", "  <#-##"},
        {"string", "@S5", "$$$$$"},
        {"string 20", "@S20", std::string(20, '$')},
        {"string at most 128", "@S200", std::string(128, '$')},
        {"none", "", ""},
        {"unreadable", "@K5", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPictureSample(c.picture), c.sample) << c.name;
}

TEST(MaskSample, NumericSamplesAreAsWideAsTheirSize) {
    MaskSettings s;
    s.TYPE = MaskType::Numeric;
    EXPECT_EQ(MaskSampleText(s), "-<<,<<<,<<#.##");
    // The decimals at the right end lie beyond position 128 and are lost; the minus and the fill
    // still take up the whole buffer.
    s.NUMERIC.SIZE = 200;
    EXPECT_EQ(MaskSampleText(s).size(), 128u);  // cut at the buffer's end
    s.NUMERIC.SIZE = 40;
    s.NUMERIC.DECIMALDIGITS = 0;
    s.NUMERIC.NEGATIVESIGN = 4;
    const std::string sample = MaskSampleText(s);
    // Position 1 is the 40th from the right, a multiple of 4, so a comma would fall there and is
    // replaced by fill. The width stays 40.
    EXPECT_EQ(sample.size(), 40u);
    EXPECT_EQ(sample.substr(sample.size() - 5), "<,<<#");
}

TEST(MaskSample, SettingsOfAnotherTypeAreNotShown) {
    MaskSettings s;
    // A changed numeric field has no effect while TYPE is None.
    s.NUMERIC.SIZE = 3;
    EXPECT_EQ(MaskSampleText(s), "");  // type none
    s.TYPE = MaskType::Date;
    // One past the 18 date templates; the time format 0 below tests the other end, where FORMAT -
    // 1 would not be an index.
    s.DATE.FORMAT = 19;
    EXPECT_EQ(MaskSampleText(s), "");
    s.TYPE = MaskType::Time;
    s.TIME.FORMAT = 0;
    EXPECT_EQ(MaskSampleText(s), "");
}

}  // namespace
}  // namespace reportengine
