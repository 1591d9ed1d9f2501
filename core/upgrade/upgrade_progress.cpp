/*
 * Shows a window with the two versions, the path and a percentage bar, and separately keeps an
 * hourglass on a thread's top window for the length of a scope. The progress window exists exactly
 * while window_ is set: open() builds it, set() without it does nothing, and close() may be called
 * again.
 */
#include "core/upgrade/upgrade_progress.h"

#include <string>

#include "platform/text/charcase.h"
#include "platform/text/cp1251.h"
#include "platform/window/window.h"
#include "platform/window/face.h"

namespace core {

using namespace rt::literals;

UpgradeProgress::UpgradeProgress() = default;
UpgradeProgress::~UpgradeProgress() { close(); }

void UpgradeProgress::open(long fromVersion, long toVersion, std::string_view path) {
    // A second open() leaves the first window with its versions and path; call close() before
    // showing another file.
    if (window_) return;
    window_ = std::make_unique<rt::Window>(rt::WindowKind::Dialog, "Обновление файла базы данных"_cp);
    rt::Window& w = *window_;
    w.prompt(1, "Обновление файла базы данных с версии:"_cp);
    w.prompt(kFromVersion, std::to_string(fromVersion));
    w.prompt(3, "на версию:"_cp);
    w.prompt(kToVersion, std::to_string(toVersion));
    w.prompt(kPath, rt::lower(path));
    w.progress(kBar, 0, 100);
    w.setModal(false);
    w.open();
}

void UpgradeProgress::set(int percent) {
    if (window_) window_->setProgress(kBar, percent);
}

void UpgradeProgress::close() { window_.reset(); }

WaitCursor::WaitCursor() {
    if (rt::Window* top = rt::topWindow(rt::currentThread())) {
        windowId_ = top->id();
        // The earlier state is kept so that an inner WaitCursor does not take away the hourglass
        // of an outer one.
        before_ = top->hourglass();
        top->setHourglass(true);
    }
}

WaitCursor::~WaitCursor() {
    if (windowId_ == 0) return;
    // Looked up again by id, because the window may have closed while the work ran.
    if (rt::Window* w = rt::face::find(windowId_)) w->setHourglass(before_);
}

}  // namespace core
