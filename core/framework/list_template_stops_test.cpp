/*
 * Drives the routines that work out thumb stops through their shared state: one call prepares a
 * range, and the calls after it give stop 1, stop 2 and so on up to 100. A range therefore has to
 * be prepared before its stops are fetched, and preparing another one replaces it. The tests
 * compare numeric stops, alphabets and string stops with values worked out by hand.
 */
#include "core/framework/list_template_stops.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

using namespace rt::literals;

TEST(ThumbStops, NumericStopsRunFromLowToHigh) {
    SetNumericScrollRange(199, 1);
    std::vector<double> stops;
    for (int n = 1; n <= 100; ++n) stops.push_back(NextNumericScrollStep());
    struct Case {
        int n;
        double expected;
    } cases[] = {{1, 1}, {2, 3}, {50, 99}, {99, 197}, {100, 199}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(stops[static_cast<std::size_t>(c.n - 1)], c.expected) << c.n;
}

TEST(ThumbStops, TheAlphabetFollowsTheCharacterClasses) {
    // The lambda returns a copy. scrollAlphabet refers to state that the next preparation
    // replaces, so two references in one comparison would be the same string.
    auto alphabet = [](int classes, bool lettersOnly) {
        SetStringScrollRange(10, classes, lettersOnly, "A", "Z");
        return scrollAlphabet();
    };
    EXPECT_EQ(alphabet(4, false), "0123456789");
    EXPECT_EQ(alphabet(2, false).size(), 30u);
    EXPECT_EQ(alphabet(6, false).size(), 40u);
    EXPECT_EQ(alphabet(4, true), alphabet(1, false));  // letters only: the other classes go
    const std::string capitals = alphabet(1, false);
    EXPECT_NE(capitals.find("Я"_cp), std::string::npos);
    EXPECT_EQ(capitals.find("я"_cp), std::string::npos);
    EXPECT_EQ(capitals.find('a'), std::string::npos);
    const std::string both = alphabet(9, false);
    EXPECT_EQ(both.front(), 'A');
    EXPECT_EQ(both.back(), "я"_cp[0]);
    // Code 163 is one of the symbols, so its small letter (188) has no capital in the alphabet.
    EXPECT_EQ(both.size(), 2 * capitals.size() + 1);
}

TEST(ThumbStops, TheWorkedExampleSharesThePrefixAndPadsTheShortHighKey) {
    // The prefix АБ is shared; the segments are ВГДЕ and, from the padded high key, Зяяя.
    SetStringScrollRange(40, 9, false, "АБВГДЕЙКА"_cp, "АБЗ"_cp);
    std::vector<std::string> stops;
    for (int n = 1; n <= 100; ++n) stops.push_back(NextStringScrollStep());
    EXPECT_EQ(stops.front(), "АБВГДЕ"_cp);
    EXPECT_EQ(stops.back(), "АБЗяяя"_cp);
    // Between them the stops climb through the alphabet.
    const std::string& a = scrollAlphabet();
    auto rank = [&](const std::string& s) {
        std::string r;
        for (char c : s) r.push_back(static_cast<char>(a.find(c)));
        return r;
    };
    for (std::size_t i = 1; i < stops.size(); ++i) {
        EXPECT_EQ(stops[i].substr(0, 2), "АБ"_cp);
        EXPECT_LE(rank(stops[i - 1]), rank(stops[i])) << i;
    }
}

TEST(ThumbStops, MiddleStopsAreDigitsOfTheSegmentNumbers) {
    // Digits: base 11; "0000" is 1464, "9999" is 14640, step 133.
    SetStringScrollRange(4, 4, false, "0000", "9999");
    // Call 2 is 1464 + 133 = 1597, in base 11 the digits 1, 2, 2, 2, hence 0111. Call 100 gives
    // the high segment itself, as 1464 + 133 * 99 = 14631 would read 9990.
    struct Case {
        int n;
        const char* expected;
    } cases[] = {{1, "0000"}, {2, "0111"}, {100, "9999"}};
    std::vector<std::string> stops;
    for (int n = 1; n <= 100; ++n) stops.push_back(NextStringScrollStep());
    for (const Case& c : cases) EXPECT_EQ(stops[static_cast<std::size_t>(c.n - 1)], c.expected) << c.n;
}

}  // namespace
}  // namespace core
