/*
 * Draws a page's items in list order with QPainter, after mapping the paper onto the target
 * rectangle so that all coordinates below are in dots. Plain texts are gathered into a pending
 * glyph run, while other texts go through drawText with a QFont. The pending run must be drawn
 * before the pen changes or another kind of item follows, or colours and overlaps would come out
 * wrong. The file and image functions read a page or prepare a canvas and then use the same
 * renderPage.
 */
#include "platform/report/page_render.h"

#include "platform/report/page_render_glyphs.h"
#include "platform/report/regular_file.h"
#include "platform/report/units.h"

#include <QPen>

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace rt {

namespace {

QColor qColor(Rgb c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Images named by path, loaded once per process.
QImage fileImage(const std::string& path) {
    static std::mutex mutex;
    static auto* cache = new std::map<std::string, QImage>;
    // Held while loading too, so two threads cannot load the same path or change the map together.
    std::lock_guard lock(mutex);
    auto it = cache->find(path);
    // The first result stays for the life of the process, a null image included, so a file changed
    // later keeps its earlier picture.
    if (it == cache->end()) it = cache->emplace(path, QImage::fromData(QByteArray::fromStdString(regularFileBytes(path)))).first;
    return it->second;
}

}  // namespace

void renderPage(QPainter& painter, const PageData& page, const QRectF& target, RenderGlyphs* glyphs) {
    // Also keeps the scale below from dividing by zero.
    if (page.width <= 0 || page.height <= 0) return;
    painter.save();
    painter.translate(target.topLeft());
    // Comes after the translation, so the target's corner is taken in the painter's own units and
    // is not scaled.
    painter.scale(target.width() / page.width, target.height() / page.height);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const int dpi = painter.device() ? painter.device()->logicalDpiY() : kDotsPerInch;
    // Each font twice: shaped, and for plain text without the shaper (the same glyphs, faster).
    std::vector<QFont> fonts;
    fonts.reserve(2 * page.fonts.size());
    // Font i lands at 2 * i shaped and at 2 * i + 1 plain; the index computed for drawText relies
    // on this order.
    for (const ReportFont& f : page.fonts) {
        fonts.push_back(qFontFor(f, dpi));
        fonts.push_back(plainQFontFor(f, dpi));
    }
    // No font has this index, so the first drawText always sets its font.
    std::size_t currentFont = fonts.size();
    RenderGlyphs pageGlyphs;
    if (!glyphs) glyphs = &pageGlyphs;
    std::vector<PlainGlyphs*> plain;
    plain.reserve(page.fonts.size());
    // The entry is null for a font whose glyphs cannot be used directly; its texts then go through
    // drawText.
    for (const ReportFont& f : page.fonts) plain.push_back(glyphs->of(f, painter.device()));
    // The pen last set, so that runs of items in one style do not set it again.
    enum class PenUse { None, Text, Line, Border };
    PenUse penUse = PenUse::None;
    Rgb penColor = 0;
    double penWidth = 0;
    const auto setPen = [&](PenUse use, Rgb color, double width) {
        if (penUse == use && penColor == color && penWidth == width) return;
        // Text takes only the pen's colour (an underline sets its own width and cap).
        if (use == PenUse::Text && penUse != PenUse::None && penColor == color) return;
        penUse = use;
        penColor = color;
        penWidth = width;
        if (use == PenUse::Text) {
            painter.setPen(qColor(color));
            return;
        }
        QPen pen(qColor(color));
        pen.setWidthF(width);
        // Flat caps end a line exactly at its coordinates, and mitred joins keep the corners of a
        // border square.
        if (use == PenUse::Line)
            pen.setCapStyle(Qt::FlatCap);
        else
            pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    };

    // Plain texts in one font and colour, one after another, are drawn as one run (up to
    // kRunTexts of them: in PDF each text's start is written relative to the last glyph with
    // about 1e-5 dot of rounding, which the cap keeps from adding up).
    constexpr int kRunTexts = 64;
    PlainGlyphs* run = nullptr;
    Rgb runColor = 0;
    int runTexts = 0;
    const auto drawRun = [&] {
        if (!run) return;
        // The glyph positions are already page coordinates, hence the zero origin.
        painter.drawGlyphRun(QPointF(0, 0), run->take());
        run = nullptr;
    };

    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<PageText>(&item)) {
            const ReportFont& font = page.fonts[static_cast<std::size_t>(t->font)];
            // Trailing blanks draw nothing unless underlined.
            std::string_view text = t->text;
            if (!font.underline)
                while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            // Skipping a blank text here does not end the pending run.
            if (text.empty()) continue;
            const bool isPlain = isPlainText(text);
            if (PlainGlyphs* g = isPlain ? plain[static_cast<std::size_t>(t->font)] : nullptr) {
                if (g != run || font.color != runColor || runTexts == kRunTexts) {
                    // The old run goes out before setPen, since it is drawn with whatever pen the
                    // painter holds at that moment.
                    drawRun();
                    setPen(PenUse::Text, font.color, 0);
                    run = g;
                    runColor = font.color;
                    runTexts = 0;
                }
                g->add(text, QPointF(t->x, t->baseline));
                ++runTexts;
                continue;
            }
            drawRun();
            setPen(PenUse::Text, font.color, 0);
            // Font 1 gives index 3 for plain text and 2 for text that needs shaping.
            const std::size_t f = 2 * static_cast<std::size_t>(t->font) + (isPlain ? 1 : 0);
            if (f != currentFont) {
                currentFont = f;
                painter.setFont(fonts[f]);
            }
            painter.drawText(QPointF(t->x, t->baseline), cpToQString(text));
            continue;
        }
        // Texts still waiting come earlier in the list and must lie behind this item.
        drawRun();
        if (const auto* l = std::get_if<PageLine>(&item)) {
            setPen(PenUse::Line, l->color, l->width);
            painter.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        } else if (const auto* b = std::get_if<PageBox>(&item)) {
            const QRectF r(b->x, b->y, b->w, b->h);
            // Filled first, so the border, which is centred on the rectangle's edge, lies over the
            // fill.
            if (b->filled) painter.fillRect(r, qColor(b->fill));
            if (b->border > 0) {
                setPen(PenUse::Border, b->borderColor, b->border);
                // drawRect would otherwise fill the box with the brush the caller left in the
                // painter.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
        } else if (const auto* im = std::get_if<PageImage>(&item)) {
            QImage img;
            if (im->embedded)
                img.loadFromData(reinterpret_cast<const uchar*>(im->data.data()),
                                 static_cast<int>(im->data.size()));
            else
                img = fileImage(im->data);
            // An image that could not be decoded leaves its place empty, and the rest of the page
            // is still drawn.
            if (!img.isNull()) painter.drawImage(QRectF(im->x, im->y, im->w, im->h), img);
        }
    }
    // A page ending in plain text still has its last run waiting here.
    drawRun();
    painter.restore();
}

bool renderPageFile(QPainter& painter, const std::string& pageFile, const QRectF& target) {
    const auto page = readPageFile(pageFile);
    if (!page) return false;
    renderPage(painter, *page, target);
    return true;
}

QImage pageImage(const PageData& page, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the renderer paints no paper of its own.
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, page, QRectF(0, 0, size.width(), size.height()));
    return img;
}

QImage pageFileImage(const std::string& pageFile, QSize size) {
    const auto page = readPageFile(pageFile);
    return page ? pageImage(*page, size) : QImage();
}

QSize naturalPageSize(const PageData& page, double dpi) {
    // Each side is rounded to the nearest pixel by itself, so the proportions can differ slightly
    // from the paper's.
    return QSize(static_cast<int>(std::lround(page.width * dpi / kDotsPerInch)),
                 static_cast<int>(std::lround(page.height * dpi / kDotsPerInch)));
}

std::optional<QSize> pageFileNaturalSize(const std::string& pageFile, double dpi) {
    const auto page = readPageFile(pageFile);
    if (!page) return std::nullopt;
    return naturalPageSize(*page, dpi);
}

}  // namespace rt
