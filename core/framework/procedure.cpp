/*
 * Carries a window procedure from its request code to its response code. run() takes over the
 * request, opens files, record and window, loops over events and then gives everything back.
 * leave() is an exception that run() catches, so it can end the procedure from any depth, while
 * other exceptions pass on to the caller after the cleanup. Whichever way out is taken, release()
 * does the cleanup and publishes the response last.
 */
#include "core/framework/procedure.h"

#include "core/framework/window_position.h"
#include "core/start_settings.h"
#include "platform/numeric/decimal.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"

namespace core {

using namespace rt::literals;

Procedure::Procedure(std::string name, std::vector<RecordFile> files)
    : name_(std::move(name)), files_(std::move(files)) {}

Procedure::~Procedure() = default;

void Procedure::run() {
    // Declared before the unwind guard, so it is destroyed after it: names stay bound until
    // release() has finished.
    rt::BindScope scope;
    ProcRequest = ProcOriginalRequest = RequestCode();
    ProcResponse = Response::Cancelled;
    forceRefresh = false;
    RequestCode() = 0;
    ResponseCode() = 0;
    // Unwinding (a cancelled thread, a failure) releases without the closing steps, from a
    // destructor: waits there (a frame closing after its children) return at once.
    struct Unwind {
        Procedure& p;
        bool done = false;
        ~Unwind() {
            if (!done) p.release();
        }
    } unwind{*this};
    try {
        procedureOpen();
        eventLoop();
    } catch (const Leave&) {
    }
    // From here procedureReturn() has its own guard; with done still false, an exception from
    // closing() would run release() twice.
    unwind.done = true;
    procedureReturn();
}

void Procedure::leave() { throw Leave{}; }

void Procedure::procedureOpen() {
    std::vector<rt::FileBase*> list;
    for (const RecordFile& f : files_) list.push_back(&f.file());
    fileUse_.emplace(list);
    for (const RecordFile& f : files_) bindRecordFields(f, bound_);

    // Leaving here, before window_ exists and windowOpen_ is set, makes release() skip all the
    // window steps.
    if (!openRecord()) leave();

    window_.emplace(kind_);
    buildWindow(*window_);
    window_->open();
    windowOpen_ = true;
    // The minimum must be read before a saved position is restored, or the size from the last
    // session would become the minimum.
    if (designedMinimum_) window_->setMinimumSize(window_->width(), window_->height());
    // Captured at the designed size, so that the Rescale() after the restore has the original
    // layout to work from.
    if (resizer_) scaler_.Capture(*window_, 2);
    if (keepsPosition_) RestoreWindowPosition(*window_, kIniFile, name_);
    if (resizer_) scaler_.Rescale(*window_);
    windowOpened();
    setup();
}

void Procedure::eventLoop() {
    while (auto ev = window_->accept()) {
        // An amount computed too large for its field stops the step, not the window.
        try {
            dispatch(*ev);
        } catch (const rt::DecimalError& e) {
            if (e.kind() != rt::DecimalError::Kind::Overflow) throw;
            rt::message("Значение не помещается в поле. Действие не выполнено."_cp, "Ошибка"_cp, rt::Icon::Stop);
        }
    }
}

void Procedure::dispatch(const rt::WindowEvent& ev) {
    common(ev);
    if (templateEvent(ev)) return;
    if (ev.event == rt::Ev::Accepted) {
        if (auto it = actions_.find(ev.control); it != actions_.end()) {
            const auto action = it->second;  // the action may replace itself
            action();
            return;
        }
    }
    onEvent(ev);
}

void Procedure::common(const rt::WindowEvent& ev) {
    rt::Window& w = *window_;
    switch (ev.event) {
    case rt::Ev::OpenWindow:
        toolbarSetup();
        onOpened();
        // Does nothing if an earlier step, such as setup(), has already refreshed the window.
        RefreshWindowFirst();
        if (const int n = firstControl()) w.select(n);
        break;
    case rt::Ev::GainFocus:
        forceRefresh = true;
        RefreshWindow();
        break;
    case rt::Ev::Sized:
        if (resizer_) scaler_.Rescale(w);
        forceRefresh = true;
        RefreshWindow();
        break;
    case rt::Ev::Rejected:
        rt::beep();
        if (ev.value != rt::DoesNotFit) w.display(ev.control);
        w.select(ev.control);
        break;
    case rt::Ev::CloseDown:
    case rt::Ev::CloseWindow:
        if (resizer_) scaler_.Release();
        break;
    default:
        break;
    }
}

void Procedure::procedureReturn() {
    // The guard runs release() after closing(), even when closing() throws; a leave() there cuts
    // short closing() but not the release.
    struct Release {
        Procedure& p;
        ~Release() { p.release(); }
    } rest{*this};
    try {
        closing();
    } catch (const Leave&) {
    }
}

// Runs from destructors during unwinding, hence noexcept: an exception escaping from here would
// end the program. The position is saved while the window still exists.
void Procedure::release() noexcept {
    fileUse_.reset();
    if (windowOpen_) {
        if (keepsPosition_) SaveWindowPosition(*window_, kIniFile, name_);
        if (resizer_) scaler_.Release();
        window_.reset();
        windowOpen_ = false;
    }
    ResponseCode() = ProcResponse == 0 ? Response::Cancelled : ProcResponse;
}

void Procedure::RefreshWindow() {
    // During an accept-all pass forceRefresh stays set, so the next real refresh still sees it.
    if (!window_ || window_->inAcceptAll()) return;
    refresh();
    forceRefresh = false;
    refreshed_ = true;
}

void Procedure::RefreshWindowFirst() {
    if (!refreshed_) RefreshWindow();
}

void Procedure::refresh() { window_->display(); }

int Procedure::firstControl() const {
    for (const rt::Control* c : window_->controls())
        if (c->acceptsInput() && c->enabled && !c->hidden) return c->number;
    return 0;
}

rt::Control& Procedure::button(int n, std::string_view text, std::function<void()> action) {
    onPress(n, std::move(action));
    return window_->button(n, text);
}

}  // namespace core
