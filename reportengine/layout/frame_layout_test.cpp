/*
 * Checks how a frame's text is broken into lines, aligned and placed, and which font it is drawn
 * with. A table of cases drives LayoutText with a fixed-pitch measure, so each expected position
 * can be worked out by hand, and compares the result in the short form made by shown. Single-line
 * frames also go through LineLayout, which must agree with LayoutText. Separate tests cover the
 * character limit, the output scale and the font fallback.
 */
#include "reportengine/layout/frame_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace reportengine {
namespace {

// Three units a character, lines ten units high: a frame 32 wide fits 10 characters (30).
const rt::FixedTextMeasure kMeasure(3, 8, 2);

// Alignments as the cases use them: across, 1 is left, 2 centre, 3 right and 4 justified; down, 1
// is top, 2 middle, 3 bottom and 4 spread. Fields not set here keep the defaults of ReportFrame.
ReportFrame frame(rt::Long width, rt::Long height, bool wrap, rt::Byte alignH = 1,
                  rt::Byte alignV = 1) {
    ReportFrame f;
    f.WIDTH = width;
    f.HEIGHT = height;
    f.SPLITENABLE = wrap;
    f.ALIGNMENTH = alignH;
    f.ALIGNMENTV = alignV;
    return f;
}

// "text@x,y" for each line with text, "-" for each empty one.
std::vector<std::string> shown(const FrameText& t) {
    std::vector<std::string> out;
    for (const TextLine& l : t.lines)
        out.push_back(l.text.empty() ? "-"
                                     : l.text + "@" + std::to_string(int(l.x)) + "," +
                                           std::to_string(int(l.y)));
    return out;
}

struct LayoutCase {
    const char* name;
    ReportFrame frame;
    std::string text;
    std::vector<std::string> lines;
    // Sets the fields that frame() has no parameter for, on a copy of the case's frame; when left
    // empty it is not called.
    std::function<void(ReportFrame&)> change = {};
};

// Right: 32 wide - 2 margin - 1 - 9 text = 20. Centre: (32 - 9) / 2 gives 11. Spread: three lines
// leave 20 of 50 units free, 6 to a line with half of that above the first, hence 3, 19 and 35.
// Justified "aa bb cc" has 8 characters where 10 fit, so both gaps gain one blank. The height
// decides how many lines come back (30 / 10 = 3), and those without text come back empty.
TEST(FrameLayoutTest, WrapCutJustifyAndPlace) {
    const LayoutCase cases[] = {
        {"wrap after the last blank that fits",
         frame(32, 30, true),
         "aaaa bbbb cccc",
         {"aaaa bbbb@1,0", "cccc@1,10", "-"}},
        {"a word wider than the frame is cut where it stops fitting",
         frame(14, 30, true),
         "abcdefghij",
         {"abcd@1,0", "efgh@1,10", "ij@1,20"}},
        {"CR LF ends the line and is not shown",
         frame(62, 20, true),
         "ab\r\ncd",
         {"ab@1,0", "cd@1,10"}},
        {"a word wrap frame lower than one line still shows one",
         frame(32, 5, true),
         "aaaa bbbb cccc",
         {"aaaa bbbb@1,0"}},
        {"one line keeps the beginning", frame(14, 10, false), "abcdefgh", {"abcd@1,0"}},
        {"one right-aligned line keeps the end", frame(14, 10, false, 3), "abcdefgh", {"efgh@1,0"}},
        {"right alignment stops one unit short of the right margin",
         frame(32, 10, false, 3),
         "abc",
         {"abc@20,0"},
         [](ReportFrame& f) { f.OFFSETRIGHT = 2; }},
        {"centre ignores the margins",
         frame(32, 10, false, 2),
         "abc",
         {"abc@11,0"},
         [](ReportFrame& f) { f.OFFSETLEFT = 6; }},
        {"left alignment starts one unit inside the left margin",
         frame(32, 10, false),
         "abc",
         {"abc@3,3"},
         [](ReportFrame& f) { f.OFFSETLEFT = 2, f.OFFSETTOP = 3; }},
        {"justified lines widen their gaps, the last line stays",
         frame(32, 20, true, 4),
         "aa bb cc dd ee",
         {"aa  bb  cc@1,0", "dd ee@1,10"}},
        {"a justified line without inner blanks stays",
         frame(32, 10, false, 4),
         "abc",
         {"abc@1,0"}},
        {"a justified single line is widened", frame(32, 10, false, 4), "a b", {"a        b@1,0"}},
        {"middle", frame(32, 40, false, 1, 2), "abc", {"abc@1,15"}},
        {"bottom", frame(32, 40, false, 1, 3), "abc", {"abc@1,30"}},
        {"spread shares the free height among three lines",
         frame(32, 50, true, 1, 4),
         "aaaaaaaa bbbbbbbb cccccccc",
         {"aaaaaaaa@1,3", "bbbbbbbb@1,19", "cccccccc@1,35", "-", "-"}},
        {"the space between lines",
         frame(32, 30, true),
         "aaaa bbbb cccc",
         {"aaaa bbbb@1,0", "cccc@1,14", "-"},
         [](ReportFrame& f) { f.OFFSETBETWEEN = 4; }},
        {"an empty text shows no line", frame(32, 20, true), "", {"-", "-"}},
    };
    for (const LayoutCase& c : cases) {
        ReportFrame f = c.frame;
        if (c.change) c.change(f);
        EXPECT_EQ(shown(LayoutText(f, c.text, kMeasure)), c.lines) << c.name;
        if (!f.SPLITENABLE) {  // a line layout made once lays out each value alike
            const LineLayout once(f, kMeasure);
            (void)once("another value laid out before");
            FrameText line;
            line.lines = {once(c.text)};
            EXPECT_EQ(shown(line), c.lines) << c.name;
        }
    }
}

TEST(FrameLayoutTest, AWrappedLineHoldsAtMostAThirdOfTheWidthInCharacters) {
    const rt::FixedTextMeasure narrow(1, 8, 2);  // ten times as many characters would fit
    // By measure all 30 characters would fit on one line, so it is the limit that breaks them at
    // 11. Height 20 gives two lines, and the last 8 characters are not shown.
    const FrameText t = LayoutText(frame(32, 20, true), std::string(30, 'x'), narrow);
    EXPECT_EQ(shown(t), (std::vector<std::string>{std::string(11, 'x') + "@1,0",
                                                  std::string(11, 'x') + "@1,10"}));
}

TEST(FrameLayoutTest, PositionsScaleWithTheOutputUnits) {
    const rt::FixedTextMeasure reportUnits(60, 160, 40);  // the same font at 20 units a design unit
    // The frame stays in design units and is scaled by 20: 640 wide, less 540 for nine characters
    // and 20 for the scaled one-unit inset, leaves 80; for four characters, 640 - 240 - 20 = 380.
    const FrameText t = LayoutText(frame(32, 30, true, 3), "aaaa bbbb cccc", reportUnits, {20, 20});
    EXPECT_EQ(shown(t), (std::vector<std::string>{"aaaa bbbb@80,0", "cccc@380,200", "-"}));
}

TEST(FrameLayoutTest, EachFontPropertyComesFromTheFirstThatSetsIt) {
    ReportFont frameFont, bandFont, reportFont;
    bandFont.NAME = "Courier New";
    bandFont.STYLE = 700;
    reportFont.NAME = "Times New Roman";
    reportFont.SIZE = 12;
    reportFont.COLOR = 0x0000FF;
    frameFont.SIZE = 8;
    const ReportFont f = EffectiveFont(frameFont, bandFont, reportFont, true);
    EXPECT_EQ(f.NAME.clipped(), "Courier New");
    EXPECT_EQ(f.SIZE, 8);
    EXPECT_EQ(f.COLOR, 0x0000FF);
    EXPECT_EQ(f.STYLE, 700);
    // With nothing set at any level the built-in values apply; the last argument chooses the
    // fallback name.
    const ReportFont none = EffectiveFont({}, {}, {}, true);
    EXPECT_EQ(none.NAME.clipped(), "Arial Cyr");
    EXPECT_EQ(none.SIZE, 10);
    EXPECT_EQ(none.STYLE, 400);
    EXPECT_EQ(EffectiveFont({}, {}, {}, false).NAME.clipped(), "Arial");
    // A Windows colour keeps red in its lowest byte and the drawn colour keeps it in the highest
    // of three, so 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(drawnFont(f).color, 0xFF0000u);  // a Windows red
    EXPECT_TRUE(drawnFont(f).bold);
    ReportFont italic = none;
    // Weight and flag bits share STYLE: 400 | 0x1000 is 4496, so the flags must be left out when
    // the weight is compared, or every italic would pass for bold.
    italic.STYLE = 400 | 0x1000;  // an italic of normal weight is not bold
    EXPECT_FALSE(drawnFont(italic).bold);
    EXPECT_TRUE(drawnFont(italic).italic);
    italic.STYLE = 700 | 0x2000;
    EXPECT_TRUE(drawnFont(italic).bold);
    EXPECT_TRUE(drawnFont(italic).underline);
}

}  // namespace
}  // namespace reportengine
