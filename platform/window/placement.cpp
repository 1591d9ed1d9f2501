/*
 * Works out window positions with plain integer arithmetic; cascade and centred both size their
 * box with fitInside.
 */
#include "platform/window/placement.h"

#include <algorithm>

namespace rt {

Box fitInside(Box w, int areaWidth, int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0) return w;
    w.width = std::min(w.width, areaWidth);
    w.height = std::min(w.height, areaHeight);
    // The size is cut first, so the upper bound is never below 0, as std::clamp requires.
    w.x = std::clamp(w.x, 0, areaWidth - w.width);
    w.y = std::clamp(w.y, 0, areaHeight - w.height);
    return w;
}

Box cascade(int n, int width, int height, int areaWidth, int areaHeight, int step) {
    const Box size = fitInside(Box{0, 0, width, height}, areaWidth, areaHeight);
    int places = 1;
    if (step > 0 && areaWidth > 0 && areaHeight > 0)
        places = std::min((areaWidth - size.width) / step, (areaHeight - size.height) / step) + 1;
    // A negative n counts as 0.
    const int k = std::max(n, 0) % std::max(places, 1);
    return Box{k * step, k * step, size.width, size.height};
}

Box centred(int width, int height, int areaWidth, int areaHeight) {
    const Box size = fitInside(Box{0, 0, width, height}, areaWidth, areaHeight);
    return fitInside(Box{(areaWidth - size.width) / 2, (areaHeight - size.height) / 2, size.width, size.height},
                     areaWidth, areaHeight);
}

}  // namespace rt
