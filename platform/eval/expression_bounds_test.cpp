// What the filters of lists and reports imply about the record's whole-number fields.

#include "platform/datetime/date.h"
#include "platform/eval/bind_scope.h"
#include "platform/eval/expression_bounds.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

#include <gtest/gtest.h>

#include <limits>

namespace rt {
namespace {

// The tests name this struct's memory as the changing storage, so its whole-number fields can be
// bounded and no part reading it is fixed.
struct Hn {
    Long Date = 0, Date_N = 0, From = 0, To_ = 0;
    Byte Is_Pay = 0;
    String<20> No;
};

using Range = ExpressionBounds::Range;
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// An empty optional expects of() to return nullopt, meaning unbounded, not that no record passes.
struct Case {
    const char* name;
    const char* filter;
    Long chosen;  // N_Quelt
    std::optional<Range> date, from, isPay;
};

// Binds the names the filters use. They must be bound before Expression::compile, which resolves
// them. N_Quelt lives outside hn and therefore counts as fixed.
class Record : public ::testing::Test {
protected:
    Record() {
        bindVariable("HN:Date", &hn.Date);
        bindVariable("HN:Date_N", &hn.Date_N);
        bindVariable("HN:From", &hn.From);
        bindVariable("HN:To_", &hn.To_);
        bindVariable("HN:Is_Pay", &hn.Is_Pay);
        bindVariable("HN:No", &hn.No);
        bindVariable("N_Quelt", &chosen);
        // Gives 5 at every call, yet must bound nothing, since a getter is refused by its type and
        // not by its behaviour.
        bindGetter("Moving", [] { return Value(std::int64_t{5}); });
    }
    BindScope scope;
    Hn hn;
    Long chosen = 0;
};

class Bounds : public Record, public ::testing::WithParamInterface<Case> {};

TEST_P(Bounds, FollowFromTheFilter) {
    const Case& c = GetParam();
    // Must be set before the bounds are made, because their constructor evaluates N_Quelt.
    chosen = c.chosen;
    const Expression x = Expression::compile(c.filter);
    ASSERT_TRUE(x.valid()) << c.filter;
    const ExpressionBounds b(x, {{&hn, sizeof hn}});
    EXPECT_EQ(b.of(&hn.Date), c.date);
    EXPECT_EQ(b.of(&hn.From), c.from);
    EXPECT_EQ(b.of(&hn.Is_Pay), c.isPay);
    // No filter in the table mentions To_, so it has to stay unbounded in each case.
    EXPECT_EQ(b.of(&hn.To_), std::nullopt);
}

// Equals the literal 80000 written in the filter texts; the two must change together.
const Long kToday = 80'000;
const std::string kWarehouse = "((HN:From = N_Quelt) or (N_Quelt = 0))";

// In TodayOneWarehouse N_Quelt is 2, so the OR reduces to From = 2, and From < 100 cannot narrow
// it further: 2 to 2. In TodayEveryWarehouse it is 0, the OR is true and bounds nothing, and From
// < 100 alone gives a high of 99.
INSTANTIATE_TEST_SUITE_P(
    Filters, Bounds,
    ::testing::Values(
        Case{"TodayOneWarehouse", "(((HN:From = N_Quelt) or (N_Quelt = 0)) and (HN:From < 100) and (HN:Date = 80000))", 2,
             Range{kToday, kToday}, Range{2, 2}, {}},
        Case{"TodayEveryWarehouse", "(((HN:From = N_Quelt) or (N_Quelt = 0)) and (HN:From < 100) and (HN:Date = 80000))", 0,
             Range{kToday, kToday}, Range{kMin, 99}, {}},
        Case{"ValueOnTheLeft", "80000 <= HN:Date AND 3 > HN:From", 0, Range{kToday, kMax}, Range{kMin, 2}, {}},
        Case{"BetweenTwoDates", "HN:Date >= 79990 and HN:Date <= 80000 + 1", 0, Range{79990, 80001}, {}, {}},
        Case{"SameFieldEitherSide", "HN:Is_Pay = 1 or HN:Is_Pay = 3", 0, {}, {}, Range{1, 3}},
        Case{"OtherFieldOnOneSide", "HN:Is_Pay = 1 or HN:Date = 5", 0, {}, {}, {}},
        Case{"FixedTrueSideFreesTheOther", "(N_Quelt = 0) or (HN:Date = 5)", 0, {}, {}, {}},
        Case{"NegationsBoundNothing", "not (HN:Date = 5) and HN:From <> 2", 0, {}, {}, {}},
        Case{"RecordOnBothSides", "HN:Date = HN:Date_N", 0, {}, {}, {}},
        Case{"TextAndDecimalValuesBoundNothing", "HN:Date = '80000' and HN:From = 2.5", 0, {}, {}, {}},
        Case{"GetterIsNoFixedValue", "HN:Date = Moving", 0, {}, {}, {}},
        Case{"TextFieldsAreNotTaken", "HN:No = 'A1' and HN:From = 1", 0, {}, Range{1, 1}, {}},
        Case{"RandomIsNoFixedValue", "HN:Date = RANDOM(1, 2)", 0, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock is overridden before the bounds are made, so Today() yields kToday as a fixed part.
// The override is cleared at the end to keep it out of later tests.
TEST_F(Record, TodayIsTakenOnce) {
    setClockOverride(kToday, 1);
    const Expression x = Expression::compile("HN:Date = Today()");
    EXPECT_EQ(ExpressionBounds(x, {{&hn, sizeof hn}}).of(&hn.Date), (Range{kToday, kToday}));
    clearClockOverride();
}

}  // namespace
}  // namespace rt
