/*
 * Reads the glyph and advance of each plain character from one laid-out sample line, so that plain
 * texts can be placed by table lookup. RenderGlyphs::of keeps these tables for reuse; the renderer
 * calls add for each text and then take for one run holding them all.
 */
#include "platform/report/page_render_glyphs.h"

#include <QTextLayout>

namespace rt {

std::unique_ptr<PlainGlyphs> PlainGlyphs::of(const ReportFont& font, const QPaintDevice* device) {
    if (font.underline || !FontMetrics::of(font).plainUnshaped()) return nullptr;
    // Every plain character once, then the first again for the last one's advance.
    std::string sample;
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        if (isPlainText(std::string_view(&ch, 1))) sample.push_back(ch);
    }
    // An advance is the distance to the next glyph, so the last character needs one after it.
    sample.push_back(sample.front());
    const int dpi = device ? device->logicalDpiY() : 1200;
    QTextLayout layout(cpToQString(sample), plainQFontFor(font, dpi), device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Several runs mean that one raw font does not supply all the glyphs.
    if (runs.size() != 1) return nullptr;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    // The tables need exactly one glyph per character, in order.
    if (glyphs.size() != static_cast<qsizetype>(sample.size()) || at.size() != glyphs.size()) return nullptr;
    std::unique_ptr<PlainGlyphs> g(new PlainGlyphs);
    for (std::size_t i = 0; i + 1 < sample.size(); ++i) {
        if (at[i].y() != at[0].y()) return nullptr;
        const auto c = static_cast<unsigned char>(sample[i]);
        g->glyph_[c] = glyphs[static_cast<qsizetype>(i)];
        g->advance_[c] = at[i + 1].x() - at[i].x();
    }
    g->run_.setRawFont(runs[0].rawFont());
    return g;
}

void PlainGlyphs::add(std::string_view s, QPointF origin) {
    // Cleared only now, because the run handed out by take points into these buffers.
    if (taken_) {
        indexes_.clear();
        positions_.clear();
        taken_ = false;
    }
    double x = origin.x();
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        indexes_.push_back(glyph_[c]);
        positions_.emplace_back(x, origin.y());
        x += advance_[c];
    }
}

const QGlyphRun& PlainGlyphs::take() {
    // setRawData does not copy, so the run is good only until the next add.
    run_.setRawData(indexes_.data(), positions_.data(), static_cast<int>(indexes_.size()));
    taken_ = true;
    return run_;
}

PlainGlyphs* RenderGlyphs::of(const ReportFont& font, const QPaintDevice* device) {
    // Colour is left out, as it comes from the pen: fonts differing only in colour share one
    // entry.
    const Key key{font.name, font.size, font.bold, font.italic, font.underline,
                  device ? device->logicalDpiY() : 0};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        if (fonts_.size() >= kMaxFonts) fonts_.clear();
        // A null result is stored too, so an unsuitable font is not laid out again for each page.
        it = fonts_.emplace(key, PlainGlyphs::of(font, device)).first;
    }
    return it->second.get();
}

}  // namespace rt
