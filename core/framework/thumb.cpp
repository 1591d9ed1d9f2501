/*
 * Converts between thumb positions and stops, with position n standing for 0-based stop n - 1. The
 * two edges are decided before the kind of stops is looked at, so they work for every order, even
 * one whose stops are not ready.
 */
#include "core/framework/thumb.h"

namespace core {

ThumbMove thumbMove(Stops stops, int position, bool stopsReady) {
    if (position <= 1) return {ThumbMove::Top};
    if (position >= 100) return {ThumbMove::Bottom};
    if (stops == Stops::Ends) return {position < 50 ? ThumbMove::Top : ThumbMove::Bottom};
    if ((stops == Stops::String || stops == Stops::Numeric) && stopsReady)
        return {ThumbMove::Stop, static_cast<std::size_t>(position - 1)};
    return {};
}

int thumbPosition(std::size_t count, const std::function<int(std::size_t)>& compareToStop) {
    // The first stop not below the key wins, so the stops must ascend.
    for (std::size_t i = 0; i < count; ++i)
        if (compareToStop(i) <= 0) return i == 0 ? 0 : static_cast<int>(i) + 1;
    return 100;
}

}  // namespace core
