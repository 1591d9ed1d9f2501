#include "designer/window/host_windows.h"

#include <algorithm>

#include "platform/thread/scheduler.h"
#include "platform/window/face.h"
#include "platform/window/window.h"

namespace designer {

using namespace rt;

std::string withoutChildCaption(std::string_view title) {
    const std::size_t cut = title.find(" - [");
    if (cut == std::string_view::npos || title.empty() || title.back() != ']') return std::string(title);
    return std::string(title.substr(0, cut));
}

void HostWindows::survey(int designerThread) {
    designerThread_ = designerThread;
    bool any = false;
    for (int t = 1; t <= kMaxThreads; ++t) {
        // the designer's own thread and those after it count only in a program with a frame
        if (t == designerThread && frameThread_ == 0) break;
        Window* w = topWindow(t);
        if (!w) continue;
        if (w->kind() == WindowKind::Frame) {
            frameThread_ = t;
            title_ = withoutChildCaption(shownCaption(*w));
            continue;
        }
        Found f{w->id(), t, 0, 0, w->maximized()};
        if (f.maximized) w->setMaximized(false);
        f.x = w->x(), f.y = w->y();
        if (f.x < 0 || f.y < 0) w->setPosition(std::max(f.x, Long(0)), std::max(f.y, Long(0)));
        const Long x = w->x(), y = w->y();
        if (!any) area_ = {x, y, x + w->width(), y + w->height()};
        area_ = {std::min({area_.left, x, Long(0)}), std::min({area_.top, y, Long(0)}),
                 std::max(area_.right, x + w->width()), std::max(area_.bottom, y + w->height())};
        any = true;
        found_.push_back(f);
    }
}

namespace {

// The blank window over the host's windows; it tells the designer's wait window that it is
// there, and closes when the designer or the program closes it.
void overlay(HostWindows::Area a, int designer) {
    Window w(WindowKind::Child, {});
    w.setPosition(int(a.left), int(a.top));
    w.setSize(int(a.right - a.left), int(a.bottom - a.top));
    w.open();
    while (auto e = w.accept()) {
        if (e->event == Ev::OpenWindow) post(Ev::CloseWindow, 0, designer);
        else if (e->event == Ev::CloseRequest) w.refuse();
    }
}

}  // namespace

void HostWindows::cover() {
    if (frameThread_ == 0 || found_.empty()) return;
    Window wait(WindowKind::Child, {});
    wait.prompt(1, "Wait...");
    wait.open();
    while (auto e = wait.accept()) {
        if (e->event == Ev::OpenWindow) {
            const Area a = area_;
            const int designer = designerThread_;
            overlayThread_ = start([a, designer] { overlay(a, designer); });
            if (overlayThread_ == 0) wait.close();  // no thread to be had: the designer goes on uncovered
        } else if (e->event == Ev::CloseRequest) {
            wait.refuse();
        }
    }
}

void HostWindows::restore() {
    if (overlayThread_ != 0) post(Ev::CloseWindow, 0, overlayThread_);
    overlayThread_ = 0;
    // a window closed meanwhile is gone from the registry: nothing else is moved in its place
    for (const Found& f : found_) {
        Window* w = face::find(f.window);
        if (!w) continue;
        if (w->x() != f.x || w->y() != f.y) w->putBack(int(f.x), int(f.y));
        if (f.maximized) w->setMaximized(true);
    }
    found_.clear();
    if (frameThread_ != 0)
        if (Window* frame = frameWindow()) frame->setCaption(title_);
    frameThread_ = 0;
}

}  // namespace designer
