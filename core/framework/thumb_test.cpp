/*
 * Checks both thumb conversions with tables, then compares the scroll range objects with the
 * routines that hand out stops one at a time. The thumb functions need no list or view, so plain
 * numbers are enough for them.
 */
#include "core/framework/thumb.h"

#include "core/framework/list_template_stops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

// The cases sit on the boundaries: 0, 1 and 100 for the edges, 2 and 99 for the outermost
// positions that reach a stop, and 49 against 50 for the halves.
TEST(Thumb, ADragGoesToTheEdgesOrAStop) {
    struct Case {
        const char* name;
        Stops stops;
        int position;
        bool ready;
        ThumbMove move;
    } cases[] = {
        {"the top edge is the first page", Stops::String, 1, true, {ThumbMove::Top}},
        {"above the top too", Stops::Numeric, 0, true, {ThumbMove::Top}},
        {"the bottom edge is the last page", Stops::String, 100, true, {ThumbMove::Bottom}},
        {"edges without stops", Stops::None, 100, false, {ThumbMove::Bottom}},
        {"string stops: position n is stop n", Stops::String, 2, true, {ThumbMove::Stop, 1}},
        {"numeric stops: the last but one", Stops::Numeric, 99, true, {ThumbMove::Stop, 98}},
        {"stops not computed: nothing", Stops::String, 50, false, {ThumbMove::Nothing}},
        {"no stops: nothing", Stops::None, 50, true, {ThumbMove::Nothing}},
        {"ends: the upper half is the first page", Stops::Ends, 49, false, {ThumbMove::Top}},
        {"ends: the lower half is the last page", Stops::Ends, 50, false, {ThumbMove::Bottom}},
    };
    // The comparison covers the stop number as well, so moves other than Stop must leave it at 0.
    for (const Case& c : cases) EXPECT_EQ(thumbMove(c.stops, c.position, c.ready), c.move) << c.name;
}

TEST(Thumb, TheThumbStandsAtTheFirstStopNotBelowTheRecord) {
    // Stops 0, 10, 20, ... 990.
    struct Case {
        const char* name;
        int key;
        int thumb;
    } cases[] = {
        {"below the first stop", -5, 0},
        {"on the first stop", 0, 0},
        {"just above the first stop", 1, 2},
        {"on a middle stop", 500, 51},
        {"on the last stop", 990, 100},
        {"above every stop", 1000, 100},
    };
    for (const Case& c : cases) {
        // Answers with the sign of key against stop. Key 1 is above stop 0 and below stop 1, so
        // the thumb is 1 + 1 = 2; key 500 equals stop 50 and gives 51. Keys 990 and 1000 both give
        // 100, the first by matching stop 99 and the second by passing every stop.
        const int thumb = thumbPosition(100, [&](std::size_t i) {
            const int stop = static_cast<int>(i) * 10;
            return c.key < stop ? -1 : c.key > stop ? 1 : 0;
        });
        EXPECT_EQ(thumb, c.thumb) << c.name;
    }
}

// The same arguments go to a range object and to the matching Set routine, and the two must give
// equal stops in the same order.
TEST(Thumb, PreparedRangesGiveTheStopsOfTheRoutines) {
    struct Case {
        const char* name;
        long keyLength;
        int classes;
        const char* first;
        const char* last;
    } cases[] = {
        {"digits", 4, 4, "0000", "9999"},
        {"capitals with a shared prefix", 10, 1, "ABCD", "ABXY"},
        {"a short last key", 6, 1, "B", "K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> stops = StringScrollRange(c.keyLength, c.classes, false, c.first, c.last).stops();
        // Must run before the loop, which draws one stop from the Next routine for each stop of
        // the object; a call too many or too few would shift the comparison.
        SetStringScrollRange(c.keyLength, c.classes, false, c.first, c.last);
        // Stops the test on a wrong count, since the loop below would pass without comparing
        // anything if the list were empty.
        ASSERT_EQ(stops.size(), 100u);
        for (const std::string& s : stops) EXPECT_EQ(s, NextStringScrollStep());
    }
    const std::vector<double> numbers = NumericScrollRange(199, 1).stops();
    SetNumericScrollRange(199, 1);
    // Numeric stops are doubles, so they are compared with a small rounding tolerance instead of
    // exactly.
    for (double n : numbers) EXPECT_DOUBLE_EQ(n, NextNumericScrollStep());
}

}  // namespace
}  // namespace core
