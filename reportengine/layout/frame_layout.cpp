#include "reportengine/layout/frame_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/clip.h"

namespace reportengine {

namespace {

// Justification gives up after this many added blanks (a measure without blank widths).
constexpr int kMaxAddedBlanks = 4096;

bool hasInnerBlank(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    s = rt::clip(s.substr(first));
    return s.find(' ') != std::string_view::npos;
}

struct Lines {
    const rt::TextMeasure& measure;
    std::string_view t;
    std::size_t len;
    double fitWidth;  // a text fits when it is at most this wide
    std::size_t maxChars;

    bool fits(std::string_view m) const { return measure.visibleWidth(m) <= fitWidth; }

    // The next wrapped line from pos; pos moves past it. Sets more when text follows.
    std::string next(std::size_t& pos, bool& more) const {
        more = false;
        if (pos >= len) return {};
        std::size_t end = std::min(pos + maxChars, len);
        while (!fits(t.substr(pos, end - pos)) && end - pos > 1) --end;
        if (end < len && t[end] != ' ') {
            for (std::size_t s = end; s-- > pos;)
                if (t[s] == ' ') {
                    end = s + 1;  // the blank stays at the line's end
                    break;
                }
        }
        std::string_view m = t.substr(pos, end - pos);
        if (const std::size_t c = m.find("\r\n"); c != std::string_view::npos) {
            m = m.substr(0, c);
            end = pos + c + 2;
        }
        pos = end;
        more = end < len;
        return std::string(m);
    }

    // The one line of a frame that does not wrap, cut to fit; width: its visible width.
    std::string_view single(rt::Byte alignment, double& width) const {
        std::string_view m = t.substr(0, len);  // len leaves out the trailing blanks
        if ((width = measure.width(m)) <= fitWidth) return m;
        // cut from the left when right-aligned, else from the right
        while (m.size() > 1) {
            if (alignment == 3)
                m.remove_prefix(1);
            else
                m.remove_suffix(1);
            if ((width = measure.visibleWidth(m)) <= fitWidth) break;
        }
        return m;
    }
};

// Widens the blanks between words, one at a time from the left, until the line is wider than
// limit.
void justify(std::string& m, const rt::TextMeasure& measure, double limit) {
    const std::size_t start = std::min(m.find_first_not_of(' '), m.size());
    std::size_t e = start;
    std::size_t run = 1;
    for (int added = 0; added < kMaxAddedBlanks; ++added) {
        const double before = measure.width(m);
        if (before > limit) return;
        const std::size_t g = m.find(' ', e);
        if (g == std::string::npos) {
            ++run;
            e = start;
        } else {
            m.insert(g, 1, ' ');
            e = g + run + 1;
        }
        if (measure.width(m) < before) return;
    }
}

}  // namespace

ReportFont EffectiveFont(const ReportFont& frame, const ReportFont& band, const ReportFont& report,
                         bool russian) {
    ReportFont f;
    if (!frame.NAME.clipped().empty())
        f.NAME = frame.NAME;
    else if (!band.NAME.clipped().empty())
        f.NAME = band.NAME;
    else if (!report.NAME.clipped().empty())
        f.NAME = report.NAME;
    else
        f.NAME = russian ? "Arial Cyr" : "Arial";
    f.SIZE = frame.SIZE ? frame.SIZE : band.SIZE ? band.SIZE : report.SIZE ? report.SIZE : 10;
    f.COLOR = frame.COLOR ? frame.COLOR : band.COLOR ? band.COLOR : report.COLOR;
    f.STYLE = frame.STYLE    ? frame.STYLE
              : band.STYLE   ? band.STYLE
              : report.STYLE ? report.STYLE
                             : 400;
    return f;
}

rt::Rgb pageColor(rt::Long c) {
    const auto u = static_cast<std::uint32_t>(c);
    return ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
}

rt::ReportFont drawnFont(const ReportFont& font) {
    rt::ReportFont f;
    f.name = std::string(font.NAME.clipped());
    f.size = font.SIZE ? font.SIZE : 10;
    // a Windows style: the weight in the low bits, italic and underline above it
    f.bold = (font.STYLE & 0xFFF) >= 700;
    f.italic = (font.STYLE & 0x1000) != 0;
    f.underline = (font.STYLE & 0x2000) != 0;
    f.color = pageColor(font.COLOR);
    return f;
}

namespace {

// The frame's inner width, the width a text must fit and the longest wrapped line.
Lines linesOf(const ReportFrame& frame, std::string_view text, const rt::TextMeasure& measure,
              FrameScale scale) {
    const rt::Long availDesign = frame.WIDTH - frame.OFFSETLEFT - frame.OFFSETRIGHT;
    const double avail = scale.x * availDesign;
    return {measure, text, rt::clip(text).size(), avail - 2 * scale.x,
            static_cast<std::size_t>(std::max<rt::Long>(0, (availDesign - 2) / 3)) + 1};
}

double blankWidth(const ReportFrame& frame, const rt::TextMeasure& measure) {
    return frame.ALIGNMENTH == 4 ? measure.width("0 0") - measure.width("00") : 0;
}

// Justifies the line when it should be; its x by the alignment. width: the line's visible
// width when known (negative: not known).
void placeLine(const ReportFrame& frame, const rt::TextMeasure& measure, FrameScale scale,
               double blank, bool widen, double width, TextLine& line) {
    std::string& m = line.text;
    const rt::Byte alignH = frame.ALIGNMENTH;
    if (alignH == 4 && blank > 0 && widen && hasInnerBlank(m)) {
        const double avail = scale.x * (frame.WIDTH - frame.OFFSETLEFT - frame.OFFSETRIGHT);
        const double limit = avail - blank - 2 * scale.x;
        if (measure.width(m) < limit) justify(m, measure, limit);
    }
    switch (alignH) {
        case 2:
            line.x =
                std::trunc((scale.x * frame.WIDTH - (width < 0 ? measure.width(m) : width)) / 2);
            break;
        case 3:
            line.x = scale.x * (frame.WIDTH - frame.OFFSETRIGHT - 1) -
                     (width < 0 ? measure.width(m) : width);
            break;
        default:
            line.x = scale.x * (frame.OFFSETLEFT + 1);
            break;
    }
}

double innerHeightOf(const ReportFrame& frame, FrameScale scale) {
    return scale.y * (frame.HEIGHT - frame.OFFSETTOP - frame.OFFSETBOTTOM);
}

// The top of the first of k lines with text and the step from one to the next.
std::pair<double, double> verticalPlace(const ReportFrame& frame, FrameScale scale, double lh,
                                        int k) {
    double gap = scale.y * frame.OFFSETBETWEEN;
    const double free = innerHeightOf(frame, scale) - k * lh - (k - 1) * gap;
    const double top = scale.y * frame.OFFSETTOP;
    double y0 = top;
    switch (frame.ALIGNMENTV) {
        case 2:
            y0 = top + std::trunc(free / 2);
            break;
        case 3:
            y0 = top + free;
            break;
        case 4: {
            const double grow = std::trunc(free / k);
            gap += grow;
            y0 = top + std::trunc(grow / 2);
            break;
        }
        default:
            break;
    }
    return {y0, lh + gap};
}

}  // namespace

LineLayout::LineLayout(const ReportFrame& frame, const rt::TextMeasure& measure, FrameScale scale)
    : frame_(&frame),
      measure_(&measure),
      scale_(scale),
      fitWidth_(linesOf(frame, {}, measure, scale).fitWidth),
      blank_(blankWidth(frame, measure)),
      top_(verticalPlace(frame, scale, measure.lineHeight(), 1).first) {}

TextLine LineLayout::operator()(std::string_view text) const {
    const Lines lines{*measure_, text, rt::clip(text).size(), fitWidth_, 0};
    double width = 0;
    TextLine line{std::string(rt::clip(lines.single(frame_->ALIGNMENTH, width)))};
    placeLine(*frame_, *measure_, scale_, blank_, true, width, line);
    if (!line.text.empty()) line.y = top_;
    return line;
}

TextLine LayoutLine(const ReportFrame& frame, std::string_view text, const rt::TextMeasure& measure,
                    FrameScale scale) {
    return LineLayout(frame, measure, scale)(text);
}

FrameText LayoutText(const ReportFrame& frame, std::string_view text,
                     const rt::TextMeasure& measure, FrameScale scale) {
    FrameText out;
    const double lh = measure.lineHeight();
    out.lineHeight = lh;
    if (frame.SPLITENABLE == 0) {
        out.lines.push_back(LayoutLine(frame, text, measure, scale));
        out.shown = out.lines.back().text.empty() ? 0 : 1;
        return out;
    }
    const Lines lines = linesOf(frame, text, measure, scale);
    std::size_t count = 1;
    if (lh > 0)
        count = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::floor(innerHeightOf(frame, scale) / lh)));
    const double blank = blankWidth(frame, measure);

    out.lines.reserve(count);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bool more = false;
        TextLine line;
        line.text = lines.next(pos, more);
        line.text.resize(rt::clip(line.text).size());
        placeLine(frame, measure, scale, blank, more, -1, line);
        if (!line.text.empty()) ++out.shown;
        out.lines.push_back(std::move(line));
    }

    const int k = out.shown;
    if (k == 0) return out;
    const auto [y0, step] = verticalPlace(frame, scale, lh, k);
    for (int i = 0; i < k; ++i) out.lines[static_cast<std::size_t>(i)].y = y0 + i * step;
    return out;
}

}  // namespace reportengine
