#include "platform/picture/numeric_marks.h"

#include "platform/picture/picture.h"
#include "platform/picture/picture_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

using picture_test::dec;
using picture_test::pic;

// Every row compiles to the grouping and point it names, and what it shows reads back.
TEST(NumericMarks, EachRowIsWhatTheFormatterShows) {
    for (const NumericMarks& m : numericMarks()) {
        const std::string text = "@N16" + std::string(m.marks) + (m.places ? "2" : "") + (m.marks == "-" ? "-" : "");
        const Picture p = pic(text);
        EXPECT_EQ(p.group(), m.groupShown) << text;
        if (m.places) {
            EXPECT_EQ(p.point(), m.pointShown) << text;
        }
        std::string shown = "1" + std::string(1, m.groupShown) + "234" + std::string(1, m.groupShown) + "567";
        if (m.places) shown += std::string(1, m.pointShown) + "89";
        const Decimal v = dec(m.places ? "1234567.89" : "1234567");
        EXPECT_EQ(p.format(v), m.marks == "-" ? shown + " " : shown) << text;
        EXPECT_EQ(p.parse(p.format(v)), v) << text;
    }
}

// Settings where grouping and point are one character: the formatter's choice, as the table
// says.
TEST(NumericMarks, OneCharacterForGroupingAndPoint) {
    EXPECT_EQ(pic("@N14..2").format(dec("1234567.89")), "1.234.567,89");
    EXPECT_EQ(pic("@N14,2").format(dec("1234567.89")), "1 234 567,89");
    EXPECT_EQ(numericMarksFor(NumericGrouping::Period, NumericPoint::Period, true), "..");
    EXPECT_EQ(numericMarksFor(NumericGrouping::Comma, NumericPoint::Comma, true), ",");
}

// Settings are written with the marks the settings' own rows give, and read back from them.
TEST(NumericMarks, SettingsWriteAndReadTheSameMarks) {
    for (int g = 1; g <= 4; ++g)
        for (int d = 1; d <= 2; ++d)
            for (bool places : {false, true}) {
                const auto grouping = static_cast<NumericGrouping>(g);
                const auto point = static_cast<NumericPoint>(d);
                const std::string_view marks = numericMarksFor(grouping, point, places);
                const NumericMarks* m = findNumericMarks(marks, places);
                ASSERT_NE(m, nullptr) << g << d << places;
                EXPECT_EQ(m->grouping, grouping) << g << d << places;
                if (places) {
                    EXPECT_EQ(m->point, point) << g << d << places;
                }
            }
    EXPECT_EQ(numericMarksFor(NumericGrouping::Space, NumericPoint::Comma, true), "_,");
    EXPECT_EQ(findNumericMarks("`", true)->grouping, NumericGrouping::Space);
    EXPECT_EQ(findNumericMarks("x", true), nullptr);
}

}  // namespace
}  // namespace rt
