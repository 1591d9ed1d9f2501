#pragma once
// The scroll thumb of a page list (positions 1..100): where a drag goes, and where the thumb
// stands for the highlighted record. Both without the list, from the sort order's stops.

#include "core/framework/sort_order.h"

#include <cstddef>
#include <functional>

namespace core {

struct ThumbMove {
    enum Kind { Nothing, Top, Bottom, Stop };
    Kind kind = Nothing;
    std::size_t stop = 0;  // Stop: the stop to locate (0-based)

    bool operator==(const ThumbMove&) const = default;
};

// A drag of the thumb to `position`; stopsReady: the order has its 100 stops.
ThumbMove thumbMove(Stops stops, int position, bool stopsReady);

// The thumb of a record against `count` stops in key order: compareToStop(i) < 0, 0 or > 0 as
// the record's key is below, at or above stop i. At or below the first stop: 0; at or below
// stop i (i > 0): i + 1; above every stop: 100.
int thumbPosition(std::size_t count, const std::function<int(std::size_t)>& compareToStop);

}  // namespace core
