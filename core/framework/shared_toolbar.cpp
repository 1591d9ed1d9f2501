/*
 * Keeps the state of the record buttons in an array ordered like kRecordButtons and passes it to a
 * replaceable display handler. Changing a button does not redraw anything by itself: display() has
 * to be called afterwards. Presses travel the other way, as events posted to another thread.
 */
#include "core/framework/shared_toolbar.h"

#include "platform/thread/scheduler.h"
#include "platform/window/events.h"

namespace core {

namespace {

// Button numbers have gaps, so the slot is searched for: 2011 gives 4, while 2005 gives -1.
int indexOf(int n) {
    for (int i = 0; i < 6; ++i)
        if (kRecordButtons[i] == n) return i;
    return -1;
}

std::function<void(const SharedToolbar&)>& displayHandler() {
    static std::function<void(const SharedToolbar&)> handler;
    return handler;
}

}  // namespace

void SharedToolbar::reset() {
    for (ToolButtonState& b : buttons_) b = {};
    owner_ = 0;
}

ToolButtonState& SharedToolbar::button(int n) {
    const int i = indexOf(n);
    if (i < 0) {
        none_ = {};
        return none_;
    }
    return buttons_[i];
}

const ToolButtonState& SharedToolbar::button(int n) const {
    const int i = indexOf(n);
    return i < 0 ? none_ : buttons_[i];
}

// Unlike reset(), this keeps the tooltips and the owner.
void SharedToolbar::disableAll() {
    for (ToolButtonState& b : buttons_) b.enabled = false;
}

void SharedToolbar::display() const {
    if (displayHandler()) displayHandler()(*this);
}

SharedToolbar& sharedToolbar() {
    static SharedToolbar toolbar;
    return toolbar;
}

void setToolbarDisplay(std::function<void(const SharedToolbar&)> display) {
    displayHandler() = std::move(display);
}

bool forwardToolbarPress(int n, int thread) {
    // This is a range check, so numbers in the gaps, such as 2005, are posted too.
    if (!isForwardedToolButton(n) || thread == 0 || thread == rt::currentThread()) return false;
    return rt::post(rt::Ev::Accepted, n, thread);
}

}  // namespace core
