// Totals, calculated fields and their resets over two group levels.
#include "reportengine/run/run_totals.h"

#include <gtest/gtest.h>

#include "platform/eval/bind_scope.h"
#include "reportengine/run/report_run.h"
#include "reportengine/run/run_test_util.h"

namespace reportengine {
namespace {

using namespace testing_run;

// Regions (level 1) of cities (level 2) with amounts; the details are level 3.
KeepingSource cities() {
    return KeepingSource({"Region", "City", "Amount"}, {{"R1", "C1", "10"},
                                                        {"R1", "C1", "5"},
                                                        {"R1", "C2", "7"},
                                                        {"R2", "C3", "1"},
                                                        {"R2", "C3", "2"}});
}

Report citiesReport() {
    return report(
        {band(BandType::GroupBreak, "Region", 1), band(BandType::GroupHeader, "=Region", 1),
         band(BandType::GroupBreak, "City", 2), band(BandType::GroupHeader, "=City", 2),
         band(BandType::Detail, "=Amount & ' ' & CLIP(CitySum) & ' ' & Doubled", 3),
         band(BandType::GroupFooter, "=City & ' sum ' & CLIP(CitySum) & ' count ' & CityCount", 2),
         band(BandType::GroupFooter,
              "=Region & ' sum ' & CLIP(RegionSum) & ' min ' & CLIP(RegionMin) & ' max ' & "
              "CLIP(RegionMax) &"
              "' cities ' & Cities",
              1),
         band(BandType::ReportFooter,
              "='total ' & CLIP(GrandSum) & ' avg ' & CLIP(Average) & ' first ' & First")},
        {
            variable("CitySum", TotalType::Sum, "Amount", 3, 2),
            variable("CityCount", TotalType::Count, "", 3, 2),
            variable("RegionSum", TotalType::Sum, "Amount", 3, 1),
            variable("RegionMin", TotalType::Minimum, "Amount", 3, 1),
            variable("RegionMax", TotalType::Maximum, "Amount", 3, 1),
            variable("Cities", TotalType::Count, "", 2, 1),  // stepped at each city's end
            variable("GrandSum", TotalType::Sum, "Amount", 3, 0),
            variable("Average", TotalType::Average, "Amount", 3, 0),
            variable("First", TotalType::Evaluate, "Record_Counter", 4, 0),  // once, at the start
            variable("Doubled", TotalType::Evaluate, "Amount * 2", 3, -1),   // after the details
        },
        1000);
}

// The lines of the run's one preview; no expression may fail.
std::vector<std::string> quietLines(const Report& rep, KeepingSource& src) {
    Quiet quiet;
    run(rep, src, quiet.options());
    EXPECT_TRUE(quiet.failed.empty());
    if (src.texts.size() != 1) {
        ADD_FAILURE() << "previews: " << src.texts.size();
        return {};
    }
    return src.texts[0];
}

// A variable reads as its 255 characters, blanks included (CLIP drops them).
TEST(RunTotalsTest, TotalsStepAndResetAtTheirLevels) {
    rt::BindScope scope;
    KeepingSource src = cities();
    src.bindFields();
    Quiet quiet;
    const RunResult r = run(citiesReport(), src, quiet.options());
    EXPECT_EQ(r.RESPONSE, 1);
    EXPECT_EQ(r.RECORDCOUNTER, 5u);
    EXPECT_EQ(src.order, "Region,City");
    ASSERT_EQ(src.texts.size(), 1u);
    const std::vector<std::string> expected = {
        "R1",
        "C1",
        "10 10",  // a calculated field of the records is stepped after their details
        "5 15 20",
        "C1 sum 15 count 2",  // the inner footer with the inner group's totals
        "C2",                 // only the inner header: the outer value did not change
        "7 7 10",             // the city's sum started again
        "C2 sum 7 count 1",
        "R1 sum 22 min 5 max 10 cities 2",  // footers from the innermost level out
        "R2",
        "C3",
        "1 1 14",  // a calculated field is cleared at page ends only
        "2 3 2",
        "C3 sum 3 count 2",
        "R2 sum 3 min 1 max 2 cities 1",
        "total 25 avg 5 first 0",  // stepped once before the data was opened
    };
    EXPECT_EQ(src.texts[0], expected);
    EXPECT_TRUE(quiet.told.empty());
}

TEST(RunTotalsTest, PageTotalsAreSteppedBeforeEachPageEndAndClearedAfter) {
    rt::BindScope scope;
    KeepingSource src(lettered("AAAAAAAAAAAA"));  // 12 records, 7 a page between header and footer
    src.bindFields();
    Report rep =
        report({band(BandType::PageHeader, "='page ' & Page_Counter & ' of ' & Total_Of_Pages"),
                band(BandType::Detail, "=N", 1),
                band(BandType::PageFooter, "='rows ' & CLIP(Rows) & ' sum ' & PageSum")},
               {variable("Rows", TotalType::Count, "", -1, -1),
                variable("PageSum", TotalType::Sum, "N", 1, -1)});
    Quiet quiet;
    run(rep, src, quiet.options());
    ASSERT_EQ(src.texts.size(), 2u);
    // Both are calculated fields, cleared as each page ends: the page-end count is stepped
    // once before it, the per-record sum holds the page's records (the 8th opened page 2).
    // The page count goes in left-aligned in the placeholder's four characters.
    EXPECT_EQ(src.texts[0].back(), "rows 1 sum 28");
    EXPECT_EQ(src.texts[0][src.texts[0].size() - 2], "page 1 of 2   ");
    EXPECT_EQ(src.texts[1].back(), "rows 1 sum 50");
    EXPECT_EQ(src.texts[1][src.texts[1].size() - 2], "page 2 of 2   ");
}

// One text totalled by several variables is evaluated once a pass; a text that reads a
// variable is evaluated for each, as it reads the variable then.
TEST(RunTotalsTest, AnExpressionThatReadsAVariableSeesItsValueAtEachStep) {
    rt::BindScope scope;
    KeepingSource src({"Amount"}, {{"10"}, {"5"}});
    src.bindFields();
    Report rep = report({band(BandType::Detail, "=CLIP(Before) & '/' & CLIP(Total) & '/' & CLIP(After) & '/' & CLIP(Again)", 1)},
                        {variable("Before", TotalType::Evaluate, "Total + 1", 1, 0),
                         variable("Total", TotalType::Sum, "Amount", 1, 0),
                         variable("After", TotalType::Evaluate, "Total + 1", 1, 0),
                         variable("Again", TotalType::Sum, "Amount", 1, 0)});
    EXPECT_EQ(quietLines(rep, src), (std::vector<std::string>{"1/10/11/10", "11/15/16/15"}));
}

// Sums of two text fields in turn, with a count between them: each sum reads its own
// field's number (text that is no number adds nothing).
TEST(RunTotalsTest, SumsOfTextFieldsAddTheirOwnFieldsNumbers) {
    rt::BindScope scope;
    KeepingSource src({"A", "B"}, {{"1.5", "2"}, {"x", "3 "}, {" ", "-4.25"}, {"10", "1"}});
    src.bindFields();
    Report rep = report({band(BandType::Detail,
                              "=CLIP(SumA) & '/' & CLIP(SumB) & '/' & CLIP(N) & '/' & CLIP(SumA2)"
                              " & '/' & CLIP(SumB2)",
                              1)},
                        {variable("SumA", TotalType::Sum, "A", 1, 0),
                         variable("SumB", TotalType::Sum, "B", 1, 0),
                         variable("N", TotalType::Count, "", 1, 0),
                         variable("SumA2", TotalType::Sum, "a", 1, 0),
                         variable("SumB2", TotalType::Sum, "B", 1, 0)});
    EXPECT_EQ(quietLines(rep, src),
              (std::vector<std::string>{"1.5/2/1/1.5/2", "1.5/5/2/1.5/5", "1.5/0.75/3/1.5/0.75",
                                        "11.5/1.75/4/11.5/1.75"}));
}

TEST(RunTotalsTest, ATotalThatOverflowsItsVariableEndsTheRunWithAMessage) {
    rt::BindScope scope;
    KeepingSource src({"Amount"},
                      {{"9999999999999999999999999999999"}, {"9999999999999999999999999999999"}});
    src.bindFields();
    Report rep = report({band(BandType::Detail, "=Big", 1)},
                        {variable("Big", TotalType::Sum, "Amount", 1, 0)});
    Quiet quiet;
    const RunResult r = run(rep, src, quiet.options());
    EXPECT_EQ(r.RESPONSE, 2);
    ASSERT_EQ(quiet.told.size(), 1u);
    EXPECT_NE(quiet.told[0].find("Big"), std::string::npos);
    EXPECT_TRUE(src.previews.empty());  // nothing is shown of a stopped run
    EXPECT_EQ(src.calls.back(), "closeData");
}

}  // namespace
}  // namespace reportengine
