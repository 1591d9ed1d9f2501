/*
 * Runs a table of pictures and values through a reusable ValuePicture and through the single-use
 * function, which must show the same text. The last column separates a picture that was kept from
 * a value passed through.
 */
#include "reportengine/pictures/value_picture.h"

#include <gtest/gtest.h>

#include "platform/datetime/date.h"
#include "platform/text/fixed_string.h"

namespace reportengine {
namespace {

TEST(ValuePicture, FormatsEvaluatedValues) {
    const struct {
        const char* name;
        const char* picture;
        std::string value;
        const char* shown;
        bool formats;
    } cases[] = {
        {"number", "@N-14.2", "-1234.5", "-1,234.50", true},
        {"number in a padded field", "@N-14.2             ", "7", "7.00", true},
        {"text that is no number shows zero", "@N-14.2", "abc", "0.00", true},
        {"date from its day number", "@D06.", std::to_string(rt::calendarDate(2026, 3, 1)), "01.03.2026", true},
        {"string cut", "@S3", "abcdef", "abc", true},
        {"blank picture", "", "-1234.5", "-1234.5", false},
        {"blank padded picture", "          ", "abc  ", "abc  ", false},
        {"unreadable picture", "@K5", "-1234.5", "-1234.5", false},
    };
    for (const auto& c : cases) {
        // The class gets its picture by way of a 20-character field, as a record would hold it.
        const ValuePicture picture(rt::String<20>(c.picture).view());
        EXPECT_EQ(picture.formats(), c.formats) << c.name;
        EXPECT_EQ(picture.format(c.value), c.shown) << c.name;
        // The literal goes in directly here, so the result must not depend on the field around the
        // picture.
        EXPECT_EQ(formatWithPicture(c.value, c.picture), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace reportengine
