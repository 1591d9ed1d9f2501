/*
 * Keeps a window's controls, copies values between them and the program variables bound to them,
 * and turns queued events into what accept() hands to the program's loop. The functions in
 * namespace face take in user actions, change what must be current at once and post an event to
 * the window's thread; accept() has those events routed, processes one and returns it. The default
 * action of an event runs at the start of the following accept(), so a window whose loop stops
 * calling accept() doesn't close by itself. Property changes reach the screen through notify() and
 * notifyWindow(), which stay silent until the window is open.
 */
#include "platform/window/window.h"

#include "platform/text/clip.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window_internal.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace rt {

namespace {

// Face events carry their window's id in Event::a; posted program events carry 0. Queued in
// the window, the distinction is kept in Event::b's partner: a > 0 marks a user action.
constexpr int kFromUser = 1;

// Decides whether a bound variable holds the value a check, radio option or list row stands for.
// Text is compared after clip() on both sides. Numbers are compared as Decimal, and a value that
// doesn't parse as a number matches no numeric variable.
bool sameValue(const Binding& b, std::string_view value) {
    if (b.isText()) return clip(b.text()) == clip(value);
    const auto v = Decimal::parse(value);
    return v && b.number() == *v;
}

// Control types that take no place in the rows and columns add() assigns. They neither move the
// row cursor nor count as neighbours when a column number is worked out.
bool layoutFree(ControlType t) {
    switch (t) {
    case ControlType::Menu:
    case ControlType::MenuItem:
    case ControlType::ToolButton:
    case ControlType::Separator:
    case ControlType::Tab:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The range is half open: Ev::OpenWindow belongs to it, Ev::User and everything above don't.
bool isWindowEvent(int event) {
    return event >= Ev::OpenWindow && event < Ev::User;
}

// Types that into() takes as the current container. Menu is among them, yet add() gives menu parts
// parent 0 whatever the container is; menu() and menuItem() set their parent themselves.
bool Control::isContainer() const {
    return type == ControlType::Group || type == ControlType::Sheet || type == ControlType::Tab ||
           type == ControlType::RadioGroup || type == ControlType::Menu;
}

// Tells which controls hold a value the user can change. process() stores only these (and
// checkable menu items), the accept-all pass visits only these, and Enter accepts only some of
// these before the default button. Buttons and lists still get Accepted events but have nothing to
// store.
bool Control::acceptsInput() const {
    switch (type) {
    case ControlType::Entry:
    case ControlType::Text:
        return !readOnly;
    case ControlType::Check:
    case ControlType::RadioGroup:
    case ControlType::DropList:
    case ControlType::Combo:
    case ControlType::Spin:
        return true;
    default:
        return false;
    }
}

// --- the window ------------------------------------------------------------------------------

Window::Window(WindowKind kind, std::string_view caption)
    : id_(detail::newWindowId()), kind_(kind), caption_(caption), modal_(kind == WindowKind::Dialog) {}

// A window destroyed while open is closed here without a CloseWindow event, since no loop is left
// to receive it. For a frame this includes the wait for the other threads in finishClose().
Window::~Window() {
    if (open_) finishClose();
}

// Opening twice does nothing. The window belongs to the thread that opens it, and accept() refuses
// other threads.
void Window::open() {
    if (open_) return;
    // Checked before any state changes, so a refused frame leaves the other windows unblocked.
    if (kind_ == WindowKind::Frame && frameWindow())
        throw std::logic_error("a frame window is open already");
    thread_ = currentThread();
    closing_ = closed_ = false;
    // The new window blocks every window its thread has open. blocked_ is a count because blocks
    // nest: with A open, B makes A 1; C then makes A 2 and B 1; closing C leaves A 1 and B 0, so
    // only B is enabled again. The loop runs before registerWindow(), or the window would block
    // itself.
    for (Window* w : openWindows()) {
        if (w->thread() != thread_) continue;
        if (w->blocked_++ == 0) w->notifyWindow(Changed::Enabled);
        blockedByMe_.push_back(w);
    }
    // The controls are filled while open_ is still false, so show() sends no notices and the face
    // gets them complete in openWindow().
    for (int n : order_) show(controls_.at(n));
    open_ = true;
    detail::registerWindow(this);
    windowFace().openWindow(*this);
    queue(Event{Ev::OpenWindow, 0, 0, 0});
}

// Only asks for the close: the program still receives CloseWindow, and the window goes away in the
// accept() after that. The event goes to the front, ahead of input already waiting, and closing_
// keeps a second call from queueing another.
void Window::close() {
    if (!open_ || closing_) return;
    closing_ = true;
    events_.push_front(Event{Ev::CloseWindow, 0, 0, 0});
}

// Does the real closing, from accept() or the destructor. The order matters: the face lets go of
// the window while it is still registered and open, then it is unregistered, and only then are the
// windows below released, so that topWindow() at the end can't find this one.
void Window::finishClose() {
    if (!open_) return;
    if (kind_ == WindowKind::Frame) {
        // Every other thread's windows get close-down; their threads end after them.
        std::set<int> threads;
        // The default action of CloseDown closes those windows in their own accept() loops.
        // Threads are kept in a set, since one may own several windows but is to be ended once.
        for (Window* w : openWindows()) {
            if (w == this || w->thread() == thread_) continue;
            threads.insert(w->thread());
            rt::post(Event{Ev::CloseDown, 0, w->id(), 0}, w->thread());
        }
        if (!threads.empty()) {
            // Waits until no window of the collected threads is open or the limit runs out. The
            // result isn't used: the threads are cancelled in both cases, so a window that refuses
            // CloseDown can't keep the program alive.
            waitUntil(
                [&threads] {
                    for (Window* w : openWindows())
                        if (threads.count(w->thread())) return false;
                    return true;
                },
                200);
            for (int t : threads) rt::cancel(t);
        }
    }
    windowFace().closeWindow(*this);
    open_ = false;
    closed_ = true;
    acceptAll_ = false;
    detail::unregisterWindow(this);
    for (Window* w : blockedByMe_) {
        if (!face::find(w->id())) continue;
        // Only the last block lifted enables the window; one still blocked by another window just
        // counts down.
        if (--w->blocked_ == 0) w->notifyWindow(Changed::Enabled);
    }
    blockedByMe_.clear();
    // The thread's window that takes the input again hears of it.
    if (Window* top = topWindow(thread_); top && top->takesInput())
        top->queue(Event{Ev::GainFocus, 0, 0, 0});
}

// Adds an event to the window's own queue and merges those that would pile up. For the kinds below
// the waiting event stays and the new one is dropped. If the user moves through rows 3, 4 and 5
// before the program looks, one NewSelection waits, and selected() already gives 5 because
// face::report() stored it.
void Window::queue(const Event& e) {
    // At most one NewSelection, Edited and Scrolled per control, and one GainFocus, Sized, Moved
    // and Timer wait in the queue.
    if (e.event == Ev::NewSelection || e.event == Ev::Edited || e.event == Ev::GainFocus || e.event == Ev::Timer ||
        e.event == Ev::Sized || e.event == Ev::Moved || e.event == Ev::Scrolled) {
        for (const Event& q : events_)
            if (q.event == e.event && q.control == e.control) return;
    }
    // A mouse move right after a move still waiting stands for both.
    if (e.event == Ev::MouseMove && !events_.empty() && events_.back().event == Ev::MouseMove &&
        events_.back().control == e.control) {
        // Only the last event in the queue may be replaced. Merging with an earlier move would
        // carry the pointer past a button press or release in between.
        events_.back() = e;
        return;
    }
    events_.push_back(e);
}

// The third field stays 0, which marks the event as the program's own: process() then doesn't
// change the control from the value, as it would for a user's action.
void Window::post(int event, int control, int value) {
    queue(Event{event, control, 0, value});
}

// Carries out what the event handed out last does by default, once the program has had its turn
// with it. If refused_ was set meanwhile, a close request or close-down has no effect. CloseWindow
// can't be refused.
void Window::runDefault() {
    switch (last_.event) {
    case Ev::CloseRequest:
        if (!refused_) close();
        break;
    case Ev::CloseDown:
        if (!refused_) close();
        break;
    case Ev::CloseWindow:
        closed_ = true;
        break;
    default:
        break;
    }
    // Both are cleared so that the action runs once and a refusal counts for one event only.
    last_ = {};
    refused_ = false;
}

// The heart of a window's loop: finishes the previous event, then waits for the next. Empty means
// the window is closed (or was never opened), which ends the caller's loop.
std::optional<WindowEvent> Window::accept() {
    if (!open_) return std::nullopt;
    if (currentThread() != thread_) throw std::logic_error("a window is used by another thread");
    runDefault();
    // Set by runDefault() for the CloseWindow returned last time, so the program could still read
    // its controls while handling that event.
    if (closed_) {
        finishClose();
        return std::nullopt;
    }
    for (;;) {
        // Run on each turn, also after a wait: it is what brings events posted to the thread into
        // the windows' queues.
        detail::routeEvents();
        std::optional<WindowEvent> ev;
        // While an accept-all pass runs, its steps go first and queued events wait until it
        // completes, fails or is stopped by select().
        if (acceptAll_) {
            ev = nextPassStep();
        } else {
            while (!ev && !events_.empty()) {
                const Event e = events_.front();
                events_.pop_front();
                ev = process(e);
            }
        }
        if (ev) {
            last_ = *ev;
            return ev;
        }
        detail::windowWait();
    }
}

// Turns a queued event into the one the program sees and applies its effect on the control first,
// so that the program finds the control and its variable already up to date.
std::optional<WindowEvent> Window::process(const Event& e) {
    WindowEvent ev{e.event, e.control, 0, 0, e.b};
    const bool user = e.a == kFromUser;
    Control* c = find(e.control);
    switch (e.event) {
    case Ev::Accepted:
        if (!c) break;
        // A user's action carries the new state in the value, and it must be in the control before
        // store() below copies it to the variable. An Accepted event posted by the program skips
        // this and stores what the control holds.
        if (user) {
            switch (c->type) {
            case ControlType::Check:
                c->checked = e.b != 0;
                notify(*c, Changed::Value);
                break;
            case ControlType::RadioGroup:
            case ControlType::DropList:
                c->selected = e.b;
                notify(*c, Changed::Value);
                break;
            // A menu item flips its own mark and ignores the value, unlike a check, which takes
            // its state from it.
            case ControlType::MenuItem:
                if (c->checkable) {
                    c->checked = !c->checked;
                    notify(*c, Changed::Value);
                }
                break;
            default:
                break;
            }
        }
        // Buttons and plain menu items pass through as Accepted. A value that can't be stored
        // turns the event into Rejected, with DoesNotFit as its value when the number was readable
        // but the variable can't hold it.
        if (c->acceptsInput() || (c->type == ControlType::MenuItem && c->checkable)) {
            if (c->type == ControlType::MenuItem) {
                c->binding.assign(c->checked ? "1" : "0");
            } else if (!store(*c, true)) {
                ev.event = Ev::Rejected;
                if (doesNotFit_) ev.value = DoesNotFit;
            }
        }
        break;
    case Ev::TabChanging:
        if (c && user) {
            c->selected = e.b;
            notify(*c, Changed::Value);
            // The program sees TabChanging first, with the new tab already selected, and
            // NewSelection after whatever was queued in between.
            queue(Event{Ev::NewSelection, e.control, 0, 0});
        }
        break;
    case Ev::ScrollDrag:
        ev.thumb = e.b;
        break;
    case Ev::AlertKey:
        ev.key = e.b;
        // A key alerted on the window reaches the loop as the window's, whatever has the focus
        // (a click stays the clicked control's).
        if (ev.control != 0 && !Key::isMouse(ev.key) && !alertedOn(ev.control, ev.key) && alertedOn(0, ev.key))
            ev.control = 0;
        break;
    case Ev::MouseDown:
    case Ev::MouseMove:
    case Ev::MouseUp:
    case Ev::DoubleClick:
        ev.key = e.b, ev.x = e.c, ev.y = e.d;
        break;
    // The focus moves for the program's own event only when the event is reached.
    case Ev::Selected:
        if (!user) focus_ = e.control;  // a user's focus counted when it was reported
        break;
    case Ev::CloseWindow:
        closing_ = true;
        break;
    default:
        break;
    }
    return ev;
}

// One step of the accept-all pass: stores the next input control and returns its Accepted event,
// so the program's checks run for each control as if the user had left it.
std::optional<WindowEvent> Window::nextPassStep() {
    while (passIndex_ < order_.size()) {
        // The index moves on before the control is handled, so the next call goes on after it.
        // Controls removed during the pass shift order_, so one may then be passed over.
        Control* c = find(order_[passIndex_++]);
        if (!c || !c->acceptsInput()) continue;
        // The first value refused ends the pass and moves the focus there; Completed is then not
        // sent. With three entries and a bad second one, the program gets Accepted, then Rejected.
        if (!store(*c, true)) {
            acceptAll_ = false;
            select(c->number);
            return WindowEvent{Ev::Rejected, c->number, 0, 0, doesNotFit_ ? DoesNotFit : 0};
        }
        return WindowEvent{Ev::Accepted, c->number};
    }
    acceptAll_ = false;
    return WindowEvent{Ev::Completed, 0};
}

// Only starts the pass; the steps come out of the following accept() calls, ending with Completed
// if nothing is refused. Calling it again starts over at the first control.
void Window::acceptAll() {
    acceptAll_ = true;
    passIndex_ = 0;
}

// Changes made before open() are only recorded; the face gets the whole window when it opens.
void Window::notify(Control& c, unsigned what) {
    if (open_) windowFace().controlChanged(*this, c, what);
}

void Window::notifyWindow(unsigned what) {
    if (open_) windowFace().windowChanged(*this, what);
}

// --- variables -------------------------------------------------------------------------------

void Window::show(Control& c) {
    // Copies the bound variable into the control, the reverse of store(). A control without a
    // variable keeps what it has, so text set with setText() survives display().
    const Binding& b = c.binding;
    if (!b.bound()) return;
    switch (c.type) {
    case ControlType::Entry:
    case ControlType::Spin:
    case ControlType::Combo: {
        std::string t;
        if (c.picture)
            t = b.isText() ? c.picture->format(b.text()) : c.picture->format(b.number());
        else
            t = b.text();
        // The field takes the formatted text, not the raw value, and replaces anything typed but
        // not yet stored.
        c.text = clip(t);
        notify(c, Changed::Text);
        break;
    }
    case ControlType::Text:
        c.text = clip(b.text());
        notify(c, Changed::Text);
        break;
    case ControlType::Check:
        c.checked = sameValue(b, c.trueValue);
        notify(c, Changed::Value);
        break;
    case ControlType::MenuItem:
        c.checked = sameValue(b, "1");
        notify(c, Changed::Value);
        break;
    case ControlType::RadioGroup:
        c.selected = 0;
        // A group's selection is the number of the matching option, not its position. The first
        // match wins, and 0 means that no option stands for the variable's value.
        for (int n : order_) {
            const Control& r = controls_.at(n);
            if (r.type == ControlType::Radio && r.parent == c.number && sameValue(b, r.value)) {
                c.selected = n;
                break;
            }
        }
        notify(c, Changed::Value);
        break;
    case ControlType::DropList:
        c.selected = 0;
        // Rows count from 1, and the row's cell 0 is the value compared here and written back by
        // store(). The first match wins; without one nothing is selected.
        for (std::size_t row = 1; row <= c.rowCount(); ++row)
            if (sameValue(b, c.rows->cell(row, 0).text)) {
                c.selected = static_cast<int>(row);
                break;
            }
        notify(c, Changed::Value);
        break;
    case ControlType::Progress:
        c.progress = static_cast<int>(b.number().toInt64());
        notify(c, Changed::Value);
        break;
    default:
        break;
    }
}

// Copies the control into its variable. False means that the input couldn't be read or doesn't
// fit; the variable and the typed text then stay as they were.
bool Window::store(Control& c, bool forAccept) {
    const Binding& b = c.binding;
    doesNotFit_ = false;
    // Sets doesNotFit_ as a side effect. It is called only after a successful parse, so unreadable
    // input leaves the flag false and the two causes can be told apart.
    const auto fits = [&](const Decimal& v) { return !(doesNotFit_ = !b.fits(v)); };
    switch (c.type) {
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Spin:
    case ControlType::Combo: {
        if (c.readOnly) return true;
        // While the window is open the face has the latest typing; c.text may still hold what was
        // shown last.
        const std::string typed = open_ ? windowFace().typedText(*this, c) : c.text;
        if (!b.bound()) {
            c.text = typed;
            return true;
        }
        const Picture::Kind kind = c.picture ? c.picture->kind() : Picture::Kind::None;
        if (kind == Picture::Kind::String || kind == Picture::Kind::None) {
            if (b.isText()) {
                std::string t = typed;
                // Text longer than a string picture is cut, not refused: 12 characters typed with
                // a width of 10 store the first 10.
                if (kind == Picture::Kind::String && t.size() > static_cast<std::size_t>(c.picture->width()))
                    t.resize(static_cast<std::size_t>(c.picture->width()));
                b.setText(t);
            } else {
                // A number without a numeric picture: an entry left blank counts as zero and isn't
                // refused.
                const std::string_view t = clip(typed);
                auto v = t.find_first_not_of(' ') == std::string_view::npos
                             ? std::optional<Decimal>(Decimal{})
                             : Decimal::parse(t);
                if (!v || !fits(*v)) return false;
                b.setNumber(*v);
            }
        } else {
            // The picture reads the typing as a number. A text variable then gets that number's
            // plain form, not the formatted text.
            auto v = c.picture->parse(typed);
            if (!v || !fits(*v)) return false;
            if (b.isText())
                b.setText(v->toString());
            else
                b.setNumber(*v);
        }
        // Shows the stored value again, so the entry takes the picture's formatting.
        show(c);
        if (forAccept) notify(c, Changed::Text);
        return true;
    }
    case ControlType::Check:
        b.assign(c.checked ? c.trueValue : c.falseValue);
        return true;
    case ControlType::RadioGroup:
        // With nothing selected, or the option removed, the variable keeps its value. The drop
        // list below does the same for a row outside its source.
        if (const Control* r = find(c.selected)) b.assign(r->value);
        return true;
    case ControlType::DropList:
        if (c.selected >= 1 && static_cast<std::size_t>(c.selected) <= c.rowCount())
            b.assign(c.rows->cell(static_cast<std::size_t>(c.selected), 0).text);
        return true;
    default:
        return true;
    }
}

// Refreshes one control from its variable, or all of them for 0. The recursion ends because add()
// refuses 0 as a control number.
void Window::display(int n) {
    if (n != 0) {
        if (Control* c = find(n)) {
            show(*c);
            // show() does nothing for a list, whose rows come from its source, so the face is told
            // to read them again.
            if (c->type == ControlType::List) notify(*c, Changed::Rows | Changed::Value | Changed::Thumb);
            // A drop list shows the rows its source holds now (filled after opening, say).
            if (c->type == ControlType::DropList || c->type == ControlType::Combo) notify(*c, Changed::Rows | Changed::Value);
        }
        return;
    }
    for (int k : order_) display(k);
}

// Stores without events: a refused value is passed over silently and its variable stays as it was.
// Code that must know of bad input uses acceptAll().
void Window::update(int n) {
    if (n != 0) {
        if (Control* c = find(n)) store(*c, false);
        return;
    }
    for (int k : order_) update(k);
}

void Window::select(int n) { select(n, 0); }

TextSelection Window::selection(int n) const {
    const Control* c = find(n);
    if (!c) return {};
    // Positions count from 1, and a cursor of 0 means after the last character: a text of 5
    // characters gives {6, 6}, an empty selection.
    if (!open_) {
        const int at = c->cursor > 0 ? c->cursor : static_cast<int>(c->text.size()) + 1;
        return {at, at};
    }
    return windowFace().selection(*this, *c);
}

TextSelection WindowFace::selection(const Window&, const Control& c) {
    const int at = c.cursor > 0 ? c.cursor : static_cast<int>(c.text.size()) + 1;
    return {at, at};
}

// Besides moving the focus this stops a running accept-all pass, so a program that finds a value
// wrong can send the user back to it and no Completed follows.
void Window::select(int n, int position) {
    Control* c = find(n);
    if (!c) return;
    c->cursor = position;
    acceptAll_ = false;
    focus_ = n;
    if (open_) windowFace().focus(*this, *c);
}

// --- controls --------------------------------------------------------------------------------

Control& Window::add(int n, ControlType type) {
    // Every control gets its number here. 0 stands for the window itself in events and alerts and
    // for all controls in display() and update(), so it can't be used.
    if (n == 0 || controls_.count(n)) throw std::invalid_argument("control number in use or 0");
    Control& c = controls_[n];
    c.number = n;
    c.type = type;
    c.parent = (type == ControlType::Menu || type == ControlType::MenuItem ||
                type == ControlType::ToolButton || type == ControlType::Separator)
                   ? 0
                   : container_;
    // A control given its own place stays out of the rows, and its placed flag makes laidOut()
    // leave its coordinates alone.
    if (!layoutFree(type) && placing_) {
        c.placed = true;
    } else if (!layoutFree(type)) {
        Cursor& cur = cursors_[c.parent];
        // Decides between joining the current row and starting a new one. A control joins after a
        // prompt, a button joins after a button, and sameRow_ forces it; newRow_ overrides them
        // all. So prompt, entry, prompt, entry gives two rows with columns 0 and 1 in each.
        const bool join = cur.any && !newRow_ && (sameRow_ || (cur.lastType == ControlType::Prompt && type != ControlType::Prompt) ||
                                      (cur.lastType == ControlType::Button && type == ControlType::Button));
        if (join) {
            int col = 0;
            // The new column is one past the highest in this row of the same container. The
            // control itself is already in controls_ and must be skipped.
            for (const auto& [k, o] : controls_)
                if (k != n && o.parent == c.parent && o.row == cur.row && !layoutFree(o.type))
                    col = std::max(col, o.column + 1);
            c.column = col;
        } else {
            ++cur.row;
            c.column = 0;
        }
        // sameRow_ and newRow_ hold for one control and are reset here. Each container has its own
        // cursor, so filling a group doesn't disturb the rows around it.
        c.row = cur.row;
        cur.lastType = type;
        cur.any = true;
        sameRow_ = false;
        newRow_ = false;
    }
    order_.push_back(n);
    return c;
}

Control& Window::prompt(int n, std::string_view text) {
    Control& c = add(n, ControlType::Prompt);
    c.text = text;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::entry(int n, Binding b, std::string_view picture) {
    Control& c = add(n, ControlType::Entry);
    c.binding = std::move(b);
    c.pictureText = picture;
    c.picture = Picture::compile(picture);
    if (open_) {
        // The text is filled before controlAdded() so that the face gets the entry complete.
        // show() notifies as well, so a face may hear of a change to a control it hasn't been
        // given yet.
        show(c);
        windowFace().controlAdded(*this, c);
    }
    return c;
}

Control& Window::readOnlyEntry(int n, Binding b, std::string_view picture) {
    Control& c = entry(n, std::move(b), picture);
    c.readOnly = true;
    return c;
}

Control& Window::textBox(int n, Binding b, int lines) {
    Control& c = add(n, ControlType::Text);
    c.binding = std::move(b);
    c.lines = lines;
    if (open_) {
        show(c);
        windowFace().controlAdded(*this, c);
    }
    return c;
}

Control& Window::button(int n, std::string_view text, std::string_view icon) {
    Control& c = add(n, ControlType::Button);
    c.text = text;
    c.icon = icon;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::check(int n, std::string_view text, Binding b, std::string_view trueValue,
                       std::string_view falseValue) {
    Control& c = add(n, ControlType::Check);
    c.text = text;
    c.binding = std::move(b);
    c.trueValue = trueValue;
    c.falseValue = falseValue;
    if (open_) {
        show(c);
        windowFace().controlAdded(*this, c);
    }
    return c;
}

Control& Window::radioGroup(int n, std::string_view text, Binding b) {
    Control& c = add(n, ControlType::RadioGroup);
    c.text = text;
    c.binding = std::move(b);
    // Nothing is selected here, since the group has no options yet; radio() refreshes the group as
    // each one arrives.
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::radio(int n, std::string_view text, std::string_view value) {
    const Control* g = find(container_);
    // Checked before add(), so a misplaced option leaves no half-made control behind.
    if (!g || g->type != ControlType::RadioGroup)
        throw std::logic_error("radio option outside a radio group");
    Control& c = add(n, ControlType::Radio);
    c.text = text;
    c.value = value;
    if (open_) {
        windowFace().controlAdded(*this, c);
        // The new option may be the one that stands for the variable's present value, so the
        // group's selection is worked out again.
        display(container_);
    }
    return c;
}

Control& Window::dropList(int n, Binding b, std::shared_ptr<RowSource> rows, std::string_view format) {
    Control& c = add(n, ControlType::DropList);
    c.binding = std::move(b);
    c.rows = std::move(rows);
    // A format that can't be parsed gives the default format, not an error.
    c.format = ListFormat::parse(format).value_or(ListFormat{});
    if (open_) {
        show(c);
        windowFace().controlAdded(*this, c);
    }
    return c;
}

Control& Window::combo(int n, Binding b, std::shared_ptr<RowSource> rows, std::string_view format) {
    Control& c = dropList(n, std::move(b), std::move(rows), format);
    c.type = ControlType::Combo;
    return c;
}

Control& Window::spin(int n, Binding b, Decimal low, Decimal high, Decimal step, std::string_view picture) {
    Control& c = entry(n, std::move(b), picture);
    c.type = ControlType::Spin;
    c.low = low;
    c.high = high;
    c.step = step;
    return c;
}

Control& Window::list(int n, std::string_view format, std::shared_ptr<RowSource> rows, int visible) {
    Control& c = add(n, ControlType::List);
    auto f = ListFormat::parse(format);
    // An unusable format falls back to one default column, so a list made here has at least one.
    if (!f || f->columns.empty()) {
        f = ListFormat{};
        f->columns.push_back(ListColumn{});
    }
    c.format = std::move(*f);
    c.rows = std::move(rows);
    c.visibleRows = visible;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::sheet(int n) {
    Control& c = add(n, ControlType::Sheet);
    // Tabs count from 1, so a new sheet starts on its first one, before any tab exists.
    c.selected = 1;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::tab(int n, std::string_view text) {
    const Control* s = find(container_);
    if (!s || s->type != ControlType::Sheet) throw std::logic_error("tab outside a sheet");
    Control& c = add(n, ControlType::Tab);
    c.text = text;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::group(int n, std::string_view text) {
    Control& c = add(n, ControlType::Group);
    c.text = text;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::image(int n, std::string_view file) {
    Control& c = add(n, ControlType::Image);
    c.icon = file;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::progress(int n, int low, int high) {
    Control& c = add(n, ControlType::Progress);
    c.low = low;
    c.high = high;
    c.progress = low;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::menu(int n, int parent, std::string_view text) {
    Control& c = add(n, ControlType::Menu);
    // Set after add(), which gave parent 0. The parent isn't checked, unlike the container in
    // into().
    c.parent = parent;
    c.text = text;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::menuItem(int n, int parent, std::string_view text, std::string_view helpLine) {
    Control& c = add(n, ControlType::MenuItem);
    c.parent = parent;
    c.text = text;
    c.helpLine = helpLine;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

Control& Window::menuCheck(int n, int parent, std::string_view text, Binding b, std::string_view helpLine) {
    Control& c = add(n, ControlType::MenuItem);
    c.parent = parent;
    c.text = text;
    c.helpLine = helpLine;
    c.checkable = true;
    // The variable is written as "1" or "0" by process() and compared with "1" by show().
    c.binding = std::move(b);
    if (open_) {
        show(c);
        windowFace().controlAdded(*this, c);
    }
    return c;
}

void Window::menuSeparator(int parent) {
    // Separators take their numbers from a counter running downward, so the caller needs none.
    // add() still throws if it meets a number in use.
    Control& c = add(nextSeparator_--, ControlType::Separator);
    c.parent = parent;
    if (open_) windowFace().controlAdded(*this, c);
}

Control& Window::toolButton(int n, std::string_view icon, std::string_view tooltip) {
    Control& c = add(n, ControlType::ToolButton);
    c.icon = icon;
    c.tooltip = tooltip;
    if (open_) windowFace().controlAdded(*this, c);
    return c;
}

void Window::toolSeparator() {
    Control& c = add(nextSeparator_--, ControlType::Separator);
    c.parent = -1;  // the toolbar
    if (open_) windowFace().controlAdded(*this, c);
}

// Controls added from here on belong to this container, until the next call; 0 goes back to the
// window itself.
void Window::into(int container) {
    if (container != 0) {
        const Control* c = find(container);
        if (!c || !c->isContainer()) throw std::invalid_argument("not a container control");
    }
    container_ = container;
}

void Window::remove(int n) {
    auto it = controls_.find(n);
    if (it == controls_.end()) return;
    // Children are collected first because removing them changes the map being walked. They go
    // before their container, so the face is never told of a removed parent with these children
    // still present.
    std::vector<int> children;
    for (const auto& [k, c] : controls_)
        if (c.parent == n && c.type != ControlType::Separator) children.push_back(k);
    for (int k : children) remove(k);
    if (open_) windowFace().controlRemoved(*this, n);
    // The iterator was taken before the children were erased, so controls_ must stay a container
    // whose iterators survive the erasing of other elements, as those of std::map do.
    controls_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), n), order_.end());
    // A control added later under the same number must not inherit these keys.
    alerts_.erase(n);
    if (container_ == n) container_ = 0;
}

Control* Window::find(int n) {
    auto it = controls_.find(n);
    return it == controls_.end() ? nullptr : &it->second;
}

const Control* Window::find(int n) const {
    auto it = controls_.find(n);
    return it == controls_.end() ? nullptr : &it->second;
}

Control& Window::at(int n) {
    Control* c = find(n);
    if (!c) throw std::out_of_range("no control " + std::to_string(n));
    return *c;
}

// The first usable default button in order of creation, or 0. A disabled or hidden one is passed
// over, so Enter may reach a later button marked as default.
int Window::defaultButton() const {
    for (int n : order_) {
        const Control& c = controls_.at(n);
        if (c.type == ControlType::Button && c.isDefault && c.enabled && !c.hidden) return n;
    }
    return 0;
}

std::vector<const Control*> Window::controls() const {
    std::vector<const Control*> out;
    for (int n : order_) out.push_back(&controls_.at(n));
    return out;
}

// --- properties ------------------------------------------------------------------------------

void Window::setCaption(std::string_view caption) {
    caption_ = caption;
    notifyWindow(Changed::Caption);
}

// The face isn't notified here, unlike with the other window properties.
void Window::setBackground(std::string_view file, bool tiled) {
    background_ = file;
    tiled_ = tiled;
}

void Window::setPosition(int x, int y) {
    x_ = x;
    y_ = y;
    notifyWindow(Changed::Geometry);
}

// Differs from setPosition() only in the Unfitted flag handed to the face.
void Window::putBack(int x, int y) {
    x_ = x;
    y_ = y;
    notifyWindow(Changed::Geometry | Changed::Unfitted);
}

void Window::setSize(int width, int height) {
    w_ = width;
    h_ = height;
    notifyWindow(Changed::Geometry);
}

void Window::setMinimumSize(int width, int height) {
    minW_ = width;
    minH_ = height;
    notifyWindow(Changed::Geometry);
}

void Window::setMaximized(bool on) {
    maximized_ = on;
    // Maximized and minimized exclude each other; turning one off doesn't turn the other on.
    if (on) minimized_ = false;
    notifyWindow(Changed::State);
}

void Window::setMinimized(bool on) {
    minimized_ = on;
    if (on) maximized_ = false;
    notifyWindow(Changed::State);
}

void Window::setTimer(int hundredths) {
    timer_ = std::max(hundredths, 0);
    notifyWindow(Changed::Timer);
}

void Window::setHourglass(bool on) {
    hourglass_ = on;
    notifyWindow(Changed::Cursor);
}

void Window::setStatusZones(std::vector<int> widths) {
    zones_ = std::move(widths);
    notifyWindow(Changed::Status);
}

void Window::setStatusText(int zone, std::string_view text) {
    statusTexts_[zone] = text;
    notifyWindow(Changed::Status);
}

std::string Window::statusText(int zone) const {
    auto it = statusTexts_.find(zone);
    return it == statusTexts_.end() ? std::string() : it->second;
}

// Changes only what is shown, not the variable; the next display() of a bound control overwrites
// it.
void Window::setText(int n, std::string_view text) {
    if (Control* c = find(n)) {
        c->text = text;
        notify(*c, Changed::Text);
    }
}

std::string Window::text(int n) const {
    const Control* c = find(n);
    return c ? c->text : std::string();
}

void Window::setTooltip(int n, std::string_view tip) {
    if (Control* c = find(n)) {
        c->tooltip = tip;
        notify(*c, Changed::Tooltip);
    }
}

void Window::setEnabled(int n, bool on) {
    // The face hears only of real changes. The same holds for setHidden().
    if (Control* c = find(n); c && c->enabled != on) {
        c->enabled = on;
        notify(*c, Changed::Enabled);
    }
}

bool Window::enabled(int n) const {
    const Control* c = find(n);
    return c && c->enabled;
}

void Window::setHidden(int n, bool on) {
    if (Control* c = find(n); c && c->hidden != on) {
        c->hidden = on;
        notify(*c, Changed::Hidden);
    }
}

bool Window::hidden(int n) const {
    const Control* c = find(n);
    return c && c->hidden;
}

void Window::setChecked(int n, bool on) {
    if (Control* c = find(n)) {
        c->checked = on;
        notify(*c, Changed::Value);
    }
}

bool Window::checked(int n) const {
    const Control* c = find(n);
    return c && c->checked;
}

// Sets the selection as given, without a range check and without a NewSelection event; the bound
// variable changes only when the control is stored.
void Window::setSelected(int n, int row) {
    if (Control* c = find(n)) {
        c->selected = row;
        notify(*c, Changed::Value);
    }
}

int Window::selected(int n) const {
    const Control* c = find(n);
    return c ? c->selected : 0;
}

void Window::setVisibleRows(int n, int rows) {
    if (Control* c = find(n)) {
        c->visibleRows = rows;
        notify(*c, Changed::Geometry | Changed::Thumb);
    }
}

int Window::visibleRows(int n) const {
    const Control* c = find(n);
    return c ? c->visibleRows : 0;
}

void Window::setThumb(int n, int position) {
    if (Control* c = find(n)) {
        c->thumb = std::clamp(position, 0, 100);
        notify(*c, Changed::Thumb);
    }
}

int Window::thumb(int n) const {
    const Control* c = find(n);
    return c ? c->thumb : 0;
}

void Window::setColours(int n, long fg, long bg) {
    if (Control* c = find(n)) {
        c->fg = fg;
        c->bg = bg;
        notify(*c, Changed::Colour);
    }
}

void Window::setGeometry(int n, int x, int y, int width, int height) {
    if (Control* c = find(n)) {
        c->x = x, c->y = y, c->width = width, c->height = height;
        notify(*c, Changed::Geometry);
    }
}

void Window::setIcon(int n, std::string_view file) {
    if (Control* c = find(n)) {
        c->icon = file;
        notify(*c, Changed::Icon);
    }
}

void Window::setProgress(int n, int value) {
    if (Control* c = find(n)) {
        c->progress = value;
        notify(*c, Changed::Value);
    }
}

void Window::setRange(int n, Decimal low, Decimal high) {
    Control* c = find(n);
    // Setting the same range again does nothing, so a program can call this on every refresh
    // without making the face redraw.
    if (!c || (c->low == low && c->high == high)) return;
    c->low = low;
    c->high = high;
    notify(*c, Changed::Rows);
}

void Window::setRows(int n, std::shared_ptr<RowSource> rows) {
    if (Control* c = find(n)) {
        c->rows = std::move(rows);
        notify(*c, Changed::Rows | Changed::Value | Changed::Thumb);
    }
}

// Control 0 alerts the key for the whole window. Repeating a key has no effect.
void Window::alert(int n, int key) {
    auto& keys = alerts_[n];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

bool Window::alerted(int n, int key) const { return alertedOn(n, key) || alertedOn(0, key); }

bool Window::alertedOn(int n, int key) const {
    auto it = alerts_.find(n);
    return it != alerts_.end() && std::find(it->second.begin(), it->second.end(), key) != it->second.end();
}

// --- reports of the face -----------------------------------------------------------------------

namespace {

// Set when the face reports that a window gained the focus; shared by all program threads.
int activeId = 0;  // see activeWindowId()

}  // namespace

// A window may close without reporting the loss of focus, so the stored id counts only while that
// window can still be found.
int activeWindowId() { return activeId != 0 && face::find(activeId) ? activeId : 0; }

void Window::activate() {
    if (open_) windowFace().activate(*this);
}

namespace face {

// The face's way in for user actions. The window id goes along to mark the event as the user's and
// to route it. A report for a window already closed is dropped.
void report(int windowId, int event, int control, int value) {
    Window* w = find(windowId);
    if (!w) return;
    if (event == Ev::GainFocus) activeId = windowId;
    // Cleared only by the window that is active. If the new window's GainFocus arrives before the
    // old one's LoseFocus, the later report must not wipe it out.
    if (event == Ev::LoseFocus && activeId == windowId) activeId = 0;
    if (event == Ev::NewSelection) {
        // The row is current at once; the event itself waits at most once in the queue.
        if (Control* c = w->find(control)) c->selected = value;
    } else if (event == Ev::Selected) {
        Window::Internal::setFocus(*w, control);
    } else if (event == Ev::ScrollDrag) {
        if (Control* c = w->find(control)) c->thumb = std::clamp(value, 0, 100);
    }
    rt::post(Event{event, control, windowId, value}, w->thread());
}

// Takes over a place and size the face has already applied, so nothing is sent back to it. Moved
// and Sized are posted only for what changed.
void geometry(int windowId, int x, int y, int width, int height) {
    Window* w = find(windowId);
    if (!w) return;
    bool moved = false, sized = false;
    Window::Internal::setGeometry(*w, x, y, width, height, moved, sized);
    if (moved) rt::post(Event{Ev::Moved, 0, windowId, 0}, w->thread());
    if (sized) rt::post(Event{Ev::Sized, 0, windowId, 0}, w->thread());
}

void clientSize(int windowId, int width, int height) {
    Window* w = find(windowId);
    if (!w || width < 0 || height < 0) return;
    if (Window::Internal::setClientSize(*w, width, height))
        rt::post(Event{Ev::Sized, 0, windowId, 0}, w->thread());
}

void laidOut(int windowId, int control, int x, int y, int width, int height) {
    Window* w = find(windowId);
    Control* c = w ? w->find(control) : nullptr;
    // The layout fills in only controls without a place or size of their own. Once a nonzero size
    // is recorded, later reports leave it, and also what the program set with setGeometry().
    if (!c || c->placed || c->width != 0 || c->height != 0) return;
    c->x = x, c->y = y, c->width = width, c->height = height;
}

void windowState(int windowId, bool maximized, bool minimized) {
    if (Window* w = find(windowId)) Window::Internal::setState(*w, maximized, minimized);
}

void visibleRows(int windowId, int control, int rows) {
    Window* w = find(windowId);
    Control* c = w ? w->find(control) : nullptr;
    // The unchanged case must stop here: the notice below goes back to the face, which may report
    // its rows again.
    if (!c || rows < 0 || c->visibleRows == rows) return;
    c->visibleRows = rows;
    windowFace().controlChanged(*w, *c, Changed::Thumb);  // the scroll bar may come or go
    rt::post(Event{Ev::Sized, 0, windowId, 0}, w->thread());
}

void columnWidth(int windowId, int control, int column, int width) {
    Window* w = find(windowId);
    Control* c = w ? w->find(control) : nullptr;
    // Columns count from 0 here and a width must be at least 1. The new width is only recorded,
    // with no event for the program.
    if (!c || column < 0 || static_cast<std::size_t>(column) >= c->format.columns.size() || width < 1) return;
    c->format.columns[static_cast<std::size_t>(column)].width = width;
}

bool alerted(int windowId, int control, int key) {
    Window* w = find(windowId);
    return w && w->alerted(control, key);
}

// Gives Enter and Esc their usual meaning in a window. True means the key is used up; false leaves
// it to the caller.
bool windowKey(int windowId, int control, int key) {
    Window* w = find(windowId);
    if (!w || !w->takesInput()) return false;
    if (key == Key::Esc) {
        // The frame takes Esc as nothing: it ends the program only through its own exit.
        if (w->kind() != WindowKind::Frame) report(windowId, Ev::CloseRequest);
        return true;
    }
    if (key != Key::Enter) return false;
    const Control* c = w->find(control);
    // In a multi-line text Enter belongs to the control, so no default button is pressed.
    if (c && c->type == ControlType::Text) return false;
    if (c && c->type == ControlType::Button) {
        // A disabled button still uses up the key; otherwise Enter on it would press the default
        // button.
        if (c->enabled) report(windowId, Ev::Accepted, control);
        return true;
    }
    const int button = w->defaultButton();
    if (button == 0) return false;
    // The entry is accepted before the button, so that its typing is in the variable when the
    // program handles the button. Checks, groups and drop lists are left out because process()
    // would take their new state from the event's value, and none is given here.
    if (c && c->acceptsInput() && c->type != ControlType::Check && c->type != ControlType::RadioGroup &&
        c->type != ControlType::DropList)
        report(windowId, Ev::Accepted, control);
    report(windowId, Ev::Accepted, button);
    return true;
}

// Moves the selection of a list by keyboard. An immediate list leaves paging and the moves past
// its ends to the program, which gets scroll events and supplies the rows; other lists move within
// the rows they have.
void listKey(int windowId, int control, int key) {
    Window* w = find(windowId);
    Control* c = w ? w->find(control) : nullptr;
    if (!c || (c->type != ControlType::List && c->type != ControlType::DropList)) return;
    const int count = static_cast<int>(c->rowCount());
    // An empty list has no row to go to, and std::clamp below needs an upper bound of at least 1.
    if (count == 0) return;
    const int page = std::max(c->visibleRows, 1);
    // With nothing selected the move starts from row 1, so Down goes to row 2 and Home selects row
    // 1.
    int row = std::clamp(c->selected, 1, count);
    int scroll = 0;
    // Ctrl is ignored, so Ctrl+PgDn acts as PgDn. With 10 rows, 4 of them visible and row 8
    // selected, PgDn goes to min(10, 12) = 10.
    switch (key & ~Key::Ctrl) {
    case Key::Up:
        if (row > 1) --row; else scroll = Ev::ScrollUp;
        break;
    case Key::Down:
        if (row < count) ++row; else scroll = Ev::ScrollDown;
        break;
    case Key::PgUp:
        if (c->immediate) scroll = Ev::PageUp; else row = std::max(1, row - page);
        break;
    case Key::PgDn:
        if (c->immediate) scroll = Ev::PageDown; else row = std::min(count, row + page);
        break;
    case Key::Home:
        if (c->immediate) scroll = Ev::ScrollTop; else row = 1;
        break;
    case Key::End:
        if (c->immediate) scroll = Ev::ScrollBottom; else row = count;
        break;
    default:
        return;
    }
    if (scroll) {
        // The selection stays where it is; the program decides what the scroll changes. In a list
        // that isn't immediate, Up on the first row and Down on the last do nothing.
        if (c->immediate) rt::post(Event{scroll, control, windowId, 0}, w->thread());
        return;
    }
    // No event is sent when the row stays the same, for example for End on the last row. The face
    // is shown the new row before the program hears of it.
    if (row != c->selected) {
        c->selected = row;
        windowFace().controlChanged(*w, *c, Changed::Value);
        report(windowId, Ev::NewSelection, control, row);
    }
}

}  // namespace face

}  // namespace rt
