/*
 * Prints numbered bands into pages. printBand asks flow_ for a place, ends or begins a page as
 * needed and passes the band to layOutBand, which turns millimetre controls into page items in
 * dots. Text lines go through drawnFont and layOut, which remember fonts and finished lines so
 * that repeated text is not measured again. A run must be opened first; a page begins only when a
 * band needs it, and endPage adds the footer before the writer finishes the page.
 */
#include "platform/report/report_run.h"

#include "platform/report/regular_file.h"
#include "platform/report/text_layout.h"
#include "platform/report/units.h"

#include <cmath>
#include <functional>

namespace rt {

namespace {

// The slots of the lines layOut remembers (names rarely repeat, amounts and units often do).
constexpr std::size_t kLaidOutSlots = 4096;
// Dots by which the characters' widths must fit a box for a line to go unmeasured.
constexpr double kFitMargin = 0.5;

// An empty string counts as blank too.
bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Copies the raw bytes, so T must be a plain number without padding; keys then match only for
// bit-equal values.
template <class T>
void appendBytes(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

ReportRun::~ReportRun() {
    // A run dropped without close(), by an exception for example, must not start a print job.
    // After a normal close the call below returns at once.
    writer_.setFlush(false);
    close();
}

bool ReportRun::open(ReportLayout layout, PageList& pages) {
    // When the writer refuses, the present layout stays as it was.
    if (!writer_.open(pages)) return false;
    layout_ = std::move(layout);
    flow_.endPage();
    return true;
}

bool ReportRun::close() {
    if (!writer_.isOpen()) return true;
    // Set before the writer closes, because that is when a flushed job needs its name.
    writer_.setTitle(layout_.title);
    const bool ok = writer_.close();
    // Left empty, which is the sign for layOut to size the table again in the next run.
    laidOut_ = {};
    return ok;
}

void ReportRun::beginPage() {
    writer_.beginPage(layout_.paper);
    flow_.endPage();
    // Comes first, so its items stand ahead of those of the header and the detail bands.
    if (layout_.background) layOutBand(*layout_.background, layout_.background->x, layout_.background->y);
    if (layout_.pageHeader) layOutBand(*layout_.pageHeader, layout_.pageHeader->x, layout_.pageHeader->y);
}

bool ReportRun::endPage() {
    // Nothing to end counts as success, so a repeated call adds neither a footer nor an empty
    // page.
    if (!writer_.isOpen() || !writer_.pageOpen()) return true;
    // Must precede writer_.endPage(), since the footer's items go into the page still open.
    if (layout_.pageFooter) layOutBand(*layout_.pageFooter, layout_.pageFooter->x, layout_.pageFooter->y);
    flow_.endPage();
    return writer_.endPage();
}

bool ReportRun::printBand(int number) {
    if (!writer_.isOpen()) return false;
    const ReportBand* band = layout_.detail(number);
    if (!band) return false;
    flow_.setArea({layout_.body.width, layout_.body.height});
    const BandFlow::Band b{band->x, band->width, band->height};
    const BandFlow::Place place = flow_.next(b);
    if (place.newPage) {
        if (!endPage()) return false;
        // A page-ending band that found no room has done its work once the page is over, so it is
        // not printed on the next one.
        if (band->endsPage) return true;
    }
    // This resets flow_, so flow_.put has to come after it or the band's height would be
    // forgotten.
    if (!writer_.pageOpen()) beginPage();
    layOutBand(*band, layout_.body.x + place.left, layout_.body.y + place.top);
    flow_.put(b, place);
    if (band->endsPage) return endPage();
    return true;
}

// Leaves flow_ alone: the next printBand continues as if this band were not there. The band's
// endsPage has no effect here.
bool ReportRun::printBandAt(int number, double xMm, double yMm) {
    if (!writer_.isOpen()) return false;
    const ReportBand* band = layout_.detail(number);
    if (!band) return false;
    if (!writer_.pageOpen()) beginPage();
    layOutBand(*band, xMm, yMm);
    return true;
}

const ReportFont& ReportRun::fontOf(const std::optional<ReportFont>& own, const ReportBand& band) const {
    if (own) return *own;
    if (band.font) return *band.font;
    return layout_.font;
}

// Exactly one of text and number is given; the other is null.
std::string ReportRun::formatted(const std::string& picture, const std::string* text,
                                 const Decimal* number) {
    if (picture.empty()) return text ? *text : number->toString();
    auto it = pictures_.find(picture);
    // A picture that does not compile is remembered as well, so it is tried once and its values
    // come out unformatted.
    if (it == pictures_.end()) it = pictures_.emplace(picture, Picture::compile(picture)).first;
    if (!it->second) return text ? *text : number->toString();
    return text ? it->second->format(std::string_view(*text)) : it->second->format(*number);
}

ReportRun::DrawnFont& ReportRun::drawnFont(const ReportFont& font) {
    // Neighbouring lines often share a font, so the last one is tried before the search. The
    // comparison includes colour.
    if (lastFont_ && lastFont_->asLaidOut == font) return *lastFont_;
    for (DrawnFont& f : fonts_)
        if (f.asLaidOut == font) return *(lastFont_ = &f);
    DrawnFont& d = fonts_.emplace_back();
    d.asLaidOut = font;
    d.drawn = font;
    d.drawn.name = fontFamilyFor(font.name);
    d.metrics = &FontMetrics::of(d.drawn);
    // Negative means not measured yet; 0 would not do, as it can be a real advance.
    d.advance.fill(-1);
    return *(lastFont_ = &d);
}

// Sets t.x and may shorten t.text. The cheap ways come first: no box, then a left-aligned line
// that surely fits, then a remembered line, and only then layOutLine.
void ReportRun::layOut(PageText& t, DrawnFont& font) {
    const ReportFont& drawn = font.drawn;
    if (t.boxWidth <= 0) {  // nothing to measure: the text stands at the box's left
        layOutLine(t, *font.metrics);
        return;
    }
    if (t.cut && t.align == Align::Left) {
        // Kerning is off, so a line is no wider than its characters side by side.
        const std::size_t shown = t.text.find_last_not_of(' ') + 1;  // trailing blanks do not count
        double bound = 0;
        for (std::size_t i = 0; i < shown; ++i) {
            double& a = font.advance[static_cast<unsigned char>(t.text[i])];
            if (a < 0) a = font.metrics->width(std::string_view(&t.text[i], 1));
            bound += a;
        }
        // In a box of 1000 dots a sum of 999.4 passes (999.9), while 999.6 gives 1000.1 and goes
        // on to be measured.
        if (bound + kFitMargin <= t.boxWidth) {
            t.x = t.boxLeft;
            return;
        }
    }
    // The key holds what the result depends on. The box's left edge is left out, so equal text in
    // an equally wide box elsewhere is found too. The zero byte ends the name, the middle fields
    // have fixed sizes and the text comes last, so different lines cannot give the same key.
    std::string& key = lineKey_;
    key.assign(drawn.name);
    key.push_back('\0');
    appendBytes(key, drawn.size);
    key.push_back(static_cast<char>((drawn.bold ? 1 : 0) | (drawn.italic ? 2 : 0) | (drawn.underline ? 4 : 0)));
    appendBytes(key, t.boxWidth);
    key.push_back(static_cast<char>(t.align));
    key.push_back(t.cut ? 1 : 0);
    key.append(t.text);
    if (laidOut_.empty()) laidOut_.resize(kLaidOutSlots);
    // Each key has one possible slot, and a newer line overwrites the older one there; this bounds
    // the memory.
    LaidOut& slot = laidOut_[std::hash<std::string_view>{}(key) % kLaidOutSlots];
    // The whole key is compared, since different lines can share a slot. An unused slot cannot
    // match: its key is empty, and a built key holds at least the zero byte.
    if (slot.key == key) {
        t.text.resize(slot.length);
        t.x = t.boxLeft + slot.dx;
        return;
    }
    layOutLine(t, *font.metrics);
    slot.key.assign(key);
    // Kept relative to the box: x 2340 in a box at 2000 gives 340, and the same line in a box at
    // 5000 lands at 5340.
    slot.dx = t.x - t.boxLeft;
    slot.length = t.text.size();
}

void ReportRun::addLine(const ReportFont& font, double x, double y, double width, Align align,
                        std::string text) {
    // Blanks leave no mark unless they are underlined.
    if (isBlank(text) && !font.underline) return;
    DrawnFont& f = drawnFont(font);
    PageText t;
    t.font = writer_.fontIndex(f.drawn);
    t.boxLeft = mmToDots(x);
    t.boxWidth = width > 0 ? mmToDots(width) : 0;
    // The given y is the top of the line: a top at 472 dots with an ascent of 151.2 puts the
    // baseline at 623.
    t.baseline = mmToDots(y) + static_cast<int>(std::lround(f.metrics->ascent()));
    t.align = align;
    t.cut = width > 0;
    t.text = std::move(text);
    layOut(t, f);
    writer_.add(std::move(t));
}

const std::string& ReportRun::imageBytes(const std::string& path) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        // A failed read is kept as an empty string, so the file is not tried again for every page.
        it = images_.emplace(path, regularFileBytes(path)).first;
    }
    return it->second;
}

// Needs an open page. left and top are millimetres on the paper, and items are added in the order
// of the controls.
void ReportRun::layOutBand(const ReportBand& band, double left, double top) {
    PageData& page = writer_.page();
    for (const ReportControl& control : band.controls) {
        if (const auto* c = std::get_if<TextControl>(&control)) {
            addLine(fontOf(c->font, band), left + c->x, top + c->y, c->width, c->align, c->text);
        } else if (const auto* c = std::get_if<FieldControl>(&control)) {
            std::string shown;
            if (const auto* g = std::get_if<TextGetter>(&c->value)) {
                // An unset getter shows as empty text, or as a default Decimal in the number
                // branch below.
                const std::string v = *g ? (*g)() : std::string();
                shown = formatted(c->picture, &v, nullptr);
            } else if (const auto* n = std::get_if<NumberGetter>(&c->value)) {
                const Decimal v = *n ? (*n)() : Decimal();
                shown = formatted(c->picture, nullptr, &v);
            }
            addLine(fontOf(c->font, band), left + c->x, top + c->y, c->width, c->align, std::move(shown));
        } else if (const auto* c = std::get_if<PageNumberControl>(&control)) {
            const Decimal v(pageNumber());
            addLine(fontOf(c->font, band), left + c->x, top + c->y, c->width, c->align,
                    formatted(c->picture, nullptr, &v));
        } else if (const auto* c = std::get_if<TextBoxControl>(&control)) {
            DrawnFont& d = drawnFont(fontOf(c->font, band));
            const ReportFont& f = d.drawn;
            const FontMetrics& m = *d.metrics;
            const double lineH = m.ascent() + m.descent();
            const int boxTop = mmToDots(top + c->y);
            // Rounded from the sum and not from the height alone, so boxes that meet in
            // millimetres also meet in dots.
            const int boxBottom = mmToDots(top + c->y + c->height);
            const std::string text = c->value ? c->value() : std::string();
            const std::vector<std::string> lines = m.lines(text, mmToDots(c->width));
            const int fi = page.fontIndex(f);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // Computed from k each time, so rounding one line does not shift those after it.
                const double lineTop = boxTop + k * lineH;
                // With lines of 190 dots in a box of 400, two fit (380) and the third, ending at
                // 570, is left out. The half dot allows for the rounded edges.
                if (lineTop + lineH > boxBottom + 0.5) break;
                // The line is skipped but k still advances, so a blank line keeps its height.
                if (isBlank(lines[k]) && !f.underline) continue;
                PageText t;
                t.font = fi;
                t.boxLeft = mmToDots(left + c->x);
                t.boxWidth = mmToDots(c->width);
                t.baseline = static_cast<int>(std::lround(lineTop + m.ascent()));
                t.align = c->align;
                t.cut = true;
                t.text = lines[k];
                layOut(t, d);
                page.items.push_back(std::move(t));
            }
        } else if (const auto* c = std::get_if<LineControl>(&control)) {
            page.items.push_back(PageLine{mmToDots(left + c->x1), mmToDots(top + c->y1),
                                          mmToDots(left + c->x2), mmToDots(top + c->y2),
                                          mmToDots(c->width), c->color});
        } else if (const auto* c = std::get_if<BoxControl>(&control)) {
            PageBox b;
            b.x = mmToDots(left + c->x);
            b.y = mmToDots(top + c->y);
            b.w = mmToDots(c->width);
            b.h = mmToDots(c->height);
            // A border too thin to reach one dot is still given one; only 0 or less means none.
            b.border = c->border > 0 ? std::max(1, mmToDots(c->border)) : 0;
            b.borderColor = c->borderColor;
            b.filled = c->fill.has_value();
            // White merely fills the field when there is no fill; the filled flag tells the two
            // cases apart.
            b.fill = c->fill.value_or(kWhite);
            page.items.push_back(b);
        } else if (const auto* c = std::get_if<ImageControl>(&control)) {
            PageImage im;
            im.x = mmToDots(left + c->x);
            im.y = mmToDots(top + c->y);
            im.w = mmToDots(c->width);
            im.h = mmToDots(c->height);
            im.embedded = c->embed;
            // Embedding stores the file's bytes in the page; otherwise the page holds only the
            // path and still depends on the file.
            im.data = c->embed ? imageBytes(c->path) : c->path;
            page.items.push_back(std::move(im));
        }
    }
}

}  // namespace rt
