#include "reportengine/run/run_fonts.h"

#include <cmath>

namespace reportengine {

int toDots(double reportUnits) {
    return static_cast<int>(std::lround(reportUnits * kDotsPerReportUnit));
}

const rt::TextMeasure& RunFonts::measure(const rt::ReportFont& font) {
    if (fixed_) return *fixed_;
    for (const auto& [f, m] : made_)
        if (f == font) return m;
    return made_.emplace_back(font, ScaledMeasure(rt::FontMetrics::of(font), kDotsPerReportUnit))
        .second;
}

}  // namespace reportengine
