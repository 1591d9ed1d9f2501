/*
 * Checks the defaults of new reports, frames and bands, the layout and parent queries on bands,
 * and the ordering of variables, on values built in each test. The last two tests exercise
 * resetLevels and foldersAbove, which turn the folder rows of a dictionary tree into reset levels
 * and back.
 */
#include "reportengine/model/report_model.h"

#include <gtest/gtest.h>

#include "reportengine/model/dictionary_levels.h"

namespace reportengine {
namespace {

TEST(ReportModelTest, NewReportTakesThePaperOfItsUnits) {
    const struct {
        const char* name;
        rt::Byte metric;
        rt::Long width, height, left, right, top, bottom;
    } cases[] = {
        {"metric: A4", 1, 420, 594, 40, 30, 20, 20},
        {"inch: Letter", 0, 408, 528, 36, 24, 24, 24},
    };
    for (const auto& c : cases) {
        const Report r = newReport(c.metric);
        EXPECT_EQ(r.PAPERWIDTH, c.width) << c.name;
        EXPECT_EQ(r.PAPERHEIGHT, c.height) << c.name;
        EXPECT_EQ(r.LEFTINDENT, c.left) << c.name;
        EXPECT_EQ(r.RIGHTINDENT, c.right) << c.name;
        EXPECT_EQ(r.TOPINDENT, c.top) << c.name;
        EXPECT_EQ(r.BOTTOMINDENT, c.bottom) << c.name;
        EXPECT_TRUE(r.bands.empty() && r.variables.empty()) << c.name;
    }
}

TEST(ReportModelTest, NewFramesAndBandsStartAsTheDesignerMakesThem) {
    const ReportFrame f;
    EXPECT_EQ(f.WIDTH, 100);
    EXPECT_EQ(f.HEIGHT, 10);
    EXPECT_EQ(f.FILLCOLOR, -1);
    EXPECT_EQ(f.TOPBORDER + f.BOTTOMBORDER + f.LEFTBORDER + f.RIGHTBORDER, 4);
    EXPECT_EQ(f.ALIGNMENTH, 1);
    EXPECT_EQ(f.ALIGNMENTV, 1);
    EXPECT_EQ(f.FONT, ReportFont{});
    const ReportBand b;
    EXPECT_TRUE(b.BANDEXPRESSION.blank() && b.TRAILINGTEXT.blank());
    // Bytes hold no negative numbers, so a sum of 0 means that all five are 0.
    EXPECT_EQ(b.PAGEBEFORE + b.PAGEAFTER + b.WITHPRIOR + b.WITHNEXT + b.BREAKLEVEL, 0);
}

TEST(ReportModelTest, BandsStartBelowTheBandsAboveThemAndKnowTheirGroupChildren) {
    Report r;
    auto band = [](BandType t, rt::Long h, rt::Long parent = 0) {
        ReportBand b;
        b.BANDTYPE = t, b.HEIGHT = h, b.PARENTID = parent;
        return b;
    };
    // The header's parent 2 is the break at index 1, the footer's parent 5 the one at index 4.
    r.bands = {band(BandType::PageHeader, 20), band(BandType::GroupBreak, 0), band(BandType::GroupHeader, 15, 2),
               band(BandType::Detail, 10), band(BandType::GroupBreak, 0), band(BandType::GroupFooter, 12, 5)};
    EXPECT_EQ(bandStartPosition(r, 0), 0);
    EXPECT_EQ(bandStartPosition(r, 1), 28);
    // 20 + 8 for the page header, 0 + 8 for the break and 15 + 8 for the group header make 59; a
    // band of height 0 still takes its 8.
    EXPECT_EQ(bandStartPosition(r, 3), 28 + 8 + 23);
    EXPECT_TRUE(hasChildHeader(r, 1));
    EXPECT_FALSE(hasChildFooter(r, 1));
    EXPECT_FALSE(hasChildHeader(r, 4));
    EXPECT_TRUE(hasChildFooter(r, 4));
}

TEST(ReportModelTest, VariablesStayInDescendingResetLevelsAndInArrivalAmongEquals) {
    std::vector<ReportVariable> vars;
    // Each level arrives twice and out of order, to show both the sorting and the arrival order
    // among equals. The first pair is spelled out to give the list its element type.
    for (auto [name, reset] : {std::pair{"a", 0}, {"calc", -1}, {"b", 2}, {"c", 0}, {"d", 2}, {"calc2", -1}}) {
        ReportVariable v;
        v.FIELDNAME = name, v.RESETON = reset;
        insertVariable(vars, v);
    }
    std::vector<std::string> names;
    for (const auto& v : vars) names.push_back(v.FIELDNAME.clip());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c", "calc", "calc2"}));
}

TEST(DictionaryLevelsTest, ResetLevelsCountTheFoldersBelowAndPlaceBackWhereTheyCameFrom) {
    // rows below "Calculated Fields": v0, F, v1, F, F, v2, v3, F, v4
    const std::vector<bool> rows = {false, true, false, true, true, false, false, true, false};
    const std::vector<rt::Long> levels = resetLevels(rows);
    // A level is the number of folders below the row less 1: v0 has four below it and gets 3, v4
    // has none and gets -1.
    EXPECT_EQ(levels, (std::vector<rt::Long>{3, 2, 0, 0, -1}));
    // The way back is 4 - (level + 1): level 2 has 1 folder above it, level -1 has 4.
    const std::vector<std::size_t> above = {0, 1, 3, 3, 4};
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(foldersAbove(levels[i], 4), above[i]) << i;
}

TEST(DictionaryLevelsTest, LevelsTheFoldersCannotShowStayInTheDictionary) {
    // The bare formula would give -6 here and 8 for level -5; the results are held to 0..4.
    EXPECT_EQ(foldersAbove(9, 4), 0u);   // beyond the folders: right under "Calculated Fields"
    EXPECT_EQ(foldersAbove(-5, 4), 4u);  // below -1: with the calculated fields
    EXPECT_EQ(foldersAbove(-1, 0), 0u);
}

}  // namespace
}  // namespace reportengine
