#pragma once
// A framed group of a report's parameter window that holds its controls.

#include "platform/window/window.h"

#include <functional>
#include <string_view>

namespace printing::reports {

// The group `group` captioned `caption` with the controls `controls` adds inside its frame;
// the controls after it go into `container` again, on a row of their own.
void framedGroup(rt::Window& w, int group, std::string_view caption, int container,
                 const std::function<void()>& controls);

}  // namespace printing::reports
