/*
 * Places a line in its box, cuts it or wraps it by asking a text measure; the font forms first
 * look up the font's metrics.
 */
#include "platform/report/text_layout.h"

#include <cmath>

namespace rt {

double visibleWidth(const ReportFont& font, std::string_view text) {
    return FontMetrics::of(font).visibleWidth(text);
}

std::string_view fitToWidth(const ReportFont& font, std::string_view text, double width) {
    return text.substr(0, FontMetrics::of(font).fitLength(text, width));
}

void layOutLine(PageText& t, const TextMeasure& m) {
    const bool aligned = t.align != Align::Left && t.boxWidth > 0;
    // A left-aligned, uncut line is not measured, since its x does not depend on its width.
    double w = (aligned || t.cut) ? m.visibleWidth(t.text) : 0;
    if (t.cut && t.boxWidth > 0 && w > t.boxWidth) {
        t.text.resize(m.fitLength(t.text, t.boxWidth));
        // The cut changes the free space, so the width is taken again.
        w = m.visibleWidth(t.text);
    }
    if (!aligned) {
        t.x = t.boxLeft;
        return;
    }
    // Negative when an uncut line is wider than its box: right-aligned text then starts left of
    // the box.
    const double free = t.boxWidth - w;
    t.x = t.boxLeft + static_cast<int>(std::lround(t.align == Align::Right ? free : free / 2));
}

void layOutLine(PageText& t, const ReportFont& font) { layOutLine(t, FontMetrics::of(font)); }

std::vector<std::string> wrapText(const ReportFont& font, std::string_view text, double width) {
    return FontMetrics::of(font).lines(text, width);
}

}  // namespace rt
