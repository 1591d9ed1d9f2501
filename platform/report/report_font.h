#pragma once
// Fonts of report layouts and their measurement.
//
// A layout names its fonts as the forms were designed: "Arial", "Arial Cyr", "Times New Roman",
// "Courier New". They are drawn with metric-compatible faces that hold Cyrillic:
//   Arial, Arial Cyr, Helvetica         -> Liberation Sans
//   Times New Roman, Times New Roman Cyr -> Liberation Serif
//   Courier New, Courier New Cyr, Courier -> Liberation Mono
// (matched without regard to case; any other name is used as it stands).
//
// Text is measured at the reference resolution (units.h) with hinting off, so widths scale
// linearly to every device; the face is drawn at a whole number of dots (10 pt: 167 dots),
// which keeps measuring and drawing identical. All text here is cp1251. A font's metrics are
// its text measure (text_measure.h).

#include "platform/report/text_measure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

struct ReportFont {
    std::string name = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Rgb color = kBlack;

    bool operator==(const ReportFont&) const = default;
};

// The face drawn for a layout's font name.
std::string fontFamilyFor(std::string_view layoutName);

// The QFont for a font (its name mapped as above), for a device of deviceDpi logical dots
// per inch on which one logical unit is one reference dot (the renderer scales the painter so).
QFont qFontFor(const ReportFont& font, int deviceDpi = 1200);

// True when the text holds only characters that are drawn one glyph each whether the text is
// shaped or not: no control characters, no DEL, no soft hyphen.
bool isPlainText(std::string_view cp1251);

// qFontFor with the text shaper off (QFont::PreferNoShaping), for drawing plain text, when the
// face lays plain text out with the same glyphs and advances either way; else qFontFor itself.
QFont plainQFontFor(const ReportFont& font, int deviceDpi = 1200);

// cp1251 bytes to a QString and back.
QString cpToQString(std::string_view cp1251);
std::string qStringToCp(const QString& s);

// Metrics of one font at the reference resolution, in dots. Cached per font; the reference
// is alive as long as the process.
class FontMetrics final : public TextMeasure {
public:
    static const FontMetrics& of(const ReportFont& font);

    double ascent() const override { return ascent_; }
    double descent() const override { return descent_; }
    double lineSpacing() const { return lineSpacing_; }
    double width(std::string_view cp1251) const override;
    // Plain text comes out the same with the shaper off (checked once, on a sample).
    bool plainUnshaped() const { return plainUnshaped_; }

private:
    explicit FontMetrics(const ReportFont& font);
    QFont font_;
    QFontMetricsF metrics_;
    double ascent_ = 0;
    double descent_ = 0;
    double lineSpacing_ = 0;
    bool plainUnshaped_ = false;
    std::array<double, 256>
        advance_{};  // of each plain character (others NaN), when plainUnshaped_
};

}  // namespace rt
