/*
 * Builds small reports in memory, paints them with paintSurface and checks the resulting page
 * items by coordinate, colour and text. The painter gets a text measure of fixed width, so every
 * expected position can be worked out by hand. Rulers, band titles, text layout, picture samples
 * and selection marks are each tested on their own. The coordinates assume a ruler strip 10 units
 * wide on the top and both sides, and a first band whose title bar starts right below the top one.
 */
#include "designer/surface/surface_painter.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "designer/model/designer_test_util.h"
#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/pictures/mask_sample.h"

namespace designer {
namespace {

using reportengine::BandType;
using test::band;
using test::frame;

// Picks texts by their starting point, x and baseline, with all four bounds inclusive; how far a
// text runs to the right plays no part. The result keeps the order of the page's items, so
// comparing it with a vector also checks the painting order. Giving the same value for left and
// right pins x exactly.
std::vector<std::string> textsIn(const rt::PageData& p, int left, int top, int right, int bottom) {
    std::vector<std::string> out;
    for (const auto& t : test::only<rt::PageText>(p.items))
        if (t.x >= left && t.x <= right && t.baseline >= top && t.baseline <= bottom) out.push_back(t.text);
    return out;
}

// Every character 2 units wide, lines 4 high.
SurfaceText fixedText() {
    // Static because the lambda hands out a reference to it, which must stay valid after this
    // function has returned. The font passed in is ignored, so every font measures the same.
    static const rt::FixedTextMeasure measure(2, 3, 1);
    return {[](const rt::ReportFont&) -> const rt::TextMeasure& { return measure; }, 1};
}

// Counts horizontal lines that start exactly at x, with y1 and y2 both included. On a side ruler
// these are the ticks.
std::size_t linesFrom(const rt::PageData& p, int x, int y1, int y2) {
    const auto lines = test::only<rt::PageLine>(p.items);
    return std::count_if(lines.begin(), lines.end(),
                         [&](const rt::PageLine& l) { return l.x1 == x && l.y1 == l.y2 && l.y1 >= y1 && l.y1 <= y2; });
}

// Both ends of the paper carry a tick: 420 / 2 + 1 = 211 in metric units and 408 / 3 + 1 = 137 in
// inches. The inch paper is 408 / 48 = 8.5 inches wide, so its last number is 8.
TEST(SurfacePainterTest, RulersInBothUnits) {
    const struct {
        const char* name;
        rt::Byte metric;
        std::size_t ticks;
        std::vector<std::string> numbers;
    } cases[] = {
        // 420 units of 0.5 mm: a tick every millimetre, a number every centimetre
        {"metric", 1, 211, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                            "16", "17", "18", "19", "20", "21"}},
        // 408 units of 1/48 inch: a tick every 1/16 inch, a number every inch
        {"inch", 0, 137, {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const auto& c : cases) {
        Report r = reportengine::newReport(c.metric);
        const rt::PageData p = paintSurface(Designer(r), c.metric, fixedText());
        // The 20 extra units are the two side rulers, 10 each.
        EXPECT_EQ(p.width, r.PAPERWIDTH + 20) << c.name;
        const auto lines = test::only<rt::PageLine>(p.items);
        // A tick of the top ruler is a vertical line that starts at y 0 and ends within the strip.
        // The limit of 10 keeps longer vertical lines out of the count.
        const auto ticks = std::count_if(lines.begin(), lines.end(), [](const rt::PageLine& l) {
            return l.x1 == l.x2 && l.y1 == 0 && l.y2 > 0 && l.y2 <= 10;
        });
        EXPECT_EQ(std::size_t(ticks), c.ticks) << c.name;
        EXPECT_EQ(textsIn(p, 0, 0, 1000, 10), c.numbers) << c.name;
    }
}

TEST(SurfacePainterTest, ABandShowsItsTitleAndSideRulers) {
    Report r = test::report({band(BandType::Detail, 40)});
    const rt::PageData p = paintSurface(Designer(r), 1, fixedText());
    // the rectangle spans y 18 .. 58 below the title bar at 10 .. 18: 21 ticks a side
    EXPECT_EQ(linesFrom(p, 0, 18, 58), 21u);
    EXPECT_EQ(linesFrom(p, 440, 18, 58), 21u);
    // A centimetre is 20 units, so a band 40 high reaches the numbers 1 and 2. The search starts
    // at y 30, below the title bar.
    EXPECT_EQ(textsIn(p, 3, 30, 3, 60), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(textsIn(p, 431, 30, 431, 60), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(textsIn(p, 10, 10, 30, 18), (std::vector<std::string>{"Detail"}));
}

TEST(SurfacePainterTest, BandTitles) {
    // The trailing text and the expression are passed with trailing blanks in one case below, to
    // check that the title drops them and puts the expression in brackets.
    const auto titled = [](BandType t, int level, const char* trailing, const char* expr) {
        ReportBand b = band(t, 10);
        b.BREAKLEVEL = rt::Byte(level), b.TRAILINGTEXT = trailing, b.BANDEXPRESSION = expr;
        return bandTitle(b);
    };
    // The level is set to 2 here and must still not show, as a Detail band has no level in its
    // title.
    EXPECT_EQ(titled(BandType::Detail, 2, "", ""), "Detail");
    EXPECT_EQ(titled(BandType::GroupHeader, 2, "", ""), "Group Header 2");
    EXPECT_EQ(titled(BandType::GroupFooter, 1, "more ", "A>1 "), "Group Footer 1         Trailing Text = more (A>1)");

    // The Group Break has height 0, yet it still gets a title bar 8 units high at y 10.
    Report r = test::report({band(BandType::GroupBreak, 0), band(BandType::Detail, 40)});
    r.bands[0].BREAKLEVEL = 1;
    const rt::PageData p = paintSurface(Designer(r), 1, fixedText());
    const auto boxes = test::only<rt::PageBox>(p.items);
    EXPECT_NE(std::find_if(boxes.begin(), boxes.end(),
                           [](const rt::PageBox& b) { return b.y == 10 && b.h == 8 && b.fill == 0x808080; }),
              boxes.end())
        << "a Group Break's bar is dark";
    const auto texts = test::only<rt::PageText>(p.items);
    const auto title = std::find_if(texts.begin(), texts.end(), [](const rt::PageText& t) { return t.text == "Group Break 1"; });
    ASSERT_NE(title, texts.end());
    EXPECT_EQ(title->x, 20) << "indented by its level";
    // Colour and weight belong to the page's font table; a text item holds just the index into it.
    EXPECT_EQ(p.fonts[title->font].color, rt::kWhite);
    EXPECT_TRUE(p.fonts[title->font].bold);
}

// Worked from the measure: a box 10 wide leaves 8 units, which is four characters, "Hell". With
// wrapping, 30 wide allows 28 / 3 + 1 = 10 characters, so "Hello world" with its 11 must break.
// Lines are 4 high, so 9 units hold two lines and 12 hold three. "Hello world" is 22 units long:
// right aligned it starts at 60 + 30 - 1 - 22 = 67, centred at 60 + (30 - 22) / 2 = 64.
TEST(SurfacePainterTest, FrameTextIsLaidOutAsOnThePrintedPage) {
    // the Detail rectangle at (50, 18); frames at (60, 23). The page's rule: a text fits when
    // it is at most the width less 2; a wrapped line takes at most (width - 2) / 3 + 1
    // characters; the text stands one unit in from the left edge (from the right edge less 1).
    const struct {
        const char* name;
        rt::Long w, h;
        long wrap;
        rt::Byte alignH;
        std::vector<std::string> lines;
        int firstX;
    } cases[] = {
        {"one line cut to the box", 10, 10, 0, 1, {"Hell"}, 61},
        {"word wrap, lines below the box dropped", 30, 9, 1, 1, {"Hello", "world"}, 61},
        {"word wrap, all lines", 30, 12, 1, 1, {"Hello", "world", "again"}, 61},
        {"right aligned", 30, 5, 0, 3, {"Hello world"}, 67},
        {"centred", 30, 5, 0, 2, {"Hello world"}, 64},
    };
    for (const auto& c : cases) {
        ReportFrame f = frame(10, 5, c.w, c.h);
        f.CONTENTS = "Hello world again", f.SPLITENABLE = c.wrap, f.ALIGNMENTH = c.alignH;
        // The full text is 34 units long and would be cut to the 28 available, which would hide
        // where an aligned line starts. The shorter one fits with 22.
        if (!c.wrap && c.alignH != 1) f.CONTENTS = "Hello world";
        Report r = test::report({band(BandType::Detail, 40, {f})});
        const rt::PageData p = paintSurface(Designer(r), 1, fixedText());
        // The bounds leave out the title bar above y 20 and the ruler numbers at x 3 and x 431.
        EXPECT_EQ(textsIn(p, 50, 20, 400, 60), c.lines) << c.name;
        const auto texts = test::only<rt::PageText>(p.items);
        const auto first = std::find_if(texts.begin(), texts.end(), [&](const rt::PageText& t) { return t.text == c.lines[0]; });
        // An ASSERT leaves the test here, since the checks after it read through the iterator.
        ASSERT_NE(first, texts.end()) << c.name;
        EXPECT_EQ(first->x, c.firstX) << c.name;
        // The frame's top is at y 23 and the baseline lies 3 units below it.
        EXPECT_EQ(first->baseline, 26) << c.name;
    }
}

TEST(SurfacePainterTest, PicturesShowTheirSampleInPlaceOfAnExpression) {
    const std::string sample = reportengine::FormatPictureSample("@N9.2");
    // With an empty sample the first case would prove nothing about the replacement.
    ASSERT_FALSE(sample.empty());
    const struct {
        const char* name;
        const char* contents;
        const char* picture;
        bool showMask;
        std::string shown;
    } cases[] = {
        {"an expression with a picture", "=NAK:Sum", "@N9.2", true, sample},
        {"samples switched off", "=NAK:Sum", "@N9.2", false, "=NAK:Sum"},
        {"a fixed text keeps its text", "Sum", "@N9.2", true, "Sum"},
        {"an expression without a picture", "=NAK:Sum", "", true, "=NAK:Sum"},
    };
    for (const auto& c : cases) {
        // Wide enough that wrapping, although switched on, leaves each text on one line: 148 / 3 +
        // 1 gives 50 characters.
        ReportFrame f = frame(10, 5, 150, 10);
        f.CONTENTS = c.contents, f.PICTURE = c.picture, f.SPLITENABLE = 1;
        // The rule is checked twice, first in shownText itself and then in the painted page, so a
        // painter that bypasses shownText fails as well.
        EXPECT_EQ(shownText(f, c.showMask), c.shown) << c.name;
        Report r = test::report({band(BandType::Detail, 40, {f})});
        EXPECT_EQ(textsIn(paintSurface(Designer(r), 1, fixedText(), c.showMask), 50, 20, 400, 60),
                  std::vector<std::string>{c.shown})
            << c.name;
    }
}

TEST(SurfacePainterTest, SelectedFramesShowTheirMarksAndTheRulersTheCurrentEdges) {
    Report r = test::report({band(BandType::Detail, 40, {frame(10, 5, 20, 10), frame(40, 5, 20, 10)})});
    r.bands[0].frames[0].FILLCOLOR = 0xFF0000;  // blue, in the model's order of bytes
    Designer d(r);
    // Marks are recognised by their size of 2 by 2 and by colour, because a box item does not say
    // what it stands for.
    const auto marks = [](const rt::PageData& p, rt::Rgb color) {
        const auto boxes = test::only<rt::PageBox>(p.items);
        return std::count_if(boxes.begin(), boxes.end(),
                             [&](const rt::PageBox& b) { return b.w == 2 && b.h == 2 && b.fill == color; });
    };
    EXPECT_EQ(marks(paintSurface(d, 1, fixedText()), 0x0000FF), 0);
    // The frames start at x 60 and x 90, so the two points lie inside the first and the second.
    // Ctrl adds the second to the selection and makes it the current one.
    d.selectAt(62, 26);
    d.selectAt(92, 26, {.ctrl = true});
    const rt::PageData p = paintSurface(d, 1, fixedText());
    // Two selected frames give 16 marks in this colour; the current frame has eight more in the
    // other.
    EXPECT_EQ(marks(p, 0x0000FF), 16);
    EXPECT_EQ(marks(p, 0xFF0000), 8) << "the grips of the current frame";
    const auto lines = test::only<rt::PageLine>(p.items);
    // the current frame (the second) spans x 90 .. 110 and y 23 .. 33
    for (const rt::PageLine& want : {rt::PageLine{90, 0, 90, 10, 0, 0xFF0000}, rt::PageLine{110, 0, 110, 10, 0, 0xFF0000},
                                     rt::PageLine{0, 23, 10, 23, 0, 0xFF0000}, rt::PageLine{430, 33, 440, 33, 0, 0xFF0000}})
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want.x1 << "," << want.y1;
    // The model's 0xFF0000 must arrive on the page as 0x0000FF, with the outer bytes swapped.
    const auto boxes = test::only<rt::PageBox>(p.items);
    EXPECT_NE(std::find_if(boxes.begin(), boxes.end(),
                           [](const rt::PageBox& b) { return b.x == 60 && b.w == 20 && b.filled && b.fill == 0x0000FF; }),
              boxes.end());

    // while dragged, the box shows as an outline where it goes
    d.press(95, 26);
    // The press is on the second frame and the move is (10, 4). The outline looked for is that of
    // the first frame, from (60, 23) to (70, 27), so the test also shows that the whole selection
    // moves with the pressed frame.
    d.dragTo(105, 30);
    const auto dragged = test::only<rt::PageBox>(paintSurface(d, 1, fixedText()).items);
    EXPECT_NE(std::find_if(dragged.begin(), dragged.end(),
                           [](const rt::PageBox& b) { return !b.filled && b.x == 70 && b.y == 27 && b.w == 20; }),
              dragged.end());
}

}  // namespace
}  // namespace designer
