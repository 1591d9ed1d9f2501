#pragma once
// Small report fixtures for the designer's tests.

#include <initializer_list>
#include <variant>
#include <vector>

#include "designer/model/surface_geometry.h"

namespace designer::test {

inline ReportFrame frame(rt::Long x, rt::Long y, rt::Long w, rt::Long h) {
    ReportFrame f;
    f.XPOSITION = x, f.YPOSITION = y, f.WIDTH = w, f.HEIGHT = h;
    return f;
}

inline ReportBand band(reportengine::BandType t, rt::Long h, std::initializer_list<ReportFrame> frames = {},
                       rt::Long parent = 0) {
    ReportBand b;
    b.BANDTYPE = t, b.HEIGHT = h, b.WIDTH = 350, b.PARENTID = parent;
    b.frames = frames;
    return b;
}

inline Report report(std::initializer_list<ReportBand> bands) {
    Report r = reportengine::newReport(1);
    r.bands = bands;
    return r;
}

// The items of one kind of a list of variants (page items, band controls).
template <class T, class Items>
std::vector<T> only(const Items& items) {
    std::vector<T> out;
    for (const auto& i : items)
        if (const T* t = std::get_if<T>(&i)) out.push_back(*t);
    return out;
}

// A point inside the frame, its band's rectangle or its band's title bar.
inline std::pair<rt::Long, rt::Long> inside(const Box& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

}  // namespace designer::test
