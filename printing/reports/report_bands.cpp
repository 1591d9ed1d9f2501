/*
 * Builds the common A4 page frame and the small font and text helpers that the reports' layouts
 * start from.
 */
#include "printing/reports/report_bands.h"

#include "platform/text/clip.h"

namespace printing::reports {

namespace {
constexpr double kLeft = 10, kTop = 8, kWidth = 190, kBottom = 289;
}  // namespace

rt::ReportLayout a4Layout(std::string_view title, double headerHeight, double footerHeight) {
    rt::ReportLayout lay;
    lay.title = std::string(title);
    lay.paper = rt::Paper::a4();
    lay.font = rt::ReportFont{"Arial", 8};
    const double top = kTop + headerHeight;
    // Height is what remains between header and footer: with 34 and 8, top is 42 and the height
    // 289 - 8 - 42 = 239.
    lay.body = {kLeft, top, kWidth, kBottom - footerHeight - top};
    return lay;
}

rt::ReportFont boldFont(double size) { return rt::ReportFont{"Arial", size, true}; }

std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }

}  // namespace printing::reports
