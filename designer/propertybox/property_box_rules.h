#pragma once
// The property box's rules without a window: the events it exchanges with the designer, what
// the designer tells it after a command, how often it asks for a redraw, where its cursor goes
// and which keys it hands to the designer.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "designer/model/surface_geometry.h"
#include "platform/window/events.h"

namespace designer::propertybox {

// User events between the two threads.
namespace BoxEvent {
inline constexpr int Load = rt::Ev::User + 1;        // designer to box: show the current frame
inline constexpr int Empty = rt::Ev::User + 2;       // designer to box: no frame is selected
inline constexpr int Redraw = rt::Ev::User + 3;      // box to designer: lay the current frame out again
inline constexpr int ToContents = rt::Ev::User + 4;  // designer to box: the contents tab, the cursor set
inline constexpr int ForwardKey = rt::Ev::User + 5;  // box to designer: a key of the designer's
}  // namespace BoxEvent

inline constexpr int kTimerHundredths = 5;
inline constexpr int kTicksBetweenRedraws = 10;

// The redraw requests for the box's edits: an edit leaves one pending, and a timer tick asks
// for it when the last request is at least ten ticks old, however fast the user types.
class RedrawThrottle {
public:
    void edited() { pending_ = true; }
    // One timer tick; true when the designer is to be asked to redraw now.
    bool tick();
    bool pending() const { return pending_; }

private:
    bool pending_ = false;
    int countdown_ = 0;
};

// What the box shows of the designer's selection.
struct Shown {
    std::optional<FrameRef> frame;  // none: no frame selected
    std::string contents, picture;
    friend bool operator==(const Shown&, const Shown&) = default;
};
Shown shownOf(const Report& report, std::optional<FrameRef> current);

// The events the designer posts after a command: Load and ToContents when the box is to show
// another frame or the current frame's contents or picture changed elsewhere, Empty when no
// frame is selected any more; nothing when the box shows what it should already.
std::vector<int> selectionEvents(const std::optional<Shown>& told, const Shown& now);

// The contents' cursor (1-based): after a leading "=", else at the start.
int contentsCursor(std::string_view contents);

// The keys the box alerts and hands to the designer (ForwardKey).
std::span<const int> forwardedKeys();
bool forwarded(int key);

// The box's position at opening: the saved one where it is greater than 0, else the designed.
// (The face then fits it into the screen: a box beyond the right or bottom edge ends there.)
struct Position {
    int x = 0, y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};
Position openingPosition(Position designed, Position saved);

// The designer losing the keyboard takes it back unless the box shown has it.
bool designerTakesFocusBack(bool boxShown, bool boxActive);

}  // namespace designer::propertybox
