#pragma once
// Report units and the text measures of a run.
//
// A run places everything in report units (design units times the run's unit factors: at
// 100 % one report unit is a twentieth of a design unit, 1/40 mm for metric units and 1/960
// inch for inch units) and writes page items in dots (1200 per inch). A font's metrics measure
// in dots; the run measures through them in report units. Tests give one measure for every
// font instead, already in report units.

#include <deque>
#include <utility>

#include "platform/numeric/types.h"
#include "platform/report/report_font.h"
#include "platform/report/text_measure.h"

namespace reportengine {

// Report units at 100 % per millimetre: metricUnits 1 (0.5 mm design units) or 0 (1/48 inch).
double reportUnitsPerMm(rt::Byte metricUnits);
inline constexpr double kMetricDotsPerReportUnit = 1200 / (25.4 * 40);

// A measure in other units: every figure of the inner one divided by unitsPer.
class ScaledMeasure final : public rt::TextMeasure {
public:
    ScaledMeasure(const rt::TextMeasure& inner, double innerPerOwn)
        : inner_(&inner), k_(innerPerOwn) {}
    double ascent() const override { return inner_->ascent() / k_; }
    double descent() const override { return inner_->descent() / k_; }
    double width(std::string_view text) const override { return inner_->width(text) / k_; }

private:
    const rt::TextMeasure* inner_;
    double k_;
};

class RunFonts {
public:
    // fixed: the measure of every font (tests); nullptr: each font's own metrics.
    RunFonts(const rt::TextMeasure* fixed, double reportUnitsPerMm)
        : fixed_(fixed), perMm_(reportUnitsPerMm), dotsPerUnit_(1200 / (25.4 * reportUnitsPerMm)) {}
    RunFonts(const RunFonts&) = delete;
    RunFonts& operator=(const RunFonts&) = delete;

    // In report units; the reference lasts as long as this object.
    const rt::TextMeasure& measure(const rt::ReportFont& font);

    double perMm() const { return perMm_; }
    // Report units to dots, rounded.
    int dots(double reportUnits) const;

private:
    const rt::TextMeasure* fixed_;
    double perMm_;
    double dotsPerUnit_;
    std::deque<std::pair<rt::ReportFont, ScaledMeasure>> made_;
};

}  // namespace reportengine
