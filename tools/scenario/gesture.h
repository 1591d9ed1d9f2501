#pragma once
// The mouse gesture of a scenario's drag: points of a surface's content and the button with
// the modifiers held, as the script writes them: "10,20 40,60 Shift+Ctrl" (the left button
// unless MouseRight is named).

#include "platform/window/test_ui.h"

#include <optional>
#include <string>
#include <vector>

namespace scenario {

struct Gesture {
    std::vector<rt::test::WindowDriver::Point> points;
    int key = rt::Key::MouseLeft;  // the button and the modifiers (Key::)
};

// The gesture of words[from...]: one point at least, then at most one word of Shift, Ctrl,
// Alt, MouseLeft and MouseRight joined by "+"; nullopt for anything else.
std::optional<Gesture> parseGesture(const std::vector<std::string>& words, std::size_t from);

}  // namespace scenario
