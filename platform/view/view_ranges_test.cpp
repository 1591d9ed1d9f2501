// Key ranges a view takes from its filter: the rows are those the filter gives over the whole
// order, read from the range alone.

#include "platform/view/view.h"

#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/eval/bind_scope.h"
#include "platform/store/transaction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rt {
namespace {

struct Header {
    Long ID, No, Date, Time, Date_N, From, To_;
};
// BY_FROM and BY_TO_ keep the records of one From or To_ value together, newest date first, so a
// filter that fixes the value and bounds the date covers one unbroken stretch. BY_DATE and
// BY_DATE_N run downwards, which puts a filter's upper bound at the start of its range.
const RecordDecl<Header> headerDecl{
    "HN",
    {field("ID", &Header::ID), field("No", &Header::No), field("Date", &Header::Date), field("Time", &Header::Time),
     field("Date_N", &Header::Date_N), field("From", &Header::From), field("To_", &Header::To_)},
    {key("BY_ID", {asc(&Header::ID)}, {.unique = true, .primary = true, .optional = true}),
     key("BY_DATE", {desc(&Header::Date), desc(&Header::Time)}, {.optional = true}),
     key("BY_FROM", {asc(&Header::From), desc(&Header::Date), desc(&Header::No)}, {.optional = true}),
     key("BY_TO_", {asc(&Header::To_), desc(&Header::Date), desc(&Header::No)}, {.optional = true}),
     key("BY_DATE_N", {desc(&Header::Date_N)}, {.optional = true})}};

std::string headerPath;
const FileDecl<Header> headerFile{.record = headerDecl, .path = &headerPath};
FileRef<Header> HN{headerFile, "HN"};

constexpr Long kRecords = 2400;
constexpr Long kDay = 80'000;

class DerivedRanges : public ::testing::Test {
protected:
    // Fills one file for the whole suite and closes it; SetUp opens it again for each test. A test
    // that changes records must put them back, since the other tests count on exactly kRecords
    // rows.
    static void SetUpTestSuite() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rt_view_ranges_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        headerPath = (dir / "Hn.tps").string();
        ASSERT_EQ(HN.open(FileBase::kReadWriteDenyNone, true), 0);
        store::Transaction tx({&HN});
        ASSERT_TRUE(tx);
        // Each column cycles with its own period, so counts can be worked out: record 83 gets Date
        // kDay + 3, Time 6, Date_N kDay + 41 (581 % 45), From 2 and To_ 105. A Date has 60
        // records, a From value 266 or 267.
        for (Long i = 1; i <= kRecords; ++i) {
            HN.clear();
            HN->ID = i;
            HN->No = i;
            HN->Date = kDay + i % 40;  // forty days; a date of 0 in none
            HN->Time = i % 7;
            HN->Date_N = i % 50 == 0 ? 0 : kDay + (i * 7) % 45;
            HN->From = i % 9;  // warehouse 0 means none
            HN->To_ = 100 + i % 13;
            ASSERT_EQ(HN.add(), 0);
        }
        ASSERT_EQ(tx.commit(), 0);
        HN.close();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void SetUp() override {
        ASSERT_EQ(HN.open(), 0);
        bindVariable("HN:Date", VarRef(&HN->Date));
        bindVariable("HN:Date_N", VarRef(&HN->Date_N));
        bindVariable("HN:From", VarRef(&HN->From));
        bindVariable("HN:To_", VarRef(&HN->To_));
        // Filters read chosen and day through these references, so a test can change a bound
        // without setting the filter again.
        bindVariable("N_Quelt", VarRef(&chosen));
        bindVariable("Day", VarRef(&day));
        // Counts the records the filter is asked about.
        bindFunction("Seen", [this](std::span<const Value>) { return ++seen, Value(std::int64_t{1}); });
    }
    void TearDown() override { HN.close(); }

    // The IDs in one direction, from an end.
    static std::vector<Long> rows(View& v, bool backward) {
        std::vector<Long> ids;
        // A failed open gives the lone ID -1, which no record has, so it can't pass for an empty
        // result.
        if (v.open(backward ? View::From::End : View::From::Start) != 0) return {Long{-1}};
        while ((backward ? v.previous() : v.next()) == 0) ids.push_back(HN->ID);
        return ids;
    }

    static inline std::filesystem::path dir;
    BindScope scope;
    Long chosen = 0, day = kDay + 3;
    int seen = 0;
};

struct Case {
    const char* name;
    const char* order;
    const char* filter;
    Long chosen;
    int mostSeen;  // records the filter may be asked about, reading one way
};

// With N_Quelt 0 the first part holds for every record, leaving the date as the test that narrows;
// the bound of 100 excludes none, as From runs from 0 to 8.
const char* const kToday = "(((HN:From = N_Quelt) or (N_Quelt = 0)) and (HN:From < 100) and (HN:Date = Day))";

// The limits lie a little above the rows that match: 7 records have Date kDay + 3 and From 2 (83,
// 443 and so on up to 2243), 267 have From 4, and 420 fall on the seven days from Day + 30. A
// limit of kRecords asks for no narrowing, only for the right rows.
const Case kCases[] = {
    {"TodayOneWarehouse", "BY_DATE_N", kToday, 2, 10},
    {"TodayEveryWarehouse", "BY_DATE_N", kToday, 0, 70},
    {"OneWarehouseInItsOrder", "BY_FROM", "HN:From = N_Quelt", 4, 270},
    {"WarehouseAndDayInItsOrder", "BY_FROM", "HN:From = N_Quelt and HN:Date = Day", 4, 10},
    {"DaysBetweenInADescendingOrder", "BY_DATE_N", "HN:Date_N >= Day and HN:Date_N < Day + 3", 0, 170},
    {"FromADayOn", "BY_DATE", "HN:Date >= Day + 30", 0, 430},
    {"UpToADay", "BY_DATE", "HN:Date <= Day + 2", 0, 370},
    {"BuyerThenDays", "BY_TO_", "HN:To_ = 105 and HN:Date > Day and HN:Date <= Day + 5", 0, 40},
    {"TooManyToNarrow", "BY_DATE_N", "HN:To_ >= 100", 0, kRecords},
    {"BlankAllowedIsNotNarrowed", "BY_DATE_N", "HN:From <= 3", 0, kRecords},
    {"NothingBounded", "BY_DATE_N", "HN:From <> 3", 0, kRecords},
    {"EmptyInterval", "BY_DATE", "HN:Date > Day and HN:Date < Day", 0, kRecords},
};

class EveryFilter : public DerivedRanges, public ::testing::WithParamInterface<Case> {};

// Reads each case through two views, one with the filter inside CHOOSE and one with it in the
// open, and compares the IDs in order, which catches lost, doubled and misplaced rows alike.
TEST_P(EveryFilter, GivesTheRowsOfTheWholeOrderReadingOnlyItsRange) {
    const Case& c = GetParam();
    chosen = c.chosen;
    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        View whole(HN);
        whole.setOrder(c.order);
        whole.setFilter(std::string("CHOOSE(") + c.filter + ")");  // the same test, nothing derived
        const std::vector<Long> expected = rows(whole, backward);
        View ranged(HN);
        ranged.setOrder(c.order);
        ranged.setFilter(std::string("(") + c.filter + ") and Seen()");
        // The counter starts again for each direction, or the backward read would be charged for
        // the forward one.
        seen = 0;
        EXPECT_EQ(rows(ranged, backward), expected);
        EXPECT_LE(seen, c.mostSeen);
        EXPECT_GE(seen, static_cast<int>(expected.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, EveryFilter, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DerivedRanges, KeyValuesAndPositionsStayWithinTheRange) {
    View v(HN);
    v.setOrder("BY_DATE_N");
    v.setFilter("HN:Date_N >= Day and HN:Date_N <= Day + 4");
    // A key value before the range (newer days come first) starts at its first record.
    HN.clear();
    HN->Date_N = kDay + 40;
    ASSERT_EQ(v.open(View::From::AtKey), 0);
    ASSERT_EQ(v.next(), 0);
    // The range holds kDay + 3 to kDay + 7, and the descending order makes the latest of them the
    // first.
    EXPECT_EQ(HN->Date_N, kDay + 7);
    const std::string at = v.position();
    ASSERT_EQ(v.previous(), err::RecordNotAvailable);
    // A key value inside, and a position.
    HN.clear();
    HN->Date_N = kDay + 5;
    ASSERT_EQ(v.open(View::From::AtKey), 0);
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(HN->Date_N, kDay + 5);
    ASSERT_EQ(v.reset(at), 0);
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(v.position(), at);
    // n starts at 1 for the row just read. The five days hold 262 records, so passing 100 shows
    // that the read ran on beyond the first day, which has 54.
    int n = 1;
    for (; v.next() == 0; ++n) EXPECT_GE(HN->Date_N, kDay + 3);
    EXPECT_GT(n, 100);
}

// A list left open refills through reset: bounds made from Today() or a variable follow
// their value then, read from the key range or narrowing of the new value.
TEST_F(DerivedRanges, BoundsFollowTheirFixedValuesAtTheNextReset) {
    struct Change {
        const char* name;
        const char* order;
        const char* filter;
        std::function<void(int step)> set;  // step 0 before the open, 1 between the refills
    };
    const Change changes[] = {
        {"the date after midnight, a range of the order", "BY_DATE", "HN:Date = Today()",
         [](int step) { setClockOverride(kDay + 3 + step, 1); }},
        {"the date after midnight, a narrowing by another key", "BY_DATE_N", "HN:Date = Today()",
         [](int step) { setClockOverride(kDay + 3 + step, 1); }},
        {"a variable set since", "BY_FROM", "HN:From = N_Quelt", [this](int step) { chosen = 2 + step; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.set(0);
        View v(HN);
        v.setOrder(c.order);
        v.setFilter(c.filter);
        const std::vector<Long> first = rows(v, false);
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(v.open(), 0);
        ASSERT_EQ(v.next(), 0);
        const std::string at = v.position();
        c.set(1);
        // From the page's first row, both ways: every row of the new value.
        std::vector<Long> seen;
        // The position is that of a row of the old value. Under BY_DATE the rows of the next day
        // all stand before it, under BY_FROM those of the next From value all stand after it, so
        // only both directions together give the full list.
        ASSERT_EQ(v.reset(at), 0);
        while (v.previous() == 0) seen.push_back(HN->ID);
        std::reverse(seen.begin(), seen.end());
        ASSERT_EQ(v.reset(at), 0);
        while (v.next() == 0) seen.push_back(HN->ID);
        View fresh(HN);
        fresh.setOrder(c.order);
        fresh.setFilter(c.filter);
        const std::vector<Long> now = rows(fresh, false);
        EXPECT_EQ(seen, now);
        EXPECT_FALSE(now.empty());
        EXPECT_NE(now, first);
    }
    clearClockOverride();
}

TEST_F(DerivedRanges, ANarrowedOrderSeesRecordsAddedSinceItOpened) {
    chosen = 2;
    View v(HN);
    v.setOrder("BY_DATE_N");
    v.setFilter(kToday);
    ASSERT_EQ(v.open(), 0);
    int before = 0;
    while (v.next() == 0) ++before;
    {
        store::Transaction tx({&HN});
        ASSERT_TRUE(tx);
        HN.clear();
        // Seven records match so far, all with Date_N kDay + 41, so this one at kDay + 44 must
        // come first in the descending order.
        HN->ID = kRecords + 1, HN->Date = day, HN->Date_N = kDay + 44, HN->From = 2;
        ASSERT_EQ(HN.add(), 0);
        ASSERT_EQ(tx.commit(), 0);
    }
    ASSERT_EQ(v.open(), 0);
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(HN->ID, kRecords + 1);
    int after = 1;
    while (v.next() == 0) ++after;
    EXPECT_EQ(after, before + 1);
    // The file is shared by the suite, so the added record is removed again; the scan has moved
    // the buffer on, hence the lookup by ID first.
    store::Transaction tx({&HN});
    HN->ID = kRecords + 1;
    ASSERT_EQ(HN.get("BY_ID"), 0);
    ASSERT_EQ(HN.erase(), 0);
    ASSERT_EQ(tx.commit(), 0);
}

}  // namespace
}  // namespace rt
