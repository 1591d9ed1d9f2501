/*
 * Checks how a Designer edits a report's band list: bands put in at their print position, groups
 * nested by a click on a target band, deletions, and the parents, levels and variable headings
 * that shift afterwards. The helpers reduce the list to one column, so a whole layout is compared
 * at once. Bands are reached by a click inside their separatorBox, and an index counts in the list
 * as it stands at that moment. Calls that can refuse return an optional Notice, so EXPECT_FALSE on
 * them means that nothing was refused.
 */
#include <gtest/gtest.h>

#include "designer/model/designer.h"
#include "designer/model/designer_test_util.h"
#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;
using reportengine::ReportLanguage;
using reportengine::ReportVariable;
using test::band;
using T = BandType;

// The language is a global, so the destructor resets it even when an ASSERT leaves the test early.
// It sets English, not the value found before.
struct Russian {
    Russian() { ReportLanguage = "Russian"; }
    ~Russian() { ReportLanguage = "English"; }
};

std::vector<T> types(const Report& r) {
    std::vector<T> out;
    for (const auto& b : r.bands) out.push_back(b.BANDTYPE);
    return out;
}
// A parent is a position counted from 1, and 0 means none: the value 3 names bands[2].
std::vector<rt::Long> parents(const Report& r) {
    std::vector<rt::Long> out;
    for (const auto& b : r.bands) out.push_back(b.PARENTID);
    return out;
}
std::vector<int> levels(const Report& r) {
    std::vector<int> out;
    for (const auto& b : r.bands) out.push_back(b.BREAKLEVEL);
    return out;
}

// Band / New of the type and, for a group type, the click on the band at `target`.
std::optional<Notice> add(Designer& d, T type, std::size_t target = 0) {
    // A notice at this point is a refusal before any target is asked for, so no click follows.
    if (auto n = d.newBand(type)) return n;
    // A type that needs no target is already in the report by now.
    if (!d.inTargetMode()) return std::nullopt;
    const auto [x, y] = test::inside(separatorBox(d.report(), target));
    // This helper is for suitable targets; a test of a refused band has to call clickTarget
    // itself.
    EXPECT_TRUE(d.overTarget(x, y));
    return d.clickTarget(x, y);
}

// ASSERT_EQ needs a void function and leaves just this one, so after a failure here the calling
// test still goes on.
void selectBand(Designer& d, std::size_t i) {
    const auto [x, y] = test::inside(separatorBox(d.report(), i));
    d.selectAt(x, y);
    ASSERT_EQ(d.selectedType(), Selected::Band);
}

// Both numbers are headings of the variables tree, which depend on how many groups the report has.
ReportVariable total(const char* name, rt::Long evaluateOn, rt::Long resetOn) {
    ReportVariable v;
    v.FIELDNAME = name, v.TOTALTYPE = reportengine::TotalType::Sum, v.EVALUATEON = evaluateOn, v.RESETON = resetOn;
    return v;
}

TEST(DesignerBandsTest, NestedGroupsGoInTheirPrintOrder) {
    Designer d(reportengine::newReport(1));
    EXPECT_FALSE(d.commandState().on(15)) << "no Group Break before a Detail band";
    EXPECT_FALSE(add(d, T::Detail));
    EXPECT_TRUE(d.commandState().on(15));
    EXPECT_FALSE(add(d, T::GroupBreak, 0));  // on the Detail band: the innermost group
    EXPECT_TRUE(d.takeBandPropertiesRequest());
    EXPECT_FALSE(add(d, T::GroupBreak, 1));  // on the Detail band again: inside the first
    // The list is now outer group, inner group, Detail, so targets 0 and 1 are the two Group
    // Breaks. Footers go in behind the Detail band, which leaves these two indexes valid for the
    // next calls.
    EXPECT_FALSE(add(d, T::GroupFooter, 0)); // the outer group's footer
    EXPECT_FALSE(add(d, T::GroupFooter, 1)); // the inner group's, before the outer's
    EXPECT_FALSE(add(d, T::GroupHeader, 1));
    // These four need no target. They are added out of order on purpose: the position must come
    // from the type, not from the order of the calls.
    EXPECT_FALSE(add(d, T::PageFooter));
    EXPECT_FALSE(add(d, T::ReportFooter));
    EXPECT_FALSE(add(d, T::PageHeader));
    EXPECT_FALSE(add(d, T::ReportHeader));
    const Report& r = d.report();
    EXPECT_EQ(types(r), (std::vector<T>{T::PageHeader, T::ReportHeader, T::GroupBreak, T::GroupBreak, T::GroupHeader,
                                        T::Detail, T::GroupFooter, T::GroupFooter, T::ReportFooter, T::PageFooter}));
    // The outer group is band 3 and the inner one band 4. The inner group, at index 3, has parent
    // 3; its header, Detail and footer have parent 4, and the outer footer has 3 again.
    EXPECT_EQ(parents(r), (std::vector<rt::Long>{0, 0, 0, 3, 4, 4, 4, 3, 0, 0}));
    // A header or footer shares the level of its group, while the Detail band lies one deeper than
    // the innermost group: two groups give it level 3.
    EXPECT_EQ(levels(r), (std::vector<int>{0, 0, 1, 2, 2, 3, 2, 1, 0, 0}));
    EXPECT_EQ(r.bands[5].HEIGHT, 48);
    EXPECT_EQ(r.bands[5].WIDTH, r.PAPERWIDTH - r.LEFTINDENT - r.RIGHTINDENT);
    EXPECT_EQ(r.bands[4].WITHNEXT, 1);
    // Index 6 is the inner group's footer and index 8 the report footer; the sum of 2 covers both
    // in one check.
    EXPECT_EQ(r.bands[6].WITHPRIOR + r.bands[8].WITHPRIOR, 2);
    const CommandState s = d.commandState();
    // Both groups have their footer, and the page and report bands are all present, so these five
    // commands have nothing left to add.
    for (int item : {13, 14, 18, 19, 20}) EXPECT_FALSE(s.on(item)) << item;
    EXPECT_TRUE(s.on(15) && s.on(17));
    EXPECT_TRUE(s.on(16)) << "the outer group has no header yet";

    // a group added on an existing Group Break becomes its outer group
    EXPECT_FALSE(add(d, T::GroupBreak, 2));
    // The new group takes level 1 at index 2, and the bands of the old groups go one deeper, the
    // Detail band from 3 to 4. Bands outside the groups stay at 0.
    EXPECT_EQ(levels(d.report()), (std::vector<int>{0, 0, 1, 2, 3, 3, 4, 3, 2, 0, 0}));
    // Parents are positions, so the insertion shifts them too: the old outer group now has parent
    // 3, and the Detail band's parent goes from 4 to 5.
    EXPECT_EQ(parents(d.report()), (std::vector<rt::Long>{0, 0, 0, 3, 4, 5, 5, 5, 4, 0, 0}));
    EXPECT_TRUE(d.modified());
}

TEST(DesignerBandsTest, TargetModeRefusesUnsuitableBandsAndCanBeLeft) {
    const Russian russian;
    Designer d(test::report({band(T::PageHeader, 20), band(T::Detail, 40)}));
    // No notice comes back, yet nothing is added so far: the call has just started the wait for a
    // target.
    EXPECT_FALSE(d.newBand(T::GroupBreak));
    ASSERT_TRUE(d.inTargetMode());
    // Band 0 is the page header, which cannot hold a group.
    const auto [x, y] = test::inside(separatorBox(d.report(), 0));
    EXPECT_FALSE(d.overTarget(x, y));
    const auto notice = d.clickTarget(x, y);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->beep);
    EXPECT_EQ(notice->text, "\"Группа сортировки\" группу можно привязать только к группе типа "
                            "\"Группа сортировки\" или \"Тело отчета\""_cp);
    EXPECT_EQ(notice->caption, "Укажите подходящую группу"_cp);
    EXPECT_TRUE(d.inTargetMode()) << "the designer goes on waiting";
    d.leaveTargetMode();
    EXPECT_FALSE(d.inTargetMode());
    // The band goes in at an accepted click, so leaving the mode has nothing to undo and the
    // report counts as unmodified.
    EXPECT_EQ(d.report().bands.size(), 2u);
    EXPECT_FALSE(d.modified());
}

TEST(DesignerBandsTest, TheBandAfterTheLastNumberedIsRefused) {
    Report r = test::report({});
    // Fills the list exactly to the limit, so the very next band is the first one refused.
    r.bands.assign(kMaxBands, band(T::Detail, 10));
    Designer d(r);
    const auto notice = d.newBand(T::Detail);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "A report holds at most 255 bands.");
    EXPECT_EQ(d.report().bands.size(), kMaxBands);
    // A Group Break is refused at once as well, not after the user has picked a target.
    EXPECT_TRUE(d.newBand(T::GroupBreak));
    EXPECT_FALSE(d.inTargetMode()) << "no waiting for a band that cannot be added";
}

TEST(DesignerBandsTest, DeletingAnInnerGroupMovesItsDetailsAndDropsItsTotals) {
    Report r = test::report({band(T::GroupBreak, 0), band(T::GroupBreak, 0, {}, 1), band(T::Detail, 40, {}, 2)});
    // The expression B turns up in the question below and shows which of the two groups is meant.
    r.bands[0].BANDEXPRESSION = "A", r.bands[1].BANDEXPRESSION = "B";
    renumberBands(r);
    // headings from the end: Page -1, Grand 0, the outer folder 1, the inner 2, Gather 3
    r.variables = {total("EachRecord", 3, 3), total("Inner", 2, 2), total("Outer", 1, 1), total("Grand", 0, 0)};
    Designer d(r);
    selectBand(d, 1);
    Notice asked;
    // The callback stands for the user's answer. A Cancel returns no notice, just as a completed
    // deletion does, so the report itself has to be compared.
    EXPECT_FALSE(d.deleteBand([&](const Notice& n) { asked = n; return false; }));
    EXPECT_EQ(asked.kind, Notice::Kind::Question);
    EXPECT_EQ(asked.text, "\"Group Break\"(B) - This band have a corresponding gather totals: Inner . Do You want to "
                          "delete band and remove all corresponding totals?");
    EXPECT_EQ(d.report(), r) << "a Cancel changes nothing";
    EXPECT_FALSE(d.modified());

    selectBand(d, 1);
    EXPECT_FALSE(d.deleteBand([](const Notice&) { return true; }));
    const Report saved = d.toSave();
    EXPECT_EQ(types(saved), (std::vector<T>{T::GroupBreak, T::Detail}));
    // The Detail band hung on the inner group, band 2; it moves to that group's parent, band 1,
    // and its level drops from 3 to 2.
    EXPECT_EQ(parents(saved), (std::vector<rt::Long>{0, 1}));
    EXPECT_EQ(levels(saved), (std::vector<int>{1, 2}));
    // Inner is removed with its group; the three others keep their order.
    ASSERT_EQ(saved.variables.size(), 3u);
    EXPECT_EQ(saved.variables[0].FIELDNAME.clip(), "EachRecord");
    // The Gather heading lies one above the number of groups, so with one group left it falls from
    // 3 to 2. Outer at 1 and Grand at 0 lie below the deleted level and keep their numbers.
    EXPECT_EQ(saved.variables[0].EVALUATEON, 2);
    EXPECT_EQ(saved.variables[0].RESETON, 2);
    EXPECT_EQ(saved.variables[1].FIELDNAME.clip(), "Outer");
    EXPECT_EQ(saved.variables[1].EVALUATEON, 1);
    EXPECT_EQ(saved.variables[1].RESETON, 1);
    EXPECT_EQ(saved.variables[2].EVALUATEON, 0);
    EXPECT_EQ(saved.variables[2].RESETON, 0);
    // The selected band no longer exists, so the selection must not go on pointing at its index.
    EXPECT_EQ(d.selectedType(), Selected::Nothing);
    EXPECT_TRUE(d.modified());
}

TEST(DesignerBandsTest, AGroupAddedOutsideRaisesTheTotalsAtItsLevelAndDeeper) {
    Report r = test::report({band(T::GroupBreak, 0), band(T::Detail, 40, {}, 1)});
    renumberBands(r);
    r.variables = {total("Group", 1, 1), total("Grand", 0, 0)};
    Designer d(r);
    // The target is the existing Group Break, so the new group goes outside it and takes level 1.
    EXPECT_FALSE(add(d, T::GroupBreak, 0));
    const Report saved = d.toSave();
    EXPECT_EQ(levels(saved), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(saved.variables.size(), 2u);
    // The total follows its group from level 1 to 2; without this shift it would be reset by the
    // new outer group. The grand total at 0 is above all groups and stays.
    EXPECT_EQ(saved.variables[0].EVALUATEON, 2);
    EXPECT_EQ(saved.variables[0].RESETON, 2) << "the old group's folder is now the inner one";
    EXPECT_EQ(saved.variables[1].EVALUATEON, 0);
    EXPECT_EQ(saved.variables[1].RESETON, 0);
}

TEST(DesignerBandsTest, VariablesKeepTheirHeadingsThroughTheDictionary) {
    Report r = test::report({band(T::GroupBreak, 0), band(T::GroupBreak, 0, {}, 1), band(T::Detail, 40, {}, 2)});
    renumberBands(r);
    // with two groups: Calculated Fields 4, Gather Totals 3, the groups 2 and 1, Grand 0, Page -1
    r.variables = {total("Calc", 3, 4), total("Start", 4, 3), total("Inner", 2, 2), total("Inner2", 2, 2),
                   total("Outer", 1, 1), total("Grand", 0, 0), total("Page", -1, -1)};
    const Designer d(r);
    // Building the tree and saving it again without an edit must give back the same report,
    // numbers and order included.
    EXPECT_EQ(d.toSave(), r);
    std::vector<TreeRowKind> kinds;
    for (const TreeRow& row : d.tree().rows()) kinds.push_back(row.kind);
    using K = TreeRowKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::UserVariables, K::CalcFields, K::Variable, K::GatherTotals, K::Variable,
                                     K::GroupFolder, K::Variable, K::Variable, K::GroupFolder, K::Variable,
                                     K::GrandTotals, K::Variable, K::PageTotals, K::Variable}));
    // Here a folder's row level is its group's break level plus 2: the inner group gives 4, the
    // outer one 3.
    EXPECT_EQ(d.tree().rows()[5].level, 4) << "the inner group's folder first";
    EXPECT_EQ(d.tree().rows()[8].level, 3);
}

TEST(DesignerBandsTest, BandsThatCannotBeDeleted) {
    const Russian russian;
    Designer d(test::report({band(T::GroupBreak, 0), band(T::GroupHeader, 20, {}, 1), band(T::Detail, 40, {}, 1)}));
    selectBand(d, 2);
    EXPECT_FALSE(d.commandState().on(Cmd::BandDelete)) << "the only Detail band";
    selectBand(d, 0);
    // The command is on although the deletion will be refused: the child bands are checked in
    // deleteBand, not in the command state.
    EXPECT_TRUE(d.commandState().on(Cmd::BandDelete));
    // The callback would agree, so the refusal cannot come from the user's answer.
    const auto refused = d.deleteBand([](const Notice&) { return true; });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "\"Группа сортировки\" может быть удалена только после удаления дочерних секций: "
                             "\"Шапка группы\" и/или \"Итоги группы\"."_cp);
    EXPECT_EQ(refused->caption, "Стоп"_cp);
    EXPECT_EQ(d.report().bands.size(), 3u);

    // the header goes; its group then can
    selectBand(d, 1);
    // An empty callback is enough, since this deletion has no question to ask.
    EXPECT_FALSE(d.deleteBand({}));
    selectBand(d, 0);
    EXPECT_FALSE(d.deleteBand({}));
    EXPECT_EQ(types(d.report()), (std::vector<T>{T::Detail}));
    // With its group gone, the Detail band's parent goes from 1 to 0.
    EXPECT_EQ(parents(d.report()), (std::vector<rt::Long>{0}));
}

TEST(DesignerBandsTest, NewBandOffers) {
    // The third flag, Group Break, needs a Detail band and so is false for the empty report. The
    // fourth and sixth, group header and footer, need a group that lacks one: in the third case
    // the header exists and the footer does not, which gives false and true.
    const struct {
        const char* name;
        std::vector<ReportBand> bands;
        std::array<bool, 8> want;
    } cases[] = {
        {"empty", {}, {true, true, false, false, true, false, true, true}},
        {"page header and detail", {band(T::PageHeader, 20), band(T::Detail, 40)},
         {false, true, true, false, true, false, true, true}},
        {"a group with its header",
         {band(T::GroupBreak, 0), band(T::GroupHeader, 20, {}, 1), band(T::Detail, 40, {}, 1)},
         {true, true, true, false, true, true, true, true}},
        {"footers", {band(T::Detail, 40), band(T::ReportFooter, 20), band(T::PageFooter, 20)},
         {true, true, true, false, true, false, false, false}},
    };
    for (const auto& c : cases) {
        Report r = test::report({});
        r.bands = c.bands;
        EXPECT_EQ(newBandEnable(r), c.want) << c.name;
    }
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// The group folders' names from the top of the tree.
std::vector<std::string> folderNames(const Designer& d) {
    std::vector<std::string> out;
    for (const TreeRow& row : d.tree().rows())
        if (row.kind == TreeRowKind::GroupFolder) out.push_back(row.name);
    return out;
}

TEST(DesignerBandsTest, ABandsSavedPropertiesRenameItsGroupsFolderOnly) {
    Designer d(test::report({band(T::Detail, 40)}));
    ASSERT_FALSE(add(d, T::GroupBreak, 0));
    // The second group goes in at index 0, so the first one, now the inner group, is at index 1
    // from here on.
    ASSERT_FALSE(add(d, T::GroupBreak, 0));  // the outer group, before the first
    // Adding the groups set the flag; it is cleared so that the check below sees setBandProperties
    // alone.
    d.setModified(false);
    ReportBand edited = d.report().bands[1];
    // Longer than a folder name may be: the tree shows the first 64 of the 70 characters.
    edited.BANDEXPRESSION = std::string(70, 'x');
    edited.WITHNEXT = 1, edited.HEIGHT = 99;
    d.setBandProperties(1, edited);
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(d.report().bands[1].WITHNEXT, 1);
    EXPECT_NE(d.report().bands[1].HEIGHT, 99) << "only the dialog's values";
    EXPECT_EQ(folderNames(d), (std::vector<std::string>{std::string(64, 'x'), ""})) << "the inner group first";

    Report r = d.report();
    // The emptied band list shows that setReportProperties does not take the bands from its
    // argument.
    r.REPORTNAME = "Sales", r.PAPERWIDTH = 500, r.bands.clear();
    d.setModified(false);
    d.setReportProperties(r);
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(d.report().PAPERWIDTH, 500);
    EXPECT_EQ(d.report().bands.size(), 3u) << "the bands stay";
}

}  // namespace
}  // namespace designer
