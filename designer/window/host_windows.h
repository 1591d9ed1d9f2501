#pragma once
// The host program's windows while the designer runs. The survey finds the program's frame
// (its title remembered without the name of a maximized child) and the top window of every
// other thread: each is shown normal, moved into the frame's area where it stood above or
// left of it, and covered by a blank overlay window on a thread of its own. Restoring puts
// every window that is still open back at its place, maximizes again what was maximized and
// gives the frame its title back.

#include <string>
#include <string_view>
#include <vector>

#include "platform/numeric/types.h"

namespace designer {

// The frame's title without " - [...]" at its end (the caption of a maximized child).
std::string withoutChildCaption(std::string_view title);

class HostWindows {
public:
    struct Found {
        int window = 0;  // the window's id
        int thread = 0;
        rt::Long x = 0, y = 0;  // its place shown normal
        bool maximized = false;
    };
    struct Area {
        rt::Long left = 0, top = 0, right = 0, bottom = 0;
    };

    // Looks at the windows of the program's threads from the designer's own thread.
    void survey(int designerThread);
    // Opens the overlay over the area (a wait window stands on the designer's thread until
    // the overlay is there); nothing without a frame or without windows to cover.
    void cover();
    // Every recorded window back, the overlay closed, the frame's title given back.
    void restore();

    int frameThread() const { return frameThread_; }
    const std::string& frameTitle() const { return title_; }
    const std::vector<Found>& windows() const { return found_; }
    const Area& area() const { return area_; }
    int overlayThread() const { return overlayThread_; }

private:
    int designerThread_ = 0;
    int frameThread_ = 0;
    std::string title_;
    std::vector<Found> found_;
    Area area_;
    int overlayThread_ = 0;
};

}  // namespace designer
