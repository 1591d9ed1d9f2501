/*
 * Checks how terms are split and how day values are worked out, with no data file opened.
 */
#include "tools/scenario/record_fields.h"

#include "platform/datetime/date.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

TEST(ScenarioFields, TermsNameAFieldAnElementAndAValueOrABeginning) {
    std::string problem;
    const auto terms = parseTerms({"Name=Чай", "Ost[9]=5", "Name^=Ч", "Memo="}, problem);
    ASSERT_TRUE(terms) << problem;
    ASSERT_EQ(terms->size(), 4u);
    EXPECT_EQ((*terms)[0].field, "Name");
    EXPECT_EQ((*terms)[0].value, "Чай");
    EXPECT_EQ((*terms)[1].field, "Ost");
    EXPECT_EQ((*terms)[1].element, 9u);
    EXPECT_TRUE((*terms)[2].prefix);
    EXPECT_EQ((*terms)[2].field, "Name");
    // An empty value is still a term; what makes the words below fail is a missing equals sign or
    // field name.
    EXPECT_EQ((*terms)[3].value, "");
    for (const char* bad : {"Name", "=5"}) EXPECT_FALSE(parseTerms({bad}, problem)) << bad;
}

TEST(ScenarioFields, TodayIsADayNumber) {
    // The fixed day makes the expected numbers constants. The override outlives the test body
    // unless cleared, and would reach later tests.
    rt::setClockOverride(80000, 0);
    const std::pair<const char*, const char*> cases[] = {
        {"today", "80000"}, {"today+3", "80003"}, {"today-1", "79999"}, {"todayx", "todayx"}, {"12", "12"}};
    for (auto [in, out] : cases) EXPECT_EQ(termValue(in), out) << in;
    rt::clearClockOverride();
}

}  // namespace
}  // namespace scenario
