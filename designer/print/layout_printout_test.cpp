#include "designer/print/layout_printout.h"

#include <gtest/gtest.h>

#include "designer/model/designer_test_util.h"

namespace designer {
namespace {

using reportengine::BandType;
using test::band;
using test::frame;

TEST(LayoutPrintoutTest, BandsPrintInTheirOrderAndThePageFooterAtTheBottom) {
    ReportFrame f = frame(10, 4, 60, 12);
    f.CONTENTS = "=HN:Total", f.FILLCOLOR = 0xFF0000, f.BOTTOMBORDER = 0, f.OFFSETLEFT = 2, f.ALIGNMENTH = 3;
    Report r = test::report({band(BandType::PageHeader, 20), band(BandType::GroupBreak, 0),
                             band(BandType::Detail, 40, {f}), band(BandType::PageFooter, 16)});
    r.REPORTNAME = "Layout";
    const rt::ReportLayout lay = layoutPrintout(r, 1);
    EXPECT_EQ(lay.title, "Layout");
    EXPECT_DOUBLE_EQ(lay.paper.width, 210);
    EXPECT_DOUBLE_EQ(lay.paper.height, 297);
    // margins 40, 30, 20, 20 units; the body keeps clear of the 8 mm footer
    EXPECT_DOUBLE_EQ(lay.body.x, 20);
    EXPECT_DOUBLE_EQ(lay.body.y, 10);
    EXPECT_DOUBLE_EQ(lay.body.width, 175.5);
    EXPECT_DOUBLE_EQ(lay.body.height, 277 - 8);
    ASSERT_EQ(lay.details.size(), 3u);
    EXPECT_EQ(lay.details[2].number, 3);
    EXPECT_DOUBLE_EQ(lay.details[1].height, 0) << "a Group Break prints as an empty band of its height";
    EXPECT_DOUBLE_EQ(lay.details[2].height, 20);
    ASSERT_TRUE(lay.pageFooter);
    EXPECT_DOUBLE_EQ(lay.pageFooter->y, (594 - 16 - 20) * 0.5);

    const rt::ReportBand& detail = lay.details[2];
    const auto boxes = test::only<rt::BoxControl>(detail.controls);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x, 5);
    EXPECT_DOUBLE_EQ(boxes[0].width, 30);
    EXPECT_EQ(boxes[0].fill, 0x0000FF);
    EXPECT_EQ(test::only<rt::LineControl>(detail.controls).size(), 3u) << "no bottom border";
    const auto texts = test::only<rt::TextBoxControl>(detail.controls);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_DOUBLE_EQ(texts[0].x, 6);
    EXPECT_DOUBLE_EQ(texts[0].width, 29);
    EXPECT_EQ(texts[0].value(), "=HN:Total");
    EXPECT_EQ(texts[0].align, rt::Align::Right);
}

TEST(LayoutPrintoutTest, InchUnitsAreFortyEighthsOfAnInch) {
    Report r = reportengine::newReport(0);
    r.bands = {band(BandType::Detail, 48)};
    const rt::ReportLayout lay = layoutPrintout(r, 0);
    EXPECT_NEAR(lay.paper.width, 215.9, 1e-9);
    EXPECT_NEAR(lay.details[0].height, 25.4, 1e-9);
}

}  // namespace
}  // namespace designer
