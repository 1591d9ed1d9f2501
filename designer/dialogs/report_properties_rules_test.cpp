/*
 * Drives PageForm the way the dialog would: build it from a report, set a public field, call the
 * accepted method for it, then save into the report. The inch conversions are checked first, then
 * each kind of change, with both the Saved flags and the report's fields compared. The reports
 * come from page(), so its margins recur in the expected values. No window is needed.
 */
#include "designer/dialogs/report_properties_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/cp1251.h"

namespace designer::report_dialog {
namespace {

using namespace rt::literals;

// Each pair is checked both ways: 824 is 8 x 48 + 24 = 408 units, and 408 + 52 x 8 is 824 again.
// The round trip breaks only for 48ths of 48 or more, so 850 comes back as 902.
TEST(ReportDialogRules, InchDisplaysAndDesignUnits) {
    struct Case {
        const char* name;
        rt::Long display, units;
    } both[] = {
        {"8 inches 24/48", 824, 408}, {"11 inches", 1100, 528}, {"9 inches 2/48", 902, 434},
        {"48ths only", 47, 47},       {"one inch", 100, 48},    {"nothing", 0, 0},
    };
    for (const Case& c : both) {
        EXPECT_EQ(InchDisplayToUnits(c.display), c.units) << c.name;
        EXPECT_EQ(UnitsToInchDisplay(c.units), c.display) << c.name;
    }
    EXPECT_EQ(InchDisplayToUnits(850), 434) << "the 48ths are not limited";
    EXPECT_EQ(UnitsToInchDisplay(InchDisplayToUnits(850)), 902);
}

// The margins 40, 30, 20, 20 read as 20, 15, 10, 10 in millimetres, and below one inch they look
// the same in the inch display.
Report page(rt::Long w, rt::Long h) {
    Report r;
    r.PAPERWIDTH = w, r.PAPERHEIGHT = h;
    r.LEFTINDENT = 40, r.RIGHTINDENT = 30, r.TOPINDENT = 20, r.BOTTOMINDENT = 20;
    r.REPORTNAME = "Prices";
    return r;
}

using Sizes = std::array<rt::Real, 6>;
using Fields = std::vector<rt::Long>;

Fields fieldsOf(const Report& r) {
    return {r.PAPERWIDTH, r.PAPERHEIGHT, r.LEFTINDENT, r.RIGHTINDENT, r.TOPINDENT, r.BOTTOMINDENT};
}

TEST(ReportDialogRules, MetricSizesAreHalfTheUnitsAndSaveDoublesWhatWasTyped) {
    Report r = page(420, 594);
    PageForm f(r, true);
    EXPECT_EQ(f.sizes, (Sizes{210, 297, 20, 15, 10, 10}));
    // The size is set before widthAccepted(), which reads it from there; 211 is then saved as 422.
    f.sizes[0] = 211;
    f.widthAccepted();
    const auto saved = f.save(r);
    EXPECT_TRUE(saved.modified && saved.relayout);
    EXPECT_EQ(fieldsOf(r), (Fields{422, 594, 40, 30, 20, 20}));

    // 421 units are 210.5 mm; doubling that without truncation gives 421 again, so an untouched
    // form stores nothing.
    Report half = page(421, 594);  // half millimetres are shown rounded but kept
    PageForm h(half, true);
    EXPECT_EQ(h.sizes[0], 210.5);
    const auto untouched = h.save(half);
    EXPECT_FALSE(untouched.modified || untouched.relayout);
    EXPECT_EQ(half.PAPERWIDTH, 421);
}

TEST(ReportDialogRules, InchSizesAreShownAsInchesAnd48ths) {
    Report r = page(408, 528);
    PageForm f(r, false);
    EXPECT_EQ(f.sizes[0], 824);
    EXPECT_EQ(f.sizes[1], 1100);
    EXPECT_EQ(f.sizes[2], 40) << "no inch and 40/48";
    f.sizes[1] = 1100;
    EXPECT_FALSE(f.save(r).relayout) << "1100 is the 528 stored";
    f.sizes[1] = 850;
    f.heightAccepted();
    // 850 is 434 units, unlike the 528 stored. A form opened again on the saved report shows 902,
    // the regular spelling of 434.
    EXPECT_TRUE(f.save(r).relayout);
    EXPECT_EQ(r.PAPERHEIGHT, 434);
    EXPECT_EQ(PageForm(r, false).sizes[1], 902);
}

TEST(ReportDialogRules, TheOrientationBoxSwapsWidthAndHeight) {
    Report r = page(420, 594);
    PageForm f(r, true);
    f.landscape = 1;
    f.landscapeAccepted();
    EXPECT_EQ(f.sizes[0], 297);
    EXPECT_EQ(f.sizes[1], 210);
    f.landscape = 0;
    f.landscapeAccepted();
    EXPECT_EQ(f.sizes[0], 210);
    EXPECT_EQ(f.sizes[1], 297);

    // Only the paper's sides swap: 297 x 210 mm is stored as 594 and 420, while the margins stay
    // as they were.
    f.landscape = 1;
    f.landscapeAccepted();
    const auto saved = f.save(r);
    EXPECT_TRUE(saved.relayout);
    EXPECT_EQ(r.LANDSCAPEFLAG, 1);
    EXPECT_EQ(fieldsOf(r), (Fields{594, 420, 40, 30, 20, 20}));
}

// A width typed on the turned page replaces h0_, here 297 by 300, so turning back shows 210 x 300.
// The 200 typed then goes into w0_, and the next turn gives 300 x 200.
TEST(ReportDialogRules, ASizeTypedOnTheTurnedPageSurvivesTurningItBack) {
    Report r = page(420, 594);
    PageForm f(r, true);
    f.landscape = 1;
    f.landscapeAccepted();
    f.sizes[0] = 300;  // the long side, typed as the width of the turned page
    f.widthAccepted();
    f.landscape = 0;
    f.landscapeAccepted();
    EXPECT_EQ(f.sizes[0], 210);
    EXPECT_EQ(f.sizes[1], 300);
    f.sizes[0] = 200;
    f.widthAccepted();
    f.landscape = 1;
    f.landscapeAccepted();
    EXPECT_EQ(f.sizes[0], 300);
    EXPECT_EQ(f.sizes[1], 200);
}

TEST(ReportDialogRules, TitleAndFilterMarkTheReportWithoutALayout) {
    Report r = page(420, 594);
    PageForm same(r, true);
    const auto nothing = same.save(r);
    EXPECT_FALSE(nothing.modified || nothing.relayout);

    // The sizes are untouched, so save() returns before it writes them: modified is set, relayout
    // is not.
    PageForm f(r, true);
    f.title = "Остатки"_cp;
    f.filter = "STV:Ost[9] > 0";
    const auto saved = f.save(r);
    EXPECT_TRUE(saved.modified);
    EXPECT_FALSE(saved.relayout);
    EXPECT_EQ(r.REPORTNAME.clip(), "Остатки"_cp);
    EXPECT_EQ(r.FILTER.clip(), "STV:Ost[9] > 0");
}

TEST(ReportDialogRules, ASizeFitsWhenItsDesignUnitsFitTheField) {
    // The forms copy what they need, so the temporary reports may end here. The largest metric
    // value doubles to 2147483646; one more gives 2147483648, past the field.
    const PageForm metric(page(420, 594), true), inch(page(408, 528), false);
    struct Case {
        const char* name;
        const PageForm& form;
        rt::Real value;
        bool fits;
    } cases[] = {
        {"metric, the largest", metric, 1073741823, true},
        {"metric, doubled past the field", metric, 1073741824, false},
        {"negative", metric, -1, false},
        {"inch, the picture's largest", inch, 9999, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.form.fits(c.value), c.fits) << c.name;
}

}  // namespace
}  // namespace designer::report_dialog
