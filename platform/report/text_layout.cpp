#include "platform/report/text_layout.h"

#include <cmath>

namespace rt {

namespace {

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// End of the longest start of s that fits; binary search over the prefix widths.
std::size_t fitLength(const FontMetrics& m, std::string_view s, double width) {
    if (m.width(trimRight(s)) <= width) return s.size();
    std::size_t lo = 0, hi = s.size();  // prefix lo fits, prefix hi does not
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (m.width(trimRight(s.substr(0, mid))) <= width)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void wrapParagraph(const FontMetrics& m, std::string_view p, double width,
                   std::vector<std::string>& out) {
    bool first = true;
    while (first || !p.empty()) {
        if (!first) {
            const std::size_t w = p.find_first_not_of(' ');
            if (w == std::string_view::npos) break;
            p.remove_prefix(w);
        }
        first = false;
        if (m.width(trimRight(p)) <= width) {
            out.emplace_back(trimRight(p));
            return;
        }
        // The last blank at which the start still fits.
        std::size_t brk = std::string_view::npos;
        std::size_t pos = p.find(' ', p.find_first_not_of(' '));
        while (pos != std::string_view::npos && m.width(trimRight(p.substr(0, pos))) <= width) {
            brk = pos;
            pos = p.find(' ', p.find_first_not_of(' ', pos));
        }
        std::size_t len;
        if (brk != std::string_view::npos && !trimRight(p.substr(0, brk)).empty()) {
            len = brk;
        } else {
            len = fitLength(m, p, width);
            if (len == 0) len = 1;  // a box narrower than one character: one per line
        }
        out.emplace_back(trimRight(p.substr(0, len)));
        p.remove_prefix(len);
    }
}

}  // namespace

double visibleWidth(const ReportFont& font, std::string_view text) {
    return FontMetrics::of(font).width(trimRight(text));
}

std::string_view fitToWidth(const ReportFont& font, std::string_view text, double width) {
    return text.substr(0, fitLength(FontMetrics::of(font), text, width));
}

void layOutLine(PageText& t, const ReportFont& font) {
    const FontMetrics& m = FontMetrics::of(font);
    const bool aligned = t.align != Align::Left && t.boxWidth > 0;
    double w = (aligned || t.cut) ? m.width(trimRight(t.text)) : 0;
    if (t.cut && t.boxWidth > 0 && w > t.boxWidth) {
        t.text.resize(fitLength(m, t.text, t.boxWidth));
        w = m.width(trimRight(t.text));
    }
    if (!aligned) {
        t.x = t.boxLeft;
        return;
    }
    const double free = t.boxWidth - w;
    t.x = t.boxLeft + static_cast<int>(std::lround(t.align == Align::Right ? free : free / 2));
}

std::vector<std::string> wrapText(const ReportFont& font, std::string_view text, double width) {
    const FontMetrics& m = FontMetrics::of(font);
    std::vector<std::string> out;
    while (true) {
        const std::size_t nl = text.find_first_of("\r\n");
        wrapParagraph(m, text.substr(0, nl), width, out);
        if (nl == std::string_view::npos) break;
        const std::size_t skip = (text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n') ? 2 : 1;
        text.remove_prefix(nl + skip);
    }
    return out;
}

}  // namespace rt
