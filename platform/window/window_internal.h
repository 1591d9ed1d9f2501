#pragma once
// Shared by the window model's files: the registry of open windows, answers of the face and
// the waits of program threads.

#include "platform/window/face.h"
#include "platform/window/window.h"

#include <string>

namespace rt {

// Private parts of Window that the model's other files use.
struct Window::Internal {
    static void queue(Window& w, const Event& e) { w.queue(e); }
    static int& blocked(Window& w) { return w.blocked_; }
    static void notify(Window& w, unsigned what) { w.notifyWindow(what); }
    static void setGeometry(Window& w, int x, int y, int width, int height, bool& moved, bool& sized) {
        moved = w.x_ != x || w.y_ != y;
        sized = w.w_ != width || w.h_ != height;
        w.x_ = x, w.y_ = y, w.w_ = width, w.h_ = height;
    }
    // True when the client area changed.
    static bool setClientSize(Window& w, int width, int height) {
        const bool changed = w.clientW_ != width || w.clientH_ != height;
        w.clientW_ = width, w.clientH_ = height;
        return changed;
    }
    static void setFocus(Window& w, int control) { w.focus_ = control; }
    static void setState(Window& w, bool maximized, bool minimized) {
        w.maximized_ = maximized;
        w.minimized_ = minimized;
    }
};

}  // namespace rt

namespace rt::detail {

int newWindowId();
void registerWindow(Window* w);
void unregisterWindow(Window* w);
void routeEvents();
void windowWait();

struct Reply {
    int value = 0;
    std::string text;
    FontChoice font;  // a font dialog's font; a colour dialog's colour in font.colour
};

// A fresh answer slot for the current thread.
ReplyTo newReply();
// Waits on the current thread until the answer to `to` has come; events for the thread's
// windows that arrive meanwhile are kept for them.
Reply waitReply(ReplyTo to);

// While alive, no window of the thread takes input.
class InputBlock {
public:
    explicit InputBlock(int thread);
    ~InputBlock();
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

private:
    std::vector<Window*> windows_;
};

// For test drivers: a counter that moves whenever a program thread does window work, and the
// number of program threads parked in a window wait.
unsigned long windowActivity();
int threadsParkedInWindows();
// Answer slots in use: answers awaited (boxes, popups and dialogs shown now) or given and not
// yet taken.
int pendingReplies();

}  // namespace rt::detail
