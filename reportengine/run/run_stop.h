#pragma once
// How a run ends early: thrown from anywhere inside a run's step and caught at its edge,
// which discards the pages. The text, when not empty, is told to the user first.

#include <string>

namespace reportengine {

struct RunStopped {
    std::string text;
    std::string caption;
};

}  // namespace reportengine
