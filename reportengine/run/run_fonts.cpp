/*
 * Converts report units to dots and hands out font measures in report units, each made on first
 * use.
 */
#include "reportengine/run/run_fonts.h"

#include <cmath>

namespace reportengine {

double reportUnitsPerMm(rt::Byte metricUnits) {
    return metricUnits ? 40 : 20 * 48 / 25.4;
}

int RunFonts::dots(double reportUnits) const {
    return static_cast<int>(std::lround(reportUnits * dotsPerUnit_));
}

const rt::TextMeasure& RunFonts::measure(const rt::ReportFont& font) {
    if (fixed_) return *fixed_;
    for (const auto& [f, m] : made_)
        if (f == font) return m;
    // Growing the deque leaves references to earlier measures valid.
    return made_.emplace_back(font, ScaledMeasure(rt::FontMetrics::of(font), dotsPerUnit_)).second;
}

}  // namespace reportengine
