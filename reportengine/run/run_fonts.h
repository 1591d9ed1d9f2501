#pragma once
// Report units and the text measures of a run.
//
// A run places everything in report units (design units times the run's unit factors; at
// 100 % one report unit is 1/40 mm) and writes page items in dots (1200 per inch). A font's
// metrics measure in dots; the run measures through them in report units. Tests give one
// measure for every font instead, already in report units.

#include <deque>
#include <utility>

#include "platform/report/report_font.h"
#include "platform/report/text_measure.h"

namespace reportengine {

inline constexpr double kReportUnitsPerMm = 40;
inline constexpr double kDotsPerReportUnit = 1200 / (25.4 * kReportUnitsPerMm);

int toDots(double reportUnits);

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
    explicit RunFonts(const rt::TextMeasure* fixed = nullptr) : fixed_(fixed) {}
    RunFonts(const RunFonts&) = delete;
    RunFonts& operator=(const RunFonts&) = delete;

    // In report units; the reference lasts as long as this object.
    const rt::TextMeasure& measure(const rt::ReportFont& font);

private:
    const rt::TextMeasure* fixed_;
    std::deque<std::pair<rt::ReportFont, ScaledMeasure>> made_;
};

}  // namespace reportengine
