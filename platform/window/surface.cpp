// Drawing surfaces of the window model: the display list, the scroll offset and the pointer
// shape a face shows, and the mouse reports of the face.

#include "platform/window/window.h"

#include "platform/window/window_internal.h"

#include <algorithm>

namespace rt {

// The size is set before an open window's face hears of the control, so the face sees it complete.
// Before opening, nothing is announced.
Control& Window::surface(int n, int width, int height) {
    Control& c = add(n, ControlType::Surface);
    c.width = width;
    c.height = height;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

// A number that is unknown or not a surface is ignored. Handing over the same drawing again still
// sends a notice, as the pointers are not compared.
void Window::setDrawing(int n, std::shared_ptr<const PageData> drawing) {
    if (Control* c = find(n); c && c->type == ControlType::Surface) {
        c->drawing = std::move(drawing);
        notify(*c, Changed::Drawing);
    }
}

void Window::setScroll(int n, int x, int y) {
    if (Control* c = find(n); c && c->type == ControlType::Surface) {
        // Negative offsets become 0; there is no upper limit here.
        c->scrollX = std::max(x, 0);
        c->scrollY = std::max(y, 0);
        notify(*c, Changed::Scroll);
    }
}

int Window::scrollX(int n) const {
    const Control* c = find(n);
    return c ? c->scrollX : 0;
}

int Window::scrollY(int n) const {
    const Control* c = find(n);
    return c ? c->scrollY : 0;
}

void Window::setPointer(int n, PointerShape shape) {
    // An unchanged shape sends no notice, so a program may set the pointer on each mouse move.
    if (Control* c = find(n); c && c->type == ControlType::Surface && c->pointer != shape) {
        c->pointer = shape;
        notify(*c, Changed::Cursor);
    }
}

namespace face {

// Reports are queued for the window's own thread instead of being handled in the caller.
void mouse(int windowId, int control, int event, int x, int y, int key) {
    Window* w = find(windowId);
    const Control* c = w ? w->find(control) : nullptr;
    if (!c || c->type != ControlType::Surface) return;
    if (event != Ev::MouseDown && event != Ev::MouseMove && event != Ev::MouseUp && event != Ev::DoubleClick) return;
    rt::post(Event{event, control, windowId, key, x, y}, w->thread());
}

void scrolled(int windowId, int control, int x, int y) {
    Window* w = find(windowId);
    Control* c = w ? w->find(control) : nullptr;
    // Repeated reports of one offset post a single event. The offset is stored before posting,
    // because the event carries none and the program reads it from the window.
    if (!c || c->type != ControlType::Surface || (c->scrollX == x && c->scrollY == y)) return;
    c->scrollX = x;
    c->scrollY = y;
    rt::post(Event{Ev::Scrolled, control, windowId, 0}, w->thread());
}

}  // namespace face

}  // namespace rt
