#include "platform/report/text_layout.h"

#include "platform/report/units.h"
#include "platform/text/cp1251.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace rt {
namespace {

using namespace rt::literals;

// Liberation Mono 10 pt: every character is 0.6 em, just over 100 dots. Box widths end half
// a character past a whole count, so the counts below are exact.
ReportFont mono() { return ReportFont{"Courier New", 10}; }
double chars(int n) { return n * 100 + 50; }

TEST(ReportFont, LayoutNamesMapToFacesWithCyrillic) {
    const struct {
        const char* name;
        const char* face;
    } cases[] = {
        {"Arial", "Liberation Sans"},          {"Arial Cyr", "Liberation Sans"},
        {"ARIAL CYR ", "Liberation Sans"},     {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},    {"Tahoma", "Tahoma"},
    };
    for (const auto& c : cases) EXPECT_EQ(fontFamilyFor(c.name), c.face) << c.name;
    // The faces are installed and used, not replaced by a fallback.
    for (const char* name : {"Arial", "Times New Roman", "Courier New"}) {
        const QFontInfo info(qFontFor(ReportFont{name, 10}));
        EXPECT_EQ(info.family().toStdString(), fontFamilyFor(name));
    }
}

TEST(ReportFont, MetricsScaleWithSizeAndCyrillicIsMeasured) {
    const FontMetrics& m10 = FontMetrics::of(ReportFont{"Arial", 10});
    const FontMetrics& m20 = FontMetrics::of(ReportFont{"Arial", 20});
    const std::string_view word = "Накладная"_cp;
    EXPECT_GT(m10.width(word), 0);
    EXPECT_NEAR(m20.width(word) / m10.width(word), 2.0, 0.01);
    // Liberation Sans, like the face it stands for: ascent 0.905 em of 10 pt.
    EXPECT_NEAR(m10.ascent(), 0.905 * pointsToDots(10), 2.0);
    // Sizes are whole dots: 10 pt is 167 dots, not 166.7.
    EXPECT_NEAR(FontMetrics::of(mono()).width("0123456789"), 1000, 5.0);
}

// Widths of plain text summed from each character's advance are the widths the text laid out
// has, in every face and style; so is the width of text with characters the shaper treats apart.
TEST(ReportFont, WidthsAreThoseOfTheTextLaidOut) {
    QImage reference(1, 1, QImage::Format_RGB32);
    const int dpm = static_cast<int>(kDotsPerInch / 0.0254 + 0.5);
    reference.setDotsPerMeterX(dpm);
    reference.setDotsPerMeterY(dpm);
    std::string every;
    for (int c = 0x20; c <= 0xFF; ++c) every.push_back(static_cast<char>(c));
    const std::string texts[] = {
        every, std::string("Goods 00099569 item      "), std::string("Итого: 1 234.50"_cp),
        std::string("ЖЁЛТЫЙ щавель, «ёж» № 5"_cp), std::string("office fluff ffi"),
        std::string("co\xADoperate\tTab\x7F"), std::string("я")};
    for (const ReportFont& f : {ReportFont{"Arial", 10}, ReportFont{"Arial", 8, true},
                                ReportFont{"Times New Roman", 12, false, true},
                                ReportFont{"Courier New", 9, true, true, true}}) {
        const QFontMetricsF laidOut(qFontFor(f), &reference);
        for (const std::string& t : texts)
            EXPECT_EQ(FontMetrics::of(f).width(t), laidOut.horizontalAdvance(cpToQString(t))) << f.name << " " << toUtf8(t);
    }
}

TEST(TextLayout, WrapsAtBlanksAndLineFeeds) {
    const struct {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 11, {"aaa bbb ccc"}},
        {"aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
        {"aaaa bbbb cccc", 4, {"aaaa", "bbbb", "cccc"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"ab cdefghijkl", 5, {"ab", "cdefg", "hijkl"}},
        {"ab   cd", 3, {"ab", "cd"}},
        {"  ab cd", 4, {"  ab", "cd"}},
        {"ab\ncd", 10, {"ab", "cd"}},
        {"ab\r\n\r\ncd", 10, {"ab", "", "cd"}},
        {"", 10, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapText(mono(), c.text, chars(c.width)), c.lines) << c.text << " in " << c.width;
}

TEST(TextLayout, AlignsWithoutTrailingBlanksAndCutsToTheBox) {
    const struct {
        const char* text;
        Align align;
        bool cut;
        int dx;  // dots from the box left
        const char* shown;
    } cases[] = {
        {"abc", Align::Left, false, 0, "abc"},
        {"abc   ", Align::Right, false, 750, "abc   "},
        {"abcd", Align::Center, false, 325, "abcd"},
        {"abcdefghijkl", Align::Left, true, 0, "abcdefghij"},
        {"abcdefghijkl", Align::Right, true, 48, "abcdefghij"},
        {"abcdefghijkl", Align::Left, false, 0, "abcdefghijkl"},
    };
    for (const auto& c : cases) {
        PageText t;
        t.boxLeft = 1000;
        t.boxWidth = static_cast<int>(chars(10));
        t.align = c.align;
        t.cut = c.cut;
        t.text = c.text;
        layOutLine(t, mono());
        EXPECT_NEAR(t.x, 1000 + c.dx, 3) << c.text;
        EXPECT_EQ(t.text, c.shown);
    }
}

}  // namespace
}  // namespace rt
