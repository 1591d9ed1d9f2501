/*
 * Opens a group, runs the callback while new controls go into it, then returns to the container.
 */
#include "printing/reports/framed_group.h"

namespace printing::reports {

void framedGroup(rt::Window& w, int group, std::string_view caption, int container,
                 const std::function<void()>& controls) {
    w.group(group, caption);
    w.into(group);
    controls();
    w.into(container);
    w.newRow();
}

}  // namespace printing::reports
