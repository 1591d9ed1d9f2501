/*
 * Checks the band dialog rules without opening a window: what each band type clears and offers at
 * opening, how the check boxes lock and free each other, how two texts share one field, and what a
 * save writes. The first test runs a table of stored flags through valuesOf() and
 * Controls::opened(); the others drive single calls. Where a click is imitated, the value is
 * changed first and toggled() called after it, the order toggled() relies on.
 */
#include "designer/dialogs/band_properties_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace designer::band_dialog {
namespace {

using B = BandType;

struct Flags {
    rt::Byte before = 0, after = 0, prior = 0, next = 0;
};

// The flags as the band holds them, the flags expected after opening, and the control numbers
// expected to be enabled.
struct TypeCase {
    const char* name;
    BandType type;
    Flags stored;
    Flags opened;
    std::vector<int> on;  // of the controls 4 to 12
};

// Asks enabled() rather than the raw flags, so a box inside a group that is off is left out of the
// list.
std::vector<int> enabledOf(const Controls& c) {
    std::vector<int> on;
    for (int n = kPageOverflow; n <= kTrailingSearch; ++n)
        if (c.enabled(n)) on.push_back(n);
    return on;
}

TEST(BandDialogRules, WhatEachBandTypeOffersAndKeepsAsTheWindowOpens) {
    // In the last row the report header turns off group 7 and with it boxes 8 and 9, yet their
    // stored flags still act: with prior locks 5 and with next locks 6, which leaves 4, 10, 11 and
    // 12. In the report footer row the type clears page after and with next first, so no exclusion
    // runs and only 6 and 9 are missing.
    const TypeCase cases[] = {
        {"page header: no page rules, no trailing text", B::PageHeader, {1, 1, 1, 1}, {0, 0, 1, 1}, {}},
        {"page footer the same", B::PageFooter, {1, 0, 0, 0}, {0, 0, 0, 0}, {}},
        {"report header: no page before", B::ReportHeader, {1, 1, 0, 0}, {0, 1, 0, 0}, {4, 6, 10, 11, 12}},
        {"detail: keeps together with its neighbours", B::Detail, {}, {}, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"group header", B::GroupHeader, {0, 0, 0, 1}, {0, 0, 0, 1}, {4, 5, 7, 8, 9, 10, 11, 12}},
        {"group footer", B::GroupFooter, {0, 0, 1, 0}, {0, 0, 1, 0}, {4, 6, 7, 8, 9, 10, 11, 12}},
        {"report footer: no page after, nothing next", B::ReportFooter, {0, 1, 0, 1}, {0, 0, 0, 0},
         {4, 5, 7, 8, 10, 11, 12}},
        {"a page before clears and locks with prior", B::Detail, {1, 0, 1, 0}, {1, 0, 0, 0},
         {4, 5, 6, 7, 9, 10, 11, 12}},
        {"a page after clears and locks with next", B::Detail, {0, 1, 0, 1}, {0, 1, 0, 0},
         {4, 5, 6, 7, 8, 10, 11, 12}},
        {"with prior locks page before", B::Detail, {0, 0, 1, 0}, {0, 0, 1, 0}, {4, 6, 7, 8, 9, 10, 11, 12}},
        {"outside the same-page types the keep flags stay as stored", B::ReportHeader, {0, 0, 1, 1}, {0, 0, 1, 1},
         {4, 10, 11, 12}},
    };
    for (const TypeCase& c : cases) {
        ReportBand band;
        band.BANDTYPE = c.type;
        band.PAGEBEFORE = c.stored.before, band.PAGEAFTER = c.stored.after;
        band.WITHPRIOR = c.stored.prior, band.WITHNEXT = c.stored.next;
        Values v = valuesOf(band);
        // opened() changes v as well as returning the controls, so the flags are compared only
        // after this call.
        const Controls controls = Controls::opened(c.type, v);
        EXPECT_EQ(v.pageBefore, c.opened.before) << c.name;
        EXPECT_EQ(v.pageAfter, c.opened.after) << c.name;
        EXPECT_EQ(v.withPrior, c.opened.prior) << c.name;
        EXPECT_EQ(v.withNext, c.opened.next) << c.name;
        EXPECT_EQ(enabledOf(controls), c.on) << c.name;
    }
}

TEST(BandDialogRules, TickingACheckBoxClearsAndLocksTheOneItExcludesAndUntickingFreesIt) {
    Values v;
    v.pageBefore = 1;
    // Page before is already ticked at opening, so with prior starts locked without any click.
    Controls c = Controls::opened(B::Detail, v);
    EXPECT_FALSE(c.enabled(kWithPrior));
    v.pageBefore = 0;
    c.toggled(kPageBefore, v);
    EXPECT_TRUE(c.enabled(kWithPrior));

    v.withPrior = 1;
    c.toggled(kWithPrior, v);
    EXPECT_FALSE(c.enabled(kPageBefore));
    // Freeing a box makes it available again but does not tick it; the old value is lost once it
    // has been excluded.
    v.withPrior = 0;
    c.toggled(kWithPrior, v);
    EXPECT_TRUE(c.enabled(kPageBefore));
    EXPECT_EQ(v.pageBefore, 0) << "not given back its old value";

    v.pageAfter = 1;  // and so on the other side
    v.withNext = 1;
    c.toggled(kPageAfter, v);
    EXPECT_EQ(v.withNext, 0);
    EXPECT_FALSE(c.enabled(kWithNext));
    // The box is locked at this point and its value is set by hand: toggled() does not ask whether
    // a box is enabled and simply applies the exclusion in the other direction.
    v.withNext = 1;
    v.pageAfter = 1;
    c.toggled(kWithNext, v);
    EXPECT_EQ(v.pageAfter, 0);
    EXPECT_FALSE(c.enabled(kPageAfter));

    // Ticking and unticking with prior frees page before only; the boxes barred by the band type
    // must not come back on with it.
    Values footer;
    Controls f = Controls::opened(B::ReportFooter, footer);
    footer.withPrior = 1;
    f.toggled(kWithPrior, footer);
    footer.withPrior = 0;
    f.toggled(kWithPrior, footer);
    EXPECT_TRUE(f.enabled(kPageBefore));
    EXPECT_FALSE(f.enabled(kPageAfter)) << "the type's own rule stays";
    EXPECT_FALSE(f.enabled(kWithNext));
}

TEST(BandDialogRules, TheConditionAndTheTrailingTextShareTheFilesField) {
    // The limit is 255 with one byte for the separator. An empty condition with 254 characters of
    // trailing text gives 0 + 254 + 1 = 255, the longest trailing text that can fit, while a
    // condition of 255 leaves no room for any.
    const std::string e200(200, 'a'), e255(255, 'a');
    struct Case {
        const char* name;
        std::string expression, trailing;
        bool fits;
    } cases[] = {
        {"200 + 55 + 1 is one too many", e200, std::string(55, 'b'), false},
        {"200 + 54 + 1 fits", e200, std::string(54, 'b'), true},
        {"trailing blanks do not count", e200 + "   ", std::string(54, 'b') + "  ", true},
        {"no trailing text: the condition alone", e255, "", true},
        {"a blank trailing text is none", e255, "    ", true},
        {"a blank condition with the longest trailing text", "", std::string(254, 'b'), true},
    };
    for (const Case& c : cases) EXPECT_EQ(lengthFits(c.expression, c.trailing), c.fits) << c.name;
    // Both texts are quoted without their trailing blanks, just as they were measured.
    EXPECT_EQ(lengthWarning("a=1  ", "'x' "),
              "The total length of two expressions exceed the limit of 255 bytes: \"a=1\" and \"'x'\".");
}

TEST(BandDialogRules, SaveStoresTheSixValuesAndNothingElse) {
    ReportBand band;
    band.BANDTYPE = B::Detail;
    band.HEIGHT = 40;
    band.BANDEXPRESSION = "old";
    Values v = valuesOf(band);
    // The field has a fixed length, so three letters come back followed by 252 blanks, 255 in all.
    EXPECT_EQ(v.expression, std::string("old") + std::string(252, ' '));
    // The four numbers are page before, page after, with prior and with next, in the order the
    // members are declared.
    v = {"HN:Total > 0", 1, 0, 0, 1, "'end'"};
    storeInto(band, v);
    EXPECT_EQ(band.BANDEXPRESSION.clip(), "HN:Total > 0");
    EXPECT_EQ(band.TRAILINGTEXT.clip(), "'end'");
    EXPECT_EQ(band.PAGEBEFORE, 1);
    EXPECT_EQ(band.WITHNEXT, 1);
    // The height is not among the edited values and must survive the save.
    EXPECT_EQ(band.HEIGHT, 40);
}

}  // namespace
}  // namespace designer::band_dialog
