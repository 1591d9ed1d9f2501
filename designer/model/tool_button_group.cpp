/*
 * Keeps each button's state apart from the picture last reported for it, so callers get only the
 * pictures to replace. Setters change state alone; refresh() or take() then passes buttons through
 * show(), which compares, records and reports.
 */
#include "designer/model/tool_button_group.h"

#include <algorithm>

namespace designer {

void ToolButtonGroup::addButton(int region, int image, rt::Byte value, std::string normal, std::string pressed,
                                std::string disabled) {
    Button b;
    b.value = value, b.region = region, b.image = image;
    b.pictures[0] = std::move(normal), b.pictures[1] = std::move(pressed), b.pictures[2] = std::move(disabled);
    buttons_.push_back(std::move(b));
}

void ToolButtonGroup::enableAll() {
    for (Button& b : buttons_) b.disabled = false;
}

void ToolButtonGroup::disableAll() {
    for (Button& b : buttons_) b.disabled = true;
}

void ToolButtonGroup::setDisabled(std::size_t button, bool disabled) { buttons_[button].disabled = disabled; }

void ToolButtonGroup::setPressed(std::size_t button, rt::Byte pressed) { buttons_[button].pressed = pressed; }

void ToolButtonGroup::show(Button& b, std::vector<Change>& changes) {
    // Disabled outranks pressed, and any nonzero pressed byte counts as pressed.
    const Picture p = b.disabled ? Picture::Disabled : b.pressed != 0 ? Picture::Pressed : Picture::Normal;
    if (p == b.shown) return;
    b.shown = p;
    // None holds 0 in Picture but has no picture, hence the - 1: Pressed, 2, reads pictures[1].
    changes.push_back({b.image, b.pictures[static_cast<int>(p) - 1]});
}

std::vector<ToolButtonGroup::Change> ToolButtonGroup::refresh() {
    std::vector<Change> changes;
    for (Button& b : buttons_) {
        // A disabled radio button keeps its old pressed byte until a refresh after it is enabled.
        if (!independent_ && !b.disabled) b.pressed = choice_ == b.value ? 1 : 0;
        show(b, changes);
    }
    return changes;
}

bool ToolButtonGroup::owns(int region) const {
    return std::any_of(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.region == region; });
}

bool ToolButtonGroup::take(int region, std::vector<Change>& changes) {
    const auto hit = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.region == region; });
    // A region outside the group also returns true, with choice and changes untouched; owns()
    // tells the two cases apart.
    if (hit == buttons_.end()) return true;
    if (hit->disabled) return false;
    if (!independent_) choice_ = 0;
    for (Button& b : buttons_) {
        if (independent_) {
            if (b.region == region) b.pressed = b.pressed == 1 ? 0 : 1;
        } else if (b.region == region) {
            b.pressed = 1;
            choice_ = b.value;
        } else {
            // Disabled neighbours are released too, though show() keeps their disabled picture.
            b.pressed = 0;
        }
        show(b, changes);
    }
    return true;
}

}  // namespace designer
