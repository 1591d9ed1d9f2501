/*
 * Holds the property box's decisions as plain functions and one small counter, so that they work
 * without a window or a thread. shownOf() takes a snapshot of the current frame, and
 * selectionEvents() compares it with the last one told to choose the events to post.
 */
#include "designer/propertybox/property_box_rules.h"

#include <algorithm>

#include "platform/text/clip.h"

namespace designer::propertybox {

using rt::Key::Ctrl;
using rt::Key::Shift;

bool RedrawThrottle::tick() {
    if (countdown_ > 0) --countdown_;
    // A request sets the countdown to 10. After one at tick 1 it reaches 0 at tick 11, and an edit
    // made in between stays pending until then.
    if (!pending_ || countdown_ != 0) return false;
    pending_ = false;
    countdown_ = kTicksBetweenRedraws;
    return true;
}

Shown shownOf(const Report& report, std::optional<FrameRef> current) {
    Shown s;
    // A reference that no longer fits the report counts as no selection, and frameAt() is not
    // reached with it.
    if (!current || !validRef(report, *current)) return s;
    const ReportFrame& f = frameAt(report, *current);
    s.frame = current;
    s.contents = rt::clip(f.CONTENTS.view());
    s.picture = rt::clip(f.PICTURE.view());
    return s;
}

std::vector<int> selectionEvents(const std::optional<Shown>& told, const Shown& now) {
    if (told && *told == now) return {};
    if (!now.frame) return {BoxEvent::Empty};
    return {BoxEvent::Load, BoxEvent::ToContents};
}

int contentsCursor(std::string_view contents) { return contents.starts_with('=') ? 2 : 1; }

namespace {

constexpr int kForwarded[] = {rt::Key::Tab,          Shift | rt::Key::Tab,  Ctrl | rt::Key::Tab,
                              Ctrl | Shift | rt::Key::Tab, rt::Key::Enter, Ctrl | rt::Key::Up,
                              Ctrl | rt::Key::Down,  Ctrl | rt::Key::Left,  Ctrl | rt::Key::Right};

}  // namespace

std::span<const int> forwardedKeys() { return kForwarded; }

// The whole value must match, modifiers included: Ctrl+Up is forwarded, Up alone is not.
bool forwarded(int key) { return std::ranges::find(kForwarded, key) != std::end(kForwarded); }

Position openingPosition(Position designed, Position saved) {
    return {saved.x > 0 ? saved.x : designed.x, saved.y > 0 ? saved.y : designed.y};
}

bool designerTakesFocusBack(bool boxShown, bool boxActive) { return !(boxShown && boxActive); }

}  // namespace designer::propertybox
