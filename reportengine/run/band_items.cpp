/*
 * Turns a band's frames into page items in two steps. The constructor does once what does not
 * depend on the record: fonts, measures, prepared expressions, compiled pictures, the layout of
 * fixed texts and the band's extra height. addItems then runs at each printing, fetches the values
 * of the "=" frames and adds fill, contents and borders frame by frame. Both steps work in report
 * units and turn to dots only when an item is made. The lookups kept between printings are
 * mutable, so the const methods do change state.
 */
#include "reportengine/run/band_items.h"

// GCC 12 sees the items' vector move a page item's text before it is made (a false alarm of
// its inlining of std::variant).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <cctype>

#include <QImageReader>

#include "platform/report/page_patch.h"
#include "platform/report/report_font.h"
#include "platform/text/clip.h"
#include "reportengine/run/image_files.h"

namespace reportengine {

namespace {

// Only the first character counts: "3" gives 3, and a blank, an empty text or a letter gives 0.
double lineWidthOf(const ReportFrame& f) {
    const char c = f.LINEWIDTH.view().empty() ? ' ' : f.LINEWIDTH.view()[0];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool expressionFrame(const ReportFrame& f) {
    const std::string_view c = f.CONTENTS.view();
    return !c.empty() && c[0] == '=';
}

// Values other than 2 and 3 fall to the left, among them 4, which addImage takes as stretching.
rt::Align alignOf(rt::Byte a) {
    return a == 2 ? rt::Align::Center : a == 3 ? rt::Align::Right : rt::Align::Left;
}

}  // namespace

BandItems::BandItems(const ReportBand& band, const ReportFont& reportFont, bool russian,
                     UnitFactors units, RunFonts& fonts, RunExpressions& expressions,
                     std::string_view searchPath)
    : units_(units), fonts_(&fonts), expressions_(&expressions), searchPath_(searchPath) {
    const FrameScale scale{double(units.x), double(units.y)};
    const double bandHeight = units.DesignToReportY(band.HEIGHT);
    double overflow = 0, above = 0, below = 0;
    for (const ReportFrame& fr : band.frames) {
        Frame f;
        // Points into the band's own frames, so the band must outlive this object and its list of
        // frames must not change.
        f.frame = &fr;
        f.font = drawnFont(EffectiveFont(fr.FONT, band.FONT, reportFont, russian));
        f.measure = &fonts.measure(f.font);
        // A centred frame is centred over its whole width and ignores the side offsets; addLine
        // makes the same choice for the box's left edge, and the two must agree.
        f.ascent = f.measure->ascent();
        f.boxWidth = fonts.dots(units.DesignToReportX(
            fr.ALIGNMENTH == 2 ? fr.WIDTH : fr.WIDTH - fr.OFFSETLEFT - fr.OFFSETRIGHT));
        const bool expression = expressionFrame(fr);
        if (expression) {
            f.expression = expressions.prepare(fr.CONTENTS.view().substr(1));
            f.line.emplace(fr, *f.measure, scale);
            const std::string_view picture = fr.PICTURE.clipped();
            // The second character tells the kind: "@n10.2" is compiled, while "@s20" is left out
            // and its value is shown as it is.
            if (picture.size() >= 2 && std::toupper(static_cast<unsigned char>(picture[1])) != 'S')
                f.picture = rt::Picture::compile(picture);
            // a value read whole: format(text) of the picture parses it first
            f.numberOfText = f.picture && f.expression && f.expression->textVariable &&
                             f.picture->kind() != rt::Picture::Kind::None &&
                             f.picture->kind() != rt::Picture::Kind::String;
        }
        const bool hasContents = !fr.CONTENTS.clipped().empty();
        if (fr.IMAGEFRAME && hasContents && !expression)
            f.image = FindImageFile(searchPath_, fr.CONTENTS.clipped());
        if (!fr.IMAGEFRAME && hasContents) {
            FrameText text = LayoutText(fr, fr.CONTENTS.view(), *f.measure, scale);
            for (int i = 0; i < text.shown; ++i) {
                // A line's y counts from the frame's top. In a band 20 high, a frame at 10 with a
                // line at 8 that is 5 high ends at 23 and gives an overflow of 3.
                const double bottom =
                    units.DesignToReportY(fr.YPOSITION) + text.lines[i].y + text.lineHeight;
                overflow = std::max(overflow, bottom - bandHeight);
            }
            // An "=" frame was laid out only for the overflow, over its contents as written; its
            // value is laid out at printing.
            if (!expression) f.fixed = std::move(text);
        }
        // The pen is 6 units per step of line width and lies half on each side of the edge, hence
        // the 3. Width 2 at the band's top stands out by 6; at position 10 it gives -4, which the
        // max drops. Side borders count at both ends, as they reach the corners.
        if (const double lw = lineWidthOf(fr); lw > 0) {
            if (fr.TOPBORDER || fr.LEFTBORDER || fr.RIGHTBORDER)
                above = std::max(above, 3 * lw - units.DesignToReportY(fr.YPOSITION));
            if (fr.BOTTOMBORDER || fr.LEFTBORDER || fr.RIGHTBORDER)
                below = std::max(
                    below, 3 * lw + units.DesignToReportY(fr.YPOSITION + fr.HEIGHT - band.HEIGHT));
        }
        frames_.push_back(std::move(f));
    }
    // Overflowing text and lower borders share the space below the band, so only the larger
    // counts: 6 above, 6 below and an overflow of 3 make 12.
    extraHeight_ = above + std::max(below, overflow);
}

// The view returned may look into value_, which the next call overwrites, so it has to be used up
// before the next frame.
std::string_view BandItems::FillBandFrames(const Frame& f, bool& pictured) const {
    pictured = false;
    if (!f.expression) return {};
    std::string_view v = expressions_->textView(*f.expression, 512, value_);
    if (!f.picture) return v;
    pictured = true;
    // A number picture reads a text variable's number as textNumber does.
    if (f.numberOfText && v.size() < 512)
        if (const std::optional<rt::Decimal>& n = expressions_->textNumber(*f.expression)) {
            value_ = f.picture->format(*n);
            return value_;
        }
    // The picture's text is finished before it is assigned, which matters because v may itself be
    // a view of value_.
    value_ = f.picture->format(rt::clip(v));
    return value_;
}

void BandItems::addItems(rt::PageWriter& out, double x, double y, bool& placeholder) const {
    const FrameScale scale{double(units_.x), double(units_.y)};
    for (const Frame& f : frames_) {
        const ReportFrame& fr = *f.frame;
        const double fx = x + units_.DesignToReportX(fr.XPOSITION),
                     fy = y + units_.DesignToReportY(fr.YPOSITION);
        // The fill is added first and the borders last, so that the contents stand over the fill
        // and the borders over both; -1 means no fill.
        if (fr.FILLCOLOR != -1) {
            rt::PageBox box;
            box.x = fonts_->dots(fx), box.y = fonts_->dots(fy);
            box.w = fonts_->dots(units_.DesignToReportX(fr.WIDTH)),
            box.h = fonts_->dots(units_.DesignToReportY(fr.HEIGHT));
            box.filled = true;
            box.fill = pageColor(fr.FILLCOLOR);
            out.add(box);
        }
        if (expressionFrame(fr)) {
            bool pictured = false;
            const std::string_view v = FillBandFrames(f, pictured);
            if (fr.IMAGEFRAME) {
                if (!v.empty()) addImage(out, f, foundImage(std::string(v)), fx, fy);
            } else if (pictured || !fr.SPLITENABLE) {
                // a pictured value stays on one line
                addLine(out, f, fontIndex(out, f), (*f.line)(v), fx, fy, placeholder);
            } else {
                addText(out, f, LayoutText(fr, v, *f.measure, scale), fx, fy, placeholder);
            }
        } else if (fr.IMAGEFRAME) {
            if (!f.image.empty()) addImage(out, f, f.image, fx, fy);
        } else {
            addText(out, f, f.fixed, fx, fy, placeholder);
        }
        if (bordered(fr)) addBorders(out, fr, fx, fy);
    }
}

int BandItems::fontIndex(rt::PageWriter& out, const Frame& f) {
    Frame::FontOn& on = f.fontOn;
    // A font's number belongs to one page of one writer, so a new page asks again. The null writer
    // at the start makes the first call look it up.
    if (on.out != &out || on.page != out.pageSerial())
        on = {&out, out.pageSerial(), out.fontIndex(f.font)};
    return on.index;
}

void BandItems::addText(rt::PageWriter& out, const Frame& f, const FrameText& text, double x,
                        double y, bool& placeholder) const {
    const int font = fontIndex(out, f);
    // addLine takes its line by value, so the move of the text there empties a copy and the fixed
    // layout stays whole for the next record.
    for (int i = 0; i < text.shown; ++i)
        addLine(out, f, font, text.lines[static_cast<std::size_t>(i)], x, y, placeholder);
}

void BandItems::addLine(rt::PageWriter& out, const Frame& f, int font, TextLine line, double x,
                        double y, bool& placeholder) const {
    // An empty line adds no item but still takes its height, since the lines after it carry their
    // own y.
    if (line.text.empty()) return;
    const ReportFrame& fr = *f.frame;
    const bool centred = fr.ALIGNMENTH == 2;
    const double boxLeft = centred ? x : x + units_.DesignToReportX(fr.OFFSETLEFT);
    // A frame's lines stand at the same x from record to record.
    const auto dotsAt = [&](Frame::Dots& kept, double at) {
        // NaN is unequal to every number, so the first call converts. The baseline is not kept
        // this way, because y changes with the band's place on the page.
        if (kept.at != at) kept = {at, fonts_->dots(at)};  // NaN at first
        return kept.dots;
    };
    rt::PageText& t = out.addText();
    t.font = font;
    t.x = dotsAt(f.lineX, x + line.x);
    t.baseline = fonts_->dots(y + line.y + f.ascent);
    t.boxLeft = dotsAt(f.boxLeft, boxLeft);
    t.boxWidth = f.boxWidth;
    t.align = alignOf(fr.ALIGNMENTH);
    t.text = std::move(line.text);
    // The flag is only ever set, never cleared, so one flag can gather the answer over all frames.
    if (t.text.find(rt::kPageCountPlaceholder) != std::string::npos) placeholder = true;
}

const std::string& BandItems::foundImage(const std::string& name) const {
    auto it = found_.find(name);
    // Whatever the search gives is kept, so a name that was not found is not searched again. The
    // reference returned stays valid when later names are added to the map.
    if (it == found_.end()) it = found_.emplace(name, FindImageFile(searchPath_, name)).first;
    return it->second;
}

// The reader is asked for the size alone, not the picture. An unreadable file gives an invalid
// size, which is kept too and makes addImage use the inner box.
QSize BandItems::imageSize(const std::string& path) const {
    auto it = sizes_.find(path);
    if (it == sizes_.end())
        it = sizes_.emplace(path, QImageReader(QString::fromStdString(path)).size()).first;
    return it->second;
}

void BandItems::addImage(rt::PageWriter& out, const Frame& f, const std::string& path, double x,
                         double y) const {
    const ReportFrame& fr = *f.frame;
    const double left = x + units_.DesignToReportX(fr.OFFSETLEFT),
                 top = y + units_.DesignToReportY(fr.OFFSETTOP);
    const double innerW = units_.DesignToReportX(fr.WIDTH - fr.OFFSETLEFT - fr.OFFSETRIGHT);
    const double innerH = units_.DesignToReportY(fr.HEIGHT - fr.OFFSETTOP - fr.OFFSETBOTTOM);
    // The image's own size at 96 pixels to the inch; unknown: the inner box.
    const QSize px = imageSize(path);
    // 192 pixels are 2 inches or 50.8 mm, which perMm turns into report units.
    double iw = px.isValid() ? px.width() * 25.4 * fonts_->perMm() / 96 : innerW;
    double ih = px.isValid() ? px.height() * 25.4 * fonts_->perMm() / 96 : innerH;
    // With an inner width of 100 and an image 40 wide, the centre starts at left + 30 and the
    // right alignment at left + 60.
    double ix = fr.ALIGNMENTH == 2   ? left + innerW / 2 - iw / 2
                : fr.ALIGNMENTH == 3 ? left + innerW - iw
                                     : left;
    double iy = fr.ALIGNMENTV == 2   ? top + innerH / 2 - ih / 2
                : fr.ALIGNMENTV == 3 ? top + innerH - ih
                                     : top;
    // Comes after the alignment, because an image wider than the box would get a start left of it.
    // Each axis is fitted by itself: 200 by 50 in a box of 100 by 100 becomes 100 by 50.
    if (fr.ALIGNMENTH == 4 || iw > innerW) ix = left, iw = innerW;
    if (fr.ALIGNMENTV == 4 || ih > innerH) iy = top, ih = innerH;
    rt::PageImage image;
    image.x = fonts_->dots(ix), image.y = fonts_->dots(iy), image.w = fonts_->dots(iw),
    image.h = fonts_->dots(ih);
    image.data = path;
    out.add(std::move(image));
}

void BandItems::addBorders(rt::PageWriter& out, const ReportFrame& fr, double x, double y) const {
    // The constructor's extra height counts on this factor of 6; change both together. Width 0
    // gives a pen of 0, and the lines are still added.
    const int pen = fonts_->dots(lineWidthOf(fr) * 6);
    const rt::Rgb color = pageColor(fr.BORDERCOLOR);
    const int l = fonts_->dots(x), t = fonts_->dots(y);
    // Each edge is converted once from its own position, and the lines share the results, so they
    // meet exactly at the corners.
    const int r = fonts_->dots(x + units_.DesignToReportX(fr.WIDTH)),
              b = fonts_->dots(y + units_.DesignToReportY(fr.HEIGHT));
    const auto line = [&](int x1, int y1, int x2, int y2) {
        rt::PageLine ln;
        ln.x1 = x1, ln.y1 = y1, ln.x2 = x2, ln.y2 = y2;
        ln.width = pen;
        ln.color = color;
        out.add(ln);
    };
    if (fr.LEFTBORDER == 1) line(l, t, l, b);
    if (fr.RIGHTBORDER == 1) line(r, t, r, b);
    if (fr.TOPBORDER == 1) line(l, t, r, t);
    if (fr.BOTTOMBORDER == 1) line(l, b, r, b);
}

}  // namespace reportengine
