#pragma once
// The designer's side of the property box: starts and closes it by the Options menu's check,
// tells it the selection after every command, takes its redraw requests and forwarded keys,
// and closes it first when the designer closes.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "designer/propertybox/property_box.h"
#include "designer/propertybox/property_box_rules.h"
#include "platform/numeric/types.h"

namespace rt {
class Window;
struct WindowEvent;
}  // namespace rt

namespace designer::propertybox {

class PropertyBoxHost {
public:
    // shown: the designer's ShowPropertyBoxFlag (the menu check's variable).
    PropertyBoxHost(Designer& designer, rt::Window& window, const rt::Long& shown);
    // A box still open closes and no longer touches the report.
    ~PropertyBoxHost();
    PropertyBoxHost(const PropertyBoxHost&) = delete;
    PropertyBoxHost& operator=(const PropertyBoxHost&) = delete;

    // Started when shown and not running (at the designer's opening, after a refused close).
    void show();
    // Options / Property Box, its check flipped: started, or closed without keeping its place.
    void toggled();
    // After a command: the selection told (when it changed) and the box's cursor put back.
    void follow();
    // The designer closes: true when the box runs and has been asked to close first, so the
    // designer refuses this close and waits for the box's close request.
    bool closeDown();
    // The box's events and the designer's moves: a redraw asked, a key handed on, the keyboard
    // lost to another window than the box taken back.
    void event(const rt::WindowEvent& e, const std::function<void()>& redraw, const std::function<void(int)>& key);

    bool running() const;
    int thread() const { return thread_; }

private:
    void post(int event);

    Designer& designer_;
    rt::Window& window_;
    const rt::Long& shown_;
    std::shared_ptr<BoxLink> link_;
    std::vector<std::shared_ptr<BoxLink>> ending_;  // boxes closed that may not have ended yet
    int thread_ = 0;
    std::optional<Shown> told_;
};

}  // namespace designer::propertybox
