/*
 * Checks how text is measured, broken into lines and placed in a box, using a measure with
 * whole-number advances so that results can be compared exactly. The first test pins the measure
 * itself, the second the breaking of texts into lines, and the third hands lines to layOutLine.
 * The last two run tables of cases, with the case's name printed on a failure.
 */
#include "platform/report/text_measure.h"

#include "platform/report/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// Every character 10 wide, "i" 4 and "W" 16: widths are exact.
FixedTextMeasure measure() {
    FixedTextMeasure m(10, 8, 2);
    m.setAdvance('i', 4).setAdvance('W', 16);
    return m;
}

TEST(FixedTextMeasure, MeasuresByItsAdvances) {
    const FixedTextMeasure m = measure();
    EXPECT_EQ(m.width("abc"), 30);
    // 4 + 16 + 10 = 30: width counts the trailing blank, which visibleWidth on the next line
    // leaves out.
    EXPECT_EQ(m.width("iW "), 30);
    EXPECT_EQ(m.visibleWidth("ab   "), 20);
    EXPECT_EQ(m.lineHeight(), 10);
    EXPECT_EQ(m.fitLength("abcdef", 35), 3u);
    EXPECT_EQ(m.fitLength("abc    d", 30), 7u);  // the blanks before d cost nothing
    // "W" alone is 16 wide, so nothing fits 15. A caller breaking lines must still take one
    // character then, as the "narrower than one character" case below expects.
    EXPECT_EQ(m.fitLength("Wxyz", 15), 0u);
}

TEST(TextMeasure, BreaksLines) {
    const struct {
        const char* name;
        const char* text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"a line exactly as wide as the box", "abc de", 60, {"abc de"}},
        {"one character too wide breaks at the blank", "abc def", 60, {"abc", "def"}},
        {"trailing blanks do not count and are dropped", "abc de   ", 60, {"abc de"}},
        {"the blanks at a break are dropped", "ab    cd", 30, {"ab", "cd"}},
        {"leading and inner blanks are kept", "  ab  c", 70, {"  ab  c"}},
        {"a long word breaks between characters", "abcdefgh", 30, {"abc", "def", "gh"}},
        {"narrow characters fit more", "iiiiiiiW", 30, {"iiiiiii", "W"}},
        {"a box narrower than one character: one a line", "Wab", 5, {"W", "a", "b"}},
        {"line feeds always break, an empty line kept", "ab\r\n\ncd\re", 100, {"ab", "", "cd", "e"}},
        {"an empty text is one empty line", "", 100, {""}},
    };
    const FixedTextMeasure m = measure();
    for (const auto& c : cases) EXPECT_EQ(m.lines(c.text, c.width), c.lines) << c.name;
}

TEST(TextMeasure, LaysOutOneLineInItsBox) {
    // The box runs from 100 to 200. Right: 200 - 30 = 170. Centred: 100 + (100 - 40) / 2 = 130.
    // Cut: "abcdefghW" is 80 + 16 = 96 wide and "k" would make 106, so the line starts at 200 - 96
    // = 104.
    const struct {
        const char* name;
        const char* text;
        Align align;
        bool cut;
        int x;
        const char* shown;
    } cases[] = {
        {"left stands at the box", "abc", Align::Left, false, 100, "abc"},
        {"right ends at the box's edge, padding not counted", "abc   ", Align::Right, false, 170, "abc   "},
        {"centred in the free width", "abcd", Align::Center, false, 130, "abcd"},
        {"cut to the box", "abcdefghijkl", Align::Left, true, 100, "abcdefghij"},
        {"cut, then right aligned", "abcdefghWk", Align::Right, true, 104, "abcdefghW"},
        {"not cut: runs past the box", "abcdefghijkl", Align::Left, false, 100, "abcdefghijkl"},
    };
    const FixedTextMeasure m = measure();
    for (const auto& c : cases) {
        PageText t;
        t.boxLeft = 100;
        t.boxWidth = 100;
        t.align = c.align;
        t.cut = c.cut;
        t.text = c.text;
        layOutLine(t, m);
        EXPECT_EQ(t.x, c.x) << c.name;
        EXPECT_EQ(t.text, c.shown) << c.name;
    }
}

}  // namespace
}  // namespace rt
