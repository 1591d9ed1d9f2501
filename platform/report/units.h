#pragma once
// Page geometry units. Layouts are written in millimetres; page files hold positions in dots
// of the reference resolution (1200 per inch), at which all text is measured and broken into
// lines, so every device that shows a page only scales it.

#include <cmath>

namespace rt {

inline constexpr int kDotsPerInch = 1200;
inline constexpr double kMmPerInch = 25.4;

// Millimetres to dots, rounded to the nearest dot.
inline int mmToDots(double mm) {
    return static_cast<int>(std::lround(mm * kDotsPerInch / kMmPerInch));
}

inline double dotsToMm(double dots) { return dots * kMmPerInch / kDotsPerInch; }

// Points (1/72 inch) to dots.
inline double pointsToDots(double pt) { return pt * kDotsPerInch / 72.0; }

}  // namespace rt
