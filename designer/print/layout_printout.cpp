/*
 * Converts a report's design into a printable layout in millimetres and prints it.
 * layoutPrintout() sets paper, font and body, then adds each band with its frames; printLayout()
 * opens a run on that layout and prints the bands by number. Both number a band by its place in
 * r.bands plus one, which must stay the same on both sides.
 */
#include "designer/print/layout_printout.h"

#include "designer/surface/surface_painter.h"
#include "platform/fs/dos_path.h"
#include "platform/report/report_font.h"
#include "platform/report/units.h"
#include "printing/builtin_run.h"
#include "reportengine/layout/frame_layout.h"

namespace designer {

namespace re = reportengine;

namespace {

void addFrame(rt::ReportBand& band, const re::ReportFrame& f, const rt::ReportFont& font, rt::Byte metric,
              bool showMask) {
    const auto mm = [&](double u) { return unitsToMm(metric, u); };
    const double x = mm(f.XPOSITION), y = mm(f.YPOSITION), w = mm(f.WIDTH), h = mm(f.HEIGHT);
    // A fill colour of -1 means no box. The fill is added before contents and borders.
    if (f.FILLCOLOR != -1) band.addBox(x, y, w, h, 0, re::pageColor(f.FILLCOLOR));
    const std::string contents = f.CONTENTS.clip();
    if (f.IMAGEFRAME != 0) {
        // An image frame without contents adds no image, but its fill and borders are still added.
        if (!contents.empty()) band.addImage(x, y, w, h, rt::resolvePath(contents));
    } else if (!contents.empty()) {
        // the lines the design surface shows, where it shows them
        const DesignText t = layOutFrameText(f, showMask, rt::FontMetrics::of(font),
                                             designUnitsPerInch(metric) / rt::kDotsPerInch);
        // Goes by laid.shown, not the number of lines laid out, so lines beyond it are not
        // printed.
        for (int i = 0; i < t.laid.shown; ++i) {
            const re::TextLine& line = t.laid.lines[std::size_t(i)];
            band.addText(x + mm(line.x), y + mm(line.y), line.text).font = font;
        }
    }
    // The first character is read as a digit: '3' gives 3 * 0.2 = 0.6, while '0' is raised to 1
    // and gives 0.2, the same as blank.
    const double pen = f.LINEWIDTH.blank() ? 0.2 : std::max(1, f.LINEWIDTH.view()[0] - '0') * 0.2;
    const rt::Rgb color = re::pageColor(f.BORDERCOLOR);
    const auto edge = [&](bool on, double x1, double y1, double x2, double y2) {
        if (on) band.addLine(x1, y1, x2, y2, pen).color = color;
    };
    edge(f.TOPBORDER == 1, x, y, x + w, y);
    edge(f.BOTTOMBORDER == 1, x, y + h, x + w, y + h);
    edge(f.LEFTBORDER == 1, x, y, x, y + h);
    edge(f.RIGHTBORDER == 1, x + w, y, x + w, y + h);
}

}  // namespace

double unitsToMm(rt::Byte metricUnits, double units) { return metricUnits ? units * 0.5 : units * 25.4 / 48; }

rt::ReportLayout layoutPrintout(const re::Report& r, rt::Byte metric, bool showMask) {
    const auto mm = [&](double u) { return unitsToMm(metric, u); };
    rt::ReportLayout lay;
    lay.title = r.REPORTNAME.clip();
    lay.paper = {mm(r.PAPERWIDTH), mm(r.PAPERHEIGHT),
                 r.LANDSCAPEFLAG == 1 ? rt::Orientation::Landscape : rt::Orientation::Portrait};
    lay.font = drawnFont({}, {}, r.FONT);
    // the body keeps clear of a Page Footer, which stands at the bottom of every page
    double footer = 0;
    // With several Page Footers the last one's height is used.
    for (const re::ReportBand& b : r.bands)
        if (b.BANDTYPE == re::BandType::PageFooter) footer = mm(b.HEIGHT);
    // In metric units, a paper height of 594, indents of 20 and 20 and a footer of 40 leave 277 -
    // 20 = 257 mm of body height.
    lay.body = {mm(r.LEFTINDENT), mm(r.TOPINDENT), mm(r.PAPERWIDTH - r.LEFTINDENT - r.RIGHTINDENT + 1),
                mm(r.PAPERHEIGHT - r.TOPINDENT - r.BOTTOMINDENT) - footer};
    for (std::size_t i = 0; i < r.bands.size(); ++i) {
        const re::ReportBand& b = r.bands[i];
        rt::ReportBand* band = nullptr;
        if (b.BANDTYPE == re::BandType::PageFooter) {
            // Placed from the page's corner, so the left indent is added here, while a detail band
            // passes its XPOSITION alone.
            band = &lay.setPageFooter(mm(r.LEFTINDENT + b.XPOSITION), mm(r.PAPERHEIGHT - b.HEIGHT - r.BOTTOMINDENT),
                                      mm(b.WIDTH), mm(b.HEIGHT));
        } else {
            // Footers use up a number too: detail, footer, detail gives details 1 and 3.
            band = &lay.addDetail(static_cast<int>(i + 1), mm(b.HEIGHT), mm(b.WIDTH), mm(b.XPOSITION));
        }
        for (const re::ReportFrame& f : b.frames) addFrame(*band, f, drawnFont(f.FONT, b.FONT, r.FONT), metric, showMask);
    }
    return lay;
}

rt::Long printLayout(const re::Report& r, rt::Byte metric, bool showMask) {
    printing::BuiltInRun run(layoutPrintout(r, metric, showMask));
    // Returns 2 both when the run does not open and when finishRun() gives false; 1 means it gave
    // true.
    if (!run.open()) return 2;
    for (std::size_t i = 0; i < r.bands.size(); ++i)
        if (r.bands[i].BANDTYPE != re::BandType::PageFooter) run.printBand(static_cast<int>(i + 1));
    return printing::finishRun(run, printing::Finish::WithPageChoice) ? 1 : 2;
}

}  // namespace designer
