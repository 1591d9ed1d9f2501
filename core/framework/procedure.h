#pragma once
// The base of every procedure that owns a window. A procedure states its particulars (its
// files, its window, its own events) and the base does the common steps:
//
//   class ClientList : public core::Procedure {
//   public:
//       ClientList() : Procedure("Browse:CLI", {&CLI}) { useResizer(); }
//   private:
//       void layout(rt::Window& w) override { w.setCaption("Клиенты"_cp); ... }
//       void onEvent(const rt::WindowEvent& ev) override { ... }
//   };
//   core::startProcedure<ClientList>();           // a menu entry: a thread of its own
//   core::callProcedure<ClientForm>(core::Request::Change);   // on this thread
//
// run() carries the procedure through:
// - entry: a bind scope of its own; ProcRequest and ProcOriginalRequest take RequestCode,
//   ProcResponse is 2; RequestCode and ResponseCode become 0;
// - opening: the files through the opening protocol (core::FileUse), each file's fields bound
//   under "<label>:<field>"; the priming (beforeOpen; false ends the procedure); the window
//   built (layout) and opened, its minimum size set to the designed one when asked, the
//   resizer captured, the position restored from the settings file (section: the name), the
//   resizer applied; then setup();
// - the event loop with the common cases: window opened (toolbarSetup, onOpened, the first
//   refresh, the focus to firstControl()); gain of focus and resize (force-refresh flag and
//   a refresh; a resize also rescales); input rejected (beep, the control redisplayed, or
//   for a number too large for its field left as typed, and focused); close-down and closing
//   release the resizer. Every event then goes to the
//   action of a pressed button (button()) or to onEvent;
// - return, on every way out (also leave() from anywhere and exceptions): onReturn, the files
//   given back, the window's position saved and the window closed, ResponseCode := ProcResponse
//   (2 when it is 0), the bind scope closed. Each step undoes only what was done.

#include "core/control_scaler.h"
#include "core/data/file_use.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/record_file.h"
#include "platform/eval/bind_scope.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// The stack a procedure started on a new thread asks for (advisory, rt::start).
inline constexpr std::size_t kProcedureStack = 25000;

class Procedure {
public:
    // name: the procedure's name and its window's section in the settings file.
    // files: the data files and aliases it uses, in its order.
    Procedure(std::string name, std::vector<RecordFile> files);
    virtual ~Procedure();
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    // The whole life of the procedure; leaves ResponseCode for the caller.
    void run();

    const std::string& name() const { return name_; }

protected:
    // --- particulars -----------------------------------------------------------------------
    // The window's controls, caption, designed size and flags (the window is not open yet).
    virtual void layout(rt::Window& w) = 0;
    // Priming before the window opens; false ends the procedure at once.
    virtual bool beforeOpen() { return true; }
    // After the window is open and placed: alerted keys, rights, bound locals.
    virtual void setup() {}
    // On the window-opened event, after the toolbar setup and before the first refresh.
    virtual void onOpened() {}
    // The shared toolbar for this window (forms and lists set it up).
    virtual void toolbarSetup() {}
    // Every event, after the common handling (not for buttons with an action).
    virtual void onEvent(const rt::WindowEvent&) {}
    // The work of RefreshWindow; the default redisplays every control.
    virtual void refresh();
    // First step of the return.
    virtual void onReturn() {}
    // The control focused when the window opens: the first that takes input.
    virtual int firstControl() const;

    // --- options, for the constructor --------------------------------------------------------
    void setWindowKind(rt::WindowKind kind) { kind_ = kind; }
    void useResizer(bool on = true) { resizer_ = on; }
    void keepDesignedMinimum(bool on = true) { designedMinimum_ = on; }
    // The window opens where the face puts it and its position is not kept.
    void keepNoPosition() { keepsPosition_ = false; }

    // --- the template layer (update forms, lists) ------------------------------------------------
    virtual void buildWindow(rt::Window& w) { layout(w); }
    virtual bool openRecord() { return beforeOpen(); }
    virtual void windowOpened() {}
    // True: the event was the template's alone.
    virtual bool templateEvent(const rt::WindowEvent&) { return false; }
    virtual void closing() { onReturn(); }

    // --- what a procedure uses ---------------------------------------------------------------
    rt::Window& window() { return *window_; }
    const rt::Window& window() const { return *window_; }
    const std::vector<RecordFile>& files() const { return files_; }
    ControlScaler& scaler() { return scaler_; }
    bool filesOpened() const { return fileUse_.has_value(); }
    bool windowIsOpen() const { return windowOpen_; }

    rt::Long ProcRequest = 0;
    rt::Long ProcOriginalRequest = 0;
    rt::Long ProcResponse = 0;
    bool forceRefresh = false;

    // Redisplays (skipped during an accept-all pass) and clears the force-refresh flag.
    void RefreshWindow();
    // RefreshWindow only while the window has never been refreshed.
    void RefreshWindowFirst();
    // The control that raised the current event.
    int FieldThunk() const { return window_->field(); }
    // Ends the procedure from anywhere (also from the opening): the return steps run.
    [[noreturn]] void leave();

    // A button whose press runs action.
    rt::Control& button(int n, std::string_view text, std::function<void()> action);
    void onPress(int n, std::function<void()> action) { actions_[n] = std::move(action); }

    // A local variable bound for the expression evaluator in the procedure's scope.
    template <class T>
    void bindLocal(std::string_view name, T& variable) {
        rt::bindVariable(name, rt::VarRef(&variable));
    }

private:
    struct Leave {};
    void procedureOpen();
    // The loop of the window: every event through dispatch; a step that computes an amount too
    // large for its field is told ("Значение не помещается в поле.") and the window goes on.
    void eventLoop();
    void dispatch(const rt::WindowEvent& ev);
    void procedureReturn();
    void release() noexcept;
    void common(const rt::WindowEvent& ev);

    std::string name_;
    std::vector<RecordFile> files_;
    rt::WindowKind kind_ = rt::WindowKind::Child;
    bool resizer_ = false;
    bool designedMinimum_ = false;
    bool keepsPosition_ = true;

    std::optional<FileUse> fileUse_;
    BoundFields bound_;
    std::optional<rt::Window> window_;
    bool windowOpen_ = false;
    bool refreshed_ = false;
    ControlScaler scaler_;
    std::map<int, std::function<void()>> actions_;
};

// Runs P on this thread with the request (the record, if any, already in its buffer) and
// gives the response it left.
template <class P, class... A>
rt::Long callProcedure(rt::Long request, A&&... args) {
    RequestCode() = request;
    {
        P p(std::forward<A>(args)...);
        p.run();
    }
    return ResponseCode();
}

// Starts P on a new program thread (a menu entry); it sees RequestCode 0. The thread's
// number, 0 when none could be started.
template <class P, class... A>
int startProcedure(A... args) {
    return rt::start([=] {
        P p(args...);
        p.run();
    }, kProcedureStack);
}

}  // namespace core
