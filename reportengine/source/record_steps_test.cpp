/*
 * Checks the call order of RecordSteps against a scripted source held in memory. The tests drive
 * first, fetch and settle as a run would, then look at where the records sit, at the logged calls
 * and at the messages told. The cases cover a normal run to the end, group footers, an empty
 * source, failing reads and the progress percentage.
 */
#include "reportengine/source/record_steps.h"

#include <gtest/gtest.h>

#include "core/names/messages.h"
#include "platform/eval/bind_scope.h"
#include "platform/eval/expression.h"
#include "reportengine/source/scripted_source.h"

namespace reportengine {
namespace {

// Records numbered 1..n in the field "N", grouped in "G".
ScriptedSource numbered(std::vector<std::string> groups) {
    // Record i carries the number i + 1, so a result such as "2A" tells both which record was in
    // the buffer and its group.
    std::vector<ScriptedSource::Record> records;
    for (std::size_t i = 0; i < groups.size(); ++i) records.push_back({std::to_string(i + 1), groups[i]});
    return ScriptedSource({"N", "G"}, records);
}

// Where the records sit: record buffer, current copy, previous copy (0: none yet).
struct Places {
    std::string buffer, current, previous;
    friend bool operator==(const Places&, const Places&) = default;
};
Places places(const ScriptedSource& s) { return {s.buffer()[0], s.current()[0], s.previous()[0]}; }

std::ostream& operator<<(std::ostream& o, const Places& p) {
    return o << "{" << p.buffer << ", " << p.current << ", " << p.previous << "}";
}

TEST(RecordStepsTest, EachStepReadsOneAheadAndPrintsTheRecordBefore) {
    ScriptedSource src = numbered({"A", "A", "B"});
    RecordSteps steps(src, "TVK:Test");
    ASSERT_TRUE(steps.first("G", "N > 0"));
    EXPECT_EQ(src.order, "G");
    EXPECT_EQ(src.filter, "N > 0");
    EXPECT_EQ(places(src), (Places{"1", "1", ""}));
    const struct {
        bool read;
        Places atBreak;  // after fetch
        Places toPrint;  // after settle
    } rows[] = {
        {true, {"2", "1", ""}, {"1", "2", "1"}},
        {true, {"3", "2", "1"}, {"2", "3", "2"}},
        {false, {"3", "3", "2"}, {"3", "3", "3"}},  // the end: the last record prints once more
    };
    // In the first row, fetch puts 1 back and reads 2 over it; settle then moves 1 to previous and
    // 2 to current, and returns 1 to the buffer for printing. In the last row nothing new is read,
    // so saving record 3 again makes the three places equal.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(steps.fetch(), rows[i].read) << i;
        EXPECT_EQ(places(src), rows[i].atBreak) << i;
        steps.settle();
        EXPECT_EQ(places(src), rows[i].toPrint) << i;
    }
    EXPECT_TRUE(steps.ended());
    steps.close();
    EXPECT_EQ(steps.RECORDCOUNTER(), 3u);
    EXPECT_EQ(src.calls.back(), "closeData");
    EXPECT_TRUE(src.messages.empty());
}

TEST(RecordStepsTest, AFooterSeesTheLastRecordOfItsGroup) {
    ScriptedSource src = numbered({"A", "A", "B"});
    rt::BindScope scope;
    // The bindings point at the strings in this source's buffer, so the evaluations below see
    // whatever the latest fetch or settle put there.
    src.bindFields();
    RecordSteps steps(src, "TVK:Test");
    ASSERT_TRUE(steps.first({}, {}));
    std::string lastGroup = rt::evaluate("G");
    std::vector<std::string> footers;
    while (true) {
        const bool read = steps.fetch();
        const std::string group = rt::evaluate("G");  // the break is decided on the record just read
        // The end counts as a break too: the last record read is still in the buffer then, so its
        // group equals lastGroup and group B would otherwise get no footer.
        const bool broke = !read || group != lastGroup;
        lastGroup = group;
        steps.settle();
        // Evaluated after settle, when the buffer is one record back. Reading record 3 changes the
        // group from A to B, and settle brings back record 2, hence "2A"; at the end record 3
        // itself is left, hence "3B".
        if (broke) footers.push_back(rt::evaluate("N") + rt::evaluate("G"));
        if (!read) break;
    }
    EXPECT_EQ(footers, (std::vector<std::string>{"2A", "3B"}));
}

TEST(RecordStepsTest, NoFirstRecordMeansNothingSaved) {
    ScriptedSource src = numbered({});
    RecordSteps steps(src, "TVK:Test");
    EXPECT_FALSE(steps.first({}, {}));
    EXPECT_TRUE(steps.ended());
    EXPECT_EQ(src.calls, (std::vector<std::string>{"openData", "nextRecord=33"}));
    EXPECT_EQ(steps.RECORDCOUNTER(), 0u);
}

TEST(RecordStepsTest, AReadErrorIsToldWithTheReportTypeAndEndsTheData) {
    const struct {
        const char* name;
        std::size_t failingRead;
        bool first;
        rt::ULong records;
    } cases[] = {
        {"on the first read", 1, false, 0},
        {"in the middle", 3, true, 2},
    };
    for (const auto& c : cases) {
        ScriptedSource src = numbered({"A", "A", "B", "B"});
        src.failAt(c.failingRead, 90);
        RecordSteps steps(src, "TVK:PrintKas");
        ASSERT_EQ(steps.first({}, {}), c.first) << c.name;
        // If the first read fails, the data has already ended and the loop is skipped. With the
        // third read failing, records 1 and 2 are counted, the next fetch tells the message, and
        // one last settle leaves record 2 in the three places.
        while (!steps.ended()) {
            steps.fetch();
            steps.settle();
        }
        EXPECT_EQ(steps.RECORDCOUNTER(), c.records) << c.name;
        EXPECT_EQ(src.messages, (std::vector<std::pair<long, std::string>>{{core::Msg::ReadFailed, "TVK:PrintKas"}}))
            << c.name;
        if (c.first) {
            EXPECT_EQ(places(src), (Places{"2", "2", "2"})) << c.name;  // the last good record prints
        }
    }
}

TEST(RecordStepsTest, ThePercentageStaysWithinItsRange) {
    const struct {
        rt::ULong expected;
        std::size_t records;
        int percent;
    } cases[] = {{0, 3, 0}, {4, 1, 25}, {3, 3, 100}, {2, 5, 100}};
    // The rows cover no expected count, which must not divide by zero, a partial run, an exact
    // one, and more records than expected, where 250 is cut to 100.
    for (const auto& c : cases) {
        ScriptedSource src = numbered(std::vector<std::string>(c.records, "A"));
        src.MAXPROCESSEDRECORDS = c.expected;
        RecordSteps steps(src, "T");
        steps.first({}, {});
        while (steps.fetch()) steps.settle();
        EXPECT_EQ(steps.percent(), c.percent) << c.expected << "/" << c.records;
    }
}

}  // namespace
}  // namespace reportengine
