/*
 * Turns layout font names into QFonts and measures cp1251 text in reference dots. FontMetrics::of
 * keeps one object per font; its constructor lays out a sample with the shaper on and off and,
 * when both agree, stores the advance of each plain character. After that width adds up stored
 * advances instead of asking Qt, and plainQFontFor uses the same finding to choose the font for
 * drawing. Measuring goes through one shared image that carries the reference resolution.
 */
#include "platform/report/report_font.h"

#include "platform/report/units.h"
#include "platform/text/cp1251.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace rt {

namespace {

// No control character, DEL or soft hyphen.
bool plainChar(unsigned char c) {
    // 0x98 is the code that cp1251 leaves unassigned. The parameter is unsigned so that Cyrillic
    // bytes do not compare as negative.
    return c >= 0x20 && c != 0x7F && c != 0x98 && c != 0xAD;
}

std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// A paint device of the reference resolution for measuring.
QPaintDevice* referenceDevice() {
    static QImage* image = [] {
        auto* img = new QImage(1, 1, QImage::Format_RGB32);
        // At 1200 dots per inch this is 47244.09 + 0.5, cut to 47244 dots per metre.
        const int dpm = static_cast<int>(kDotsPerInch / 0.0254 + 0.5);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

// The glyphs of the text laid out as one line, with their positions.
std::pair<QList<quint32>, QList<QPointF>> lineGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font, referenceDevice());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::pair<QList<quint32>, QList<QPointF>> out;
    // One line may come as several glyph runs; they are joined so that two layouts can be compared
    // as a whole.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        out.first += run.glyphIndexes();
        out.second += run.positions();
    }
    return out;
}

QFont unshaped(QFont font) {
    // Added to the strategy already set, so PreferOutline from qFontFor stays.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

// Every plain character, then the pairs and runs that faces tend to join or substitute.
const std::string& plainSample() {
    static const std::string sample = [] {
        std::string s;
        // The counter is an int: an unsigned char could never exceed 0xFF and the loop would not
        // end.
        for (int c = 0x20; c <= 0xFF; ++c)
            if (plainChar(static_cast<unsigned char>(c))) s.push_back(static_cast<char>(c));
        return s + " fi fl ff ffi ffl ft fj st ct Th Qu -- --- << >> 1/2 ... ``'' ,, (c) (r) No \xB9";
    }();
    return sample;
}

}  // namespace

bool isPlainText(std::string_view s) {
    for (const char ch : s)
        if (!plainChar(static_cast<unsigned char>(ch))) return false;
    return true;
}

QFont plainQFontFor(const ReportFont& font, int deviceDpi) {
    const QFont q = qFontFor(font, deviceDpi);
    return FontMetrics::of(font).plainUnshaped() ? unshaped(q) : q;
}

std::string fontFamilyFor(std::string_view layoutName) {
    // Case and trailing blanks do not matter for the match, but a name that matches nothing is
    // returned with both intact.
    std::string n = lowerAscii(layoutName);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    if (n == "arial" || n == "arial cyr" || n == "helvetica") return "Liberation Sans";
    if (n == "times new roman" || n == "times new roman cyr" || n == "times") return "Liberation Serif";
    if (n == "courier new" || n == "courier new cyr" || n == "courier") return "Liberation Mono";
    return std::string(layoutName);
}

QFont qFontFor(const ReportFont& f, int deviceDpi) {
    QFont q(QString::fromStdString(fontFamilyFor(f.name)));
    q.setStyleStrategy(QFont::PreferOutline);
    q.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning a character's advance does not depend on its neighbours, so widths can be
    // added up; ReportRun::layOut counts on this too.
    q.setKerning(false);
    // One logical unit is one dot: the point size is chosen so that the device's own
    // conversion gives the size in dots.
    q.setPointSizeF(f.size * kDotsPerInch / deviceDpi);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

QString cpToQString(std::string_view s) {
    // One byte gives one UTF-16 unit, so the loop fills every position, and byte i of the sample
    // is character i of its QString.
    QString r(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
    QChar* out = r.data();
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(cp1251ToUnicode(static_cast<unsigned char>(s[i]))));
    return r;
}

std::string qStringToCp(const QString& s) {
    std::string r;
    r.reserve(static_cast<std::size_t>(s.size()));
    for (QChar c : s) {
        const int b = unicodeToCp1251(c.unicode());
        // A character that cp1251 lacks becomes a question mark.
        r.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return r;
}

FontMetrics::FontMetrics(const ReportFont& font)
    : font_(qFontFor(font)), metrics_(font_, referenceDevice()) {
    ascent_ = metrics_.ascent();
    descent_ = metrics_.descent();
    lineSpacing_ = metrics_.lineSpacing();
    const std::string& sample = plainSample();
    const QString text = cpToQString(sample);
    const auto shaped = lineGlyphs(text, font_);
    // One glyph per character is required as well, because the advances below are read by
    // character index; a ligature would shift them.
    plainUnshaped_ = shaped.first.size() == text.size() && shaped == lineGlyphs(text, unshaped(font_));
    // Each character's advance, from the position of the one after it; NaN for the others.
    advance_.fill(std::numeric_limits<double>::quiet_NaN());
    // The last character has no successor to measure against, but it already had its turn earlier
    // in the sample.
    if (plainUnshaped_)
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            advance_[static_cast<unsigned char>(sample[static_cast<std::size_t>(i)])] =
                shaped.second[i + 1].x() - shaped.second[i].x();
}

double FontMetrics::width(std::string_view cp1251) const {
    if (cp1251.empty()) return 0;
    if (plainUnshaped_) {
        double w = 0;
        for (const char c : cp1251) w += advance_[static_cast<unsigned char>(c)];
        // A single NaN makes the whole sum NaN, so one test after the loop is enough; a text with
        // a tab, for example, is measured by Qt.
        if (!std::isnan(w)) return w;  // no character that is not plain
    }
    return metrics_.horizontalAdvance(cpToQString(cp1251));
}

const FontMetrics& FontMetrics::of(const ReportFont& font) {
    using Key = std::tuple<std::string, double, bool, bool, bool>;
    static std::mutex mutex;
    // Never destroyed: fonts must not outlive the application object at exit.
    static auto* cache = new std::map<Key, std::unique_ptr<FontMetrics>>;
    // Colour is left out, as it does not change any width.
    const Key key{font.name, font.size, font.bold, font.italic, font.underline};
    std::lock_guard lock(mutex);
    auto it = cache->find(key);
    if (it == cache->end())
        it = cache->emplace(key, std::unique_ptr<FontMetrics>(new FontMetrics(font))).first;
    // Entries are never erased and sit behind pointers, so the reference outlives the lock.
    return *it->second;
}

}  // namespace rt
