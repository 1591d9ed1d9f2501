/*
 * Turns the designer's report and selection into a flat list of boxes, lines and texts.
 * paintSurface sizes the page and calls the painters from back to front, since later items lie
 * over earlier ones; they share one Canvas, which appends to the page. Frame text takes a longer
 * way: the font is resolved through frame, band and report, the shown text is chosen,
 * layOutFrameText lays it out in finer units and scales it back, and the lines are then added one
 * by one. The unit setting decides both the scale of fonts and the ruler divisions.
 */
#include "designer/surface/surface_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/report/report_font.h"
#include "platform/report/units.h"
#include "reportengine/layout/frame_layout.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/pictures/mask_sample.h"
#include "reportengine/run/run_fonts.h"

namespace designer {

using reportengine::BandType;

namespace {

constexpr rt::Rgb kLightGrey = 0xC0C0C0, kDarkGrey = 0x808080, kBlue = 0x0000FF, kRed = 0xFF0000;
constexpr double kTitlePoints = 7, kRulerPoints = 5;

// Appends items to a page it does not own, so the page must outlive it. Coordinates are cut to
// whole units here.
class Canvas {
public:
    Canvas(rt::PageData& page, double unitsPerInch) : page_(page), upi_(unitsPerInch) {}

    // The box is filled in either case; without a border colour the pen width is 0 and the black
    // passed along has no effect.
    void box(rt::Long x, rt::Long y, rt::Long w, rt::Long h, rt::Rgb fill, std::optional<rt::Rgb> border = {}) {
        rt::PageBox b{int(x), int(y), int(w), int(h), border ? 1 : 0, border.value_or(rt::kBlack), true, fill};
        page_.items.emplace_back(b);
    }
    // Not filled, so what lies beneath a dragged box stays visible.
    void outline(const Box& b, rt::Rgb color) {
        page_.items.emplace_back(rt::PageBox{int(b.x), int(b.y), int(b.w), int(b.h), 1, color, false, rt::kWhite});
    }
    void line(rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2, rt::Rgb color = rt::kBlack, int width = 0) {
        page_.items.emplace_back(rt::PageLine{int(x1), int(y1), int(x2), int(y2), width, color});
    }
    // A text whose top stands at y, its font at real points.
    void text(double x, double top, double ascent, const rt::ReportFont& font, std::string s, int boxLeft = 0,
              int boxWidth = 0, rt::Align align = rt::Align::Left) {
        rt::ReportFont shown = font;
        // For example, 10 points at 50.8 units to the inch become 10 * 50.8 / 96 = 5.29, which the
        // surface draws 5.29 / 72 * 96 = 7.06 units high: 10/72 inch on the design's scale.
        shown.size = font.size * upi_ / 96;  // the surface draws points at 96 units to the inch
        rt::PageText t;
        t.font = page_.fontIndex(shown);
        t.x = int(std::lround(x));
        t.baseline = int(std::lround(top + ascent));
        t.boxLeft = boxLeft, t.boxWidth = boxWidth, t.align = align;
        t.text = std::move(s);
        page_.items.emplace_back(std::move(t));
    }
    // A small text of the designer's own (rulers, titles), with its ascent estimated.
    void label(rt::Long x, rt::Long top, std::string s, double points, bool bold = false, rt::Rgb color = rt::kBlack) {
        rt::ReportFont f;
        f.size = points, f.bold = bold, f.color = color;
        // Four fifths of the font's height stand for the ascent: a 7 point title in metric units
        // gets 7 / 72 * 50.8 * 0.8 = 3.95 units from top to baseline.
        text(double(x), double(top), points / 72 * upi_ * 0.8, f, std::move(s));
    }
    double upi() const { return upi_; }

private:
    rt::PageData& page_;
    double upi_;
};

// The length of a ruler tick at u units from its start, and whether it is numbered.
std::pair<int, bool> tick(rt::Long u, bool metric) {
    // A unit is 0.5 mm, so 20 is a centimetre, 10 half of one and 2 a millimetre. The widest
    // division is tried first, as a multiple of 20 is one of 10 too.
    if (metric) return u % 20 == 0 ? std::pair{8, true} : std::pair{u % 10 == 0 ? 4 : 2, false};
    // Here 48 units are an inch; the ticks shrink through the half (24), quarter (12) and eighth
    // (6) to the sixteenth (3).
    if (u % 48 == 0) return {9, true};
    return {u % 24 == 0 ? 7 : u % 12 == 0 ? 5 : u % 6 == 0 ? 3 : 2, false};
}

void paintRuler(Canvas& c, const Report& r, bool metric) {
    const rt::Long pw = r.PAPERWIDTH, tall = r.PAPERHEIGHT * 2 + 18;
    c.box(0, 0, kRuler, tall, kLightGrey);
    c.box(pw + kRuler, 0, 11, tall, kLightGrey);
    c.box(kRuler, 0, pw, kRuler, kLightGrey, rt::kWhite);
    c.line(kRuler, 0, kRuler + pw, 0);
    const rt::Long step = metric ? 2 : 3, unit = metric ? 20 : 48;
    // The end is included: a page 420 units wide (210 mm) gets its last tick at 420, numbered 420
    // / 20 = 21.
    for (rt::Long u = 0; u <= pw; u += step) {
        const auto [len, numbered] = tick(u, metric);
        c.line(kRuler + u, 0, kRuler + u, len);
        if (numbered) c.label(kRuler + u + 1, 2, std::to_string(u / unit), kRulerPoints);
    }
}

void paintBandRuler(Canvas& c, const Report& r, std::size_t i, bool metric) {
    const rt::Long top = startPosition(r, i) + 18, h = rectangleHeight(r.bands[i]), right = r.PAPERWIDTH + 20;
    c.line(0, top, 0, top + h);
    c.line(right, top, right, top + h);
    const rt::Long step = metric ? 2 : 3, unit = metric ? 20 : 48;
    // Ticks are counted from the band's own top, so the numbering begins again in every band. The
    // strip on the right mirrors the left one, its ticks running inwards from the edge.
    for (rt::Long y = top; y <= top + h; y += step) {
        const auto [len, numbered] = tick(y - top, metric);
        c.line(0, y, len, y);
        c.line(right, y, right - len, y);
        // The 0 at the band's top is left out. In a metric band 40 high the numbers are 1 at 20
        // and 2 at 40, each set 7 units up so that it stands above its tick.
        if (numbered && y > top) {
            const std::string n = std::to_string((y - top) / unit);
            c.label(3, y - 7, n, kRulerPoints);
            c.label(r.PAPERWIDTH + 11, y - 7, n, kRulerPoints);
        }
    }
}

void paintBand(Canvas& c, const Report& r, std::size_t i, bool metric) {
    const ReportBand& b = r.bands[i];
    const bool groupBreak = b.BANDTYPE == BandType::GroupBreak;
    paintBandRuler(c, r, i, metric);
    const Box sep = separatorBox(r, i);
    c.box(sep.x, sep.y, sep.w, sep.h, groupBreak ? kDarkGrey : kLightGrey, groupBreak ? kDarkGrey : kLightGrey);
    // The title moves in by 10 units a level: level 0 starts at 10, level 2 at 30.
    c.label(b.BREAKLEVEL * 10 + 10, sep.y, bandTitle(b), kTitlePoints, true, groupBreak ? rt::kWhite : rt::kBlack);
    const Box rect = rectangleBox(r, i);
    // A band with an empty rectangle shows its title bar but no edges.
    if (rect.empty()) return;
    c.line(rect.x, rect.y, rect.x + rect.w, rect.y, kLightGrey);
    c.line(rect.x, rect.y + rect.h, rect.x + rect.w, rect.y + rect.h, kLightGrey);
    c.line(rect.x, rect.y, rect.x, rect.y + rect.h, kLightGrey);
    c.line(rect.x + rect.w, rect.y, rect.x + rect.w, rect.y + rect.h, kLightGrey);
}

void paintFrameText(Canvas& c, const Report& r, FrameRef ref, const SurfaceText& st, bool showMask) {
    const ReportFrame& f = frameAt(r, ref);
    // A SurfaceText without a measure function is allowed: the surface is then painted without
    // frame texts.
    if (f.IMAGEFRAME || !st.measure || shownText(f, showMask).empty()) return;
    const rt::ReportFont font = drawnFont(f.FONT, r.bands[ref.band].FONT, r.FONT);
    DesignText t = layOutFrameText(f, showMask, st.measure(font), st.unitsPerMeasure);
    const Box box = frameBox(r, ref);
    const bool centred = f.ALIGNMENTH == 2;
    // Centred text is centred over the full width and ignores the side offsets. Otherwise they
    // narrow the box: width 150 with offsets 5 and 3 leaves 142, starting 5 units in.
    const int boxLeft = int(box.x + (centred ? 0 : f.OFFSETLEFT));
    const int boxWidth = int(centred ? f.WIDTH : f.WIDTH - f.OFFSETLEFT - f.OFFSETRIGHT);
    const rt::Align align = f.ALIGNMENTH == 2 ? rt::Align::Center : f.ALIGNMENTH == 3 ? rt::Align::Right : rt::Align::Left;
    // Stops at `shown`, the number of lines the layout gives as visible, not at the end of
    // `lines`. Each text is moved out, which is why the layout is a local that may be changed.
    for (int i = 0; i < t.laid.shown; ++i) {
        reportengine::TextLine& line = t.laid.lines[std::size_t(i)];
        c.text(box.x + line.x, box.y + line.y, t.ascent, font, std::move(line.text), boxLeft, boxWidth, align);
    }
}

void paintFrame(Canvas& c, const Report& r, FrameRef ref, const SurfaceText& st, bool showMask) {
    const ReportFrame& f = frameAt(r, ref);
    const Box b = frameBox(r, ref);
    // -1 stands for no fill: no box is added and what lies beneath shows through. The fill must
    // come before the text and the borders, or it would cover them.
    if (f.FILLCOLOR != -1) c.box(b.x, b.y, b.w, b.h, reportengine::pageColor(f.FILLCOLOR));
    paintFrameText(c, r, ref, st, showMask);
    const rt::Rgb bc = reportengine::pageColor(f.BORDERCOLOR);
    // The width is a text field whose first character is read as a digit: "2" gives 2, blank gives
    // 0, and a character below '0', such as a minus sign, is held at 0.
    const int pen = f.LINEWIDTH.blank() ? 0 : std::max(0, f.LINEWIDTH.view()[0] - '0');
    if (f.TOPBORDER == 1) c.line(b.x, b.y, b.x + b.w, b.y, bc, pen);
    if (f.BOTTOMBORDER == 1) c.line(b.x, b.y + b.h, b.x + b.w, b.y + b.h, bc, pen);
    if (f.LEFTBORDER == 1) c.line(b.x, b.y, b.x, b.y + b.h, bc, pen);
    if (f.RIGHTBORDER == 1) c.line(b.x + b.w, b.y, b.x + b.w, b.y + b.h, bc, pen);
}

void paintMarks(Canvas& c, const Box& b, rt::Rgb color) {
    // Grips are numbered from 1 to 8; gripBox gives the place of each around the box.
    for (int g = 1; g <= 8; ++g) {
        const Box m = gripBox(g, b);
        c.box(m.x, m.y, m.w, m.h, color, color);
    }
}

// The current box's edges marked on the top ruler and both strips.
void paintRulerMarks(Canvas& c, const Report& r, const Box& b) {
    c.line(b.x, 0, b.x, kRuler, kRed);
    c.line(b.x + b.w, 0, b.x + b.w, kRuler, kRed);
    for (rt::Long x : {rt::Long(0), r.PAPERWIDTH + kRuler}) {
        c.line(x, b.y, x + kRuler, b.y, kRed);
        c.line(x, b.y + b.h, x + kRuler, b.y + b.h, kRed);
    }
}

}  // namespace

double designUnitsPerInch(rt::Byte metricUnits) { return metricUnits ? rt::kMmPerInch * 2 : 48; }

SurfaceText fontMetricsText(rt::Byte metricUnits) {
    // The return type is spelled out to keep the reference. Without it the lambda would return a
    // copy, and the function type, which returns a reference, would refer to a temporary.
    return {[](const rt::ReportFont& f) -> const rt::TextMeasure& { return rt::FontMetrics::of(f); },
            designUnitsPerInch(metricUnits) / rt::kDotsPerInch};
}

rt::ReportFont drawnFont(const reportengine::ReportFont& frame, const reportengine::ReportFont& band,
                         const reportengine::ReportFont& report) {
    return reportengine::drawnFont(reportengine::EffectiveFont(frame, band, report, reportengine::russianTexts()));
}

// Laid out in report units, twenty to the design unit, as the print engine lays a frame out
// at 100 %.
constexpr double kReportUnits = 20;

DesignText layOutFrameText(const ReportFrame& f, bool showMask, const rt::TextMeasure& measure,
                           double designUnitsPerMeasure) {
    // The factor is the number of measure units in one report unit: with metric units and 1200
    // dots to the inch, 1 / (50.8 / 1200 * 20) = 1.18 dots.
    const reportengine::ScaledMeasure m(measure, 1 / (designUnitsPerMeasure * kReportUnits));
    // a picture's sample stands on one line, as a pictured value does on the page
    ReportFrame oneLine;
    const bool single = f.SPLITENABLE != 0 && showsSample(f, showMask);
    // Splitting is turned off on a copy, as the frame belongs to the report and must stay as it
    // is. The copy is filled only when it is needed.
    if (single) oneLine = f, oneLine.SPLITENABLE = 0;
    DesignText out;
    out.laid = reportengine::LayoutText(single ? oneLine : f, shownText(f, showMask), m, {kReportUnits, kReportUnits});
    // Back to design units: a line laid at 100 report units stands 5 units below the frame's top.
    // The ascent needs the same division, or baselines would not match the line places.
    for (reportengine::TextLine& line : out.laid.lines) line.x /= kReportUnits, line.y /= kReportUnits;
    out.laid.lineHeight /= kReportUnits;
    out.ascent = m.ascent() / kReportUnits;
    return out;
}

bool showsSample(const ReportFrame& f, bool showMask) {
    const std::string_view contents = f.CONTENTS.clipped();
    // The test for empty contents has to stand before the look at the first character. With the
    // mask on, "=Price" with picture "@n9.2" shows a sample; plain text keeps its contents
    // whatever its picture.
    return showMask && !f.PICTURE.blank() && !contents.empty() && contents[0] == '=';
}

std::string shownText(const ReportFrame& f, bool showMask) {
    // The cut at 255 applies to the sample; contents are returned at full length.
    if (showsSample(f, showMask)) return reportengine::FormatPictureSample(f.PICTURE.clipped()).substr(0, 255);
    return std::string(f.CONTENTS.clipped());
}

std::string bandTitle(const reportengine::ReportBand& b) {
    std::string title(reportengine::bandTypeName(b.BANDTYPE));
    // The level is left out when it is 0 and for Detail bands, so a group break of level 2 reads
    // as its type name followed by " 2".
    if (b.BREAKLEVEL != 0 && b.BANDTYPE != BandType::Detail) title += " " + std::to_string(b.BREAKLEVEL);
    if (!b.TRAILINGTEXT.blank())
        title += std::string(9, ' ') + std::string(reportengine::NlsText(reportengine::Nls::TrailingText)) + " = " +
                 b.TRAILINGTEXT.clip();
    if (!b.BANDEXPRESSION.blank()) title += " (" + b.BANDEXPRESSION.clip() + ")";
    return title;
}

rt::PageData paintSurface(const Designer& d, rt::Byte metricUnits, const SurfaceText& text, bool showMask) {
    const Report& r = d.report();
    rt::PageData page;
    page.width = int(surfaceWidth(r));
    page.height = int(surfaceHeight(r));
    Canvas c(page, designUnitsPerInch(metricUnits));
    const bool metric = metricUnits != 0;
    paintRuler(c, r, metric);
    for (std::size_t i = 0; i < r.bands.size(); ++i) paintBand(c, r, i, metric);
    // A second pass over the bands, so that a frame reaching out of its band is not covered by the
    // next band's title bar.
    for (std::size_t i = 0; i < r.bands.size(); ++i)
        for (std::size_t f = 0; f < r.bands[i].frames.size(); ++f) paintFrame(c, r, {i, f}, text, showMask);
    // During a drag the marks would still show the old places, so they are dropped and the red
    // outlines below show the new ones.
    if (d.draggingMode() == 0) {
        // every selected frame's blue marks, the current box's red grips over them
        for (FrameRef f : d.selection()) paintMarks(c, frameBox(r, f), kBlue);
        // Empty when there is no current box; then neither grips nor ruler marks are drawn.
        if (auto b = d.gripsBox()) {
            paintMarks(c, *b, kRed);
            paintRulerMarks(c, r, *b);
        }
    }
    for (const Box& b : d.dragBoxes()) c.outline(b, kRed);
    return page;
}

}  // namespace designer
