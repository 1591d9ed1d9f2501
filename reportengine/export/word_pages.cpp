/*
 * Turns page files into the parts of a DOCX: paper and margins are worked out in twips from the
 * first page and the settings, then each page is rendered to PNG and SVG and appended to the
 * document. Pages keep the order of the addWordPage calls.
 */
#include "reportengine/export/word_pages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/report/page_picture.h"
#include "platform/report/units.h"
#include "reportengine/model/builder_settings.h"

namespace reportengine {

namespace {

constexpr std::int64_t kTwipsPerPoint = 20;
constexpr std::int64_t kTwipsPerInch = 1440;

std::int64_t marginTwips(std::string_view key) {
    const std::string value = GetProfileSetting(kBuilderSection, key, "0");
    const long points = std::strtol(value.c_str(), nullptr, 10);
    // Clamping bounds the product: "20" gives 400 twips, "-5" gives 0 and "5000" gives 40000.
    return std::clamp<long>(points, 0, 2000) * kTwipsPerPoint;
}

// Widened to 64 bits before multiplying, so large dot counts cannot overflow.
std::int64_t dotsToTwips(int dots) { return static_cast<std::int64_t>(dots) * kTwipsPerInch / rt::kDotsPerInch; }

}  // namespace

DocxPageSetup wordPageSetup(const rt::PageData& firstPage, bool landscape) {
    DocxPageSetup s;
    const std::int64_t a = dotsToTwips(firstPage.width), b = dotsToTwips(firstPage.height);
    // Without a usable size the defaults of DocxPageSetup stay.
    if (a > 0 && b > 0) {
        s.width = std::min(a, b);
        s.height = std::max(a, b);
    }
    s.landscape = landscape;
    s.top = marginTwips("WinwordTopMargin");
    s.bottom = marginTwips("WinwordBottomMargin");
    s.left = marginTwips("WinwordLeftMargin");
    s.right = marginTwips("WinwordRightMargin");
    return s;
}

bool addWordPage(DocxDocument& document, const std::string& pageFile) {
    const auto page = rt::readPageFile(pageFile);
    if (!page || page->width <= 0 || page->height <= 0) return false;
    std::string png = rt::pagePng(*page, kWordPictureDpi);
    if (png.empty()) return false;
    // The cast avoids integer division, which would turn 210/297 into 0.
    document.addPage(std::move(png), rt::pageSvg(*page), static_cast<double>(page->height) / page->width);
    return true;
}

}  // namespace reportengine
