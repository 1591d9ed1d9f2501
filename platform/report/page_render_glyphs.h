#pragma once
// Plain text as glyph runs, for the renderer.
//
// A font whose plain text comes out the same unshaped (report_font.h) lays such text out one
// glyph per character, each with its own advance. Those glyphs and advances are read once per
// font and device from one laid-out sample, and a text then becomes a glyph run by looking its
// characters up: the glyphs and positions drawText would find, without laying the text out.
// Texts drawn one after another in one font and colour go into one run.

#include "platform/report/report_font.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QRawFont>

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

namespace rt {

class PlainGlyphs {
public:
    // Null when the font's text is to be laid out by drawText: shaped or underlined, or its
    // sample did not come out one glyph per character from one face.
    static std::unique_ptr<PlainGlyphs> of(const ReportFont& font, const QPaintDevice* device);

    // Adds a plain text (isPlainText) to the run, its first glyph at origin on the baseline.
    void add(std::string_view cp1251, QPointF origin);
    // The run of the texts added since the last take; it refers to this object's buffers,
    // valid until the next add.
    const QGlyphRun& take();

private:
    PlainGlyphs() = default;
    std::array<quint32, 256> glyph_{};
    std::array<double, 256> advance_{};
    std::vector<quint32> indexes_;
    std::vector<QPointF> positions_;
    bool taken_ = false;
    QGlyphRun run_;
};

// The glyphs of the fonts met over the pages of one document, by font and device resolution;
// at most kMaxFonts, then it starts again.
class RenderGlyphs {
public:
    static constexpr std::size_t kMaxFonts = 64;
    // Null as PlainGlyphs::of.
    PlainGlyphs* of(const ReportFont& font, const QPaintDevice* device);

private:
    using Key = std::tuple<std::string, double, bool, bool, bool, int>;
    std::map<Key, std::unique_ptr<PlainGlyphs>> fonts_;
};

}  // namespace rt
