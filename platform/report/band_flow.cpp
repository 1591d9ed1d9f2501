/*
 * next works out a place from the last row's state without changing it; put and endPage change
 * that state, so a place holds only until the next put, endPage or setArea.
 */
#include "platform/report/band_flow.h"

#include <algorithm>

namespace rt {

namespace {

// Absorbs rounding in sums of doubles, so bands that fill a width or height exactly still count as
// fitting.
constexpr double kEps = 1e-6;

}  // namespace

bool BandFlow::narrow(double width) const { return width * 2 <= area_.width + kEps; }

BandFlow::Place BandFlow::next(const Band& band) const {
    const double w = widthOf(band);
    const double h = band.height;
    if (placed_ && rowNarrow_ && narrow(w)) {
        const double left = rowLeft_ + lastWidth_ + band.gap;
        if (left + w <= area_.width + kEps && rowTop_ + h <= area_.height + kEps)
            return {left, rowTop_, false, true};
    }
    const double top = placed_ ? rowTop_ + rowHeight_ : 0;
    if (placed_ && top + h > area_.height + kEps) return {band.gap, 0, true};
    return {band.gap, top, false};
}

void BandFlow::put(const Band& band, const Place& place) {
    // The old page is cleared before the band is recorded; the other way round would wipe the new
    // row.
    if (place.newPage) endPage();
    const double w = widthOf(band);
    if (place.beside) {
        rowHeight_ = std::max(rowHeight_, band.height);
    } else {
        rowTop_ = place.top;
        rowHeight_ = band.height;
        rowNarrow_ = narrow(w);
    }
    rowLeft_ = place.left;
    lastWidth_ = w;
    placed_ = true;
}

BandFlow::Place BandFlow::place(const Band& band) {
    const Place p = next(band);
    put(band, p);
    return p;
}

void BandFlow::endPage() {
    rowLeft_ = rowTop_ = rowHeight_ = lastWidth_ = 0;
    rowNarrow_ = placed_ = false;
}

}  // namespace rt
