/*
 * Checks the printed form of a report layout against numbers worked out by hand and against the
 * painted design surface. Small reports are built with the test helpers, passed through
 * layoutPrintout(), and the controls of the resulting bands are picked out by type. Expected
 * values are in millimetres, so with metric units a design value appears halved.
 */
#include "designer/print/layout_printout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "designer/model/designer_test_util.h"
#include "designer/surface/surface_painter.h"
#include "platform/report/page_file.h"
#include "platform/text/cp1251.h"

namespace designer {
namespace {

using namespace rt::literals;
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
    // The paper comes from the report's default page, A4 upright: 210 by 297 mm, or 420 by 594
    // units.
    EXPECT_DOUBLE_EQ(lay.paper.width, 210);
    EXPECT_DOUBLE_EQ(lay.paper.height, 297);
    // margins 40, 30, 20, 20 units; the body keeps clear of the 8 mm footer
    EXPECT_DOUBLE_EQ(lay.body.x, 20);
    EXPECT_DOUBLE_EQ(lay.body.y, 10);
    EXPECT_DOUBLE_EQ(lay.body.width, 175.5);
    // Top and bottom margins of 10 mm each leave 277 of the 297 mm. The body then ends at 10 + 269
    // = 279 mm, exactly where the footer begins: (594 - 16 - 20) * 0.5 = 279.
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
    // Control positions count from the band, not the page: the frame's x of 10 units gives 5 mm,
    // although the body itself starts at 20 mm.
    EXPECT_DOUBLE_EQ(boxes[0].x, 5);
    EXPECT_DOUBLE_EQ(boxes[0].width, 30);
    // The outer colour bytes change places on the way to print: 0xFF0000 in the frame is 0x0000FF
    // in the box.
    EXPECT_EQ(boxes[0].fill, 0x0000FF);
    EXPECT_EQ(test::only<rt::LineControl>(detail.controls).size(), 3u) << "no bottom border";
    const auto texts = test::only<rt::TextControl>(detail.controls);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "=HN:Total");
    EXPECT_GT(texts[0].x, 6 + 5) << "right aligned";
    EXPECT_LT(texts[0].x, 34.5);
}

TEST(LayoutPrintoutTest, TheLinesAreThoseOfTheDesignSurface) {
    ReportFrame wrapped = frame(10, 4, 50, 30);
    wrapped.CONTENTS = "Грузополучатель и его адрес, банковские реквизиты"_cp, wrapped.SPLITENABLE = 1;
    ReportFrame centred = frame(70, 4, 80, 10);
    centred.CONTENTS = "Товарная накладная"_cp, centred.ALIGNMENTH = 2, centred.FONT.SIZE = 14;
    centred.FONT.STYLE = 700;
    Report r = test::report({band(BandType::Detail, 40, {wrapped, centred})});
    const rt::PageData surface = paintSurface(Designer(r), 1, fontMetricsText(1));
    const auto printed = test::only<rt::TextControl>(layoutPrintout(r, 1).details[0].controls);
    const Box rect = rectangleBox(r, 0);
    std::vector<std::string> shown;
    for (const rt::PageText& t : test::only<rt::PageText>(surface.items)) {
        if (t.baseline < rect.y || t.x < rect.x + 5 || t.x > rect.x + 350) continue;  // not the rulers
        shown.push_back(t.text);
        const auto p = std::find_if(printed.begin(), printed.end(), [&](const rt::TextControl& c) { return c.text == t.text; });
        ASSERT_NE(p, printed.end()) << rt::toUtf8(t.text);
        // Twice the printed x turns millimetres back into units of 0.5 mm, and rect.x moves the
        // band's own coordinate onto the surface.
        EXPECT_NEAR(rect.x + p->x * 2, t.x, 1) << rt::toUtf8(t.text);
    }
    EXPECT_GE(shown.size(), 3u) << "the long text wraps";
    std::vector<std::string> lines;
    for (const rt::TextControl& c : printed) lines.push_back(c.text);
    // The loop above only looks texts up, so an extra printed line or a wrong order would pass it;
    // comparing the whole lists catches both.
    EXPECT_EQ(lines, shown);
}

TEST(LayoutPrintoutTest, InchUnitsAreFortyEighthsOfAnInch) {
    Report r = reportengine::newReport(0);
    r.bands = {band(BandType::Detail, 48)};
    const rt::ReportLayout lay = layoutPrintout(r, 0);
    EXPECT_NEAR(lay.paper.width, 215.9, 1e-9);
    // 48 units make one inch, 25.4 mm. The comparison allows a tiny difference because 25.4 / 48
    // has no exact binary value.
    EXPECT_NEAR(lay.details[0].height, 25.4, 1e-9);
}

}  // namespace
}  // namespace designer
