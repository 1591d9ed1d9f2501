#pragma once
// Windows of program procedures.
//
// A procedure owns its Window (RAII: the window closes when the object dies), gives it its
// controls, opens it and runs its own loop:
//
//     rt::Window w(rt::WindowKind::Child, "Клиенты"_cp);
//     w.prompt(1, "&Название:"_cp);
//     w.entry(2, rt::bind(name), "@s40");
//     w.button(3, "OK"_cp).isDefault = true;
//     w.open();
//     while (auto ev = w.accept()) {
//         switch (ev->event) {
//         case rt::Ev::Accepted: if (ev->control == 3) w.acceptAll(); break;
//         case rt::Ev::Completed: save(); w.close(); break;
//         }
//     }
//
// accept() waits (other program threads run meanwhile) and gives the window's next event, or
// nullopt once the window has closed. Events come from the face (what the user does) and
// from rt::post to the window's thread (a posted event with no window goes to the thread's
// top window).
//
// Rules of this model:
// - A window belongs to the thread that opened it; only that thread uses it.
// - Kinds: the frame (one per program; children open inside it), children of the frame, and
//   dialogs (modal by default: input to other windows waits until it closes).
// - Default actions run when the procedure comes back to accept(): a close request or a
//   close-down closes the window unless refuse() was called.
// - Nested call: opening a window while the thread already has open windows makes those
//   take no input (they stay shown) until it closes; message boxes, popups and dialogs do
//   the same while they wait. Windows of other threads go on working.
// - Closing the frame sends close-down to every other window, waits for them to close (at
//   most two seconds) and then cancels their threads.
// - An entry shows its variable through its picture (display()); when accepted, the typed
//   text is read through the picture: refused text raises Rejected and keeps the variable
//   (a number the variable cannot hold too, with value DoesNotFit, the typed text kept),
//   good text is stored and shown again formatted.
// - The accept-all pass (acceptAll()) takes every input control in order of creation as if
//   the user had accepted it, each as an Accepted event; it stops at the first Rejected (the
//   control gets the focus) or when the procedure calls select(); when all passed, Completed
//   follows.
// - NewSelection and Edited of a control are queued at most once until delivered; so are GainFocus,
//   Sized, Moved and Timer of the window.
// - A thread cancelled while it waits for a message box, popup or dialog takes it away
//   (WindowFace::withdraw); an answer that comes later is dropped.
// - Layout is logical: each control starts a new row of its container, except a control
//   right after a prompt (same row, beside it), a button right after a button (one button
//   row), and a control after sameRow(); a control after newRow() starts one. Containers
//   are groups, sheets' tabs and radio groups; into(container) makes the next controls its
//   children (into(0): the window).
// - Placed controls: while setPlacing(true) holds, new controls (not menus, toolbar buttons or
//   tabs) are placed: they take no row and stand at their x, y, width, height in their
//   container, in the window's units; the rows of the other controls go on as without them.
// - The client area (clientWidth(), clientHeight()) is the room the window's placed controls
//   have, as the face reports it after every resize of it (0 until it does; the headless face
//   takes the window's own width and height). A change reported by the face raises Sized.
// - Menus and the toolbar belong to the frame.
// - A drawing surface (surface()) shows a display list, a page file's items (fonts, texts,
//   lines, boxes filled or not, images) in the window's units with the list's width and height
//   as its content's extent; a font's size is in points of 96 units to the inch. Content larger
//   than the control scrolls; the face reports the scroll offset (scrollX(), scrollY(), and
//   Scrolled when it moved). The mouse on it comes as MouseDown, MouseMove (while a button is
//   held, or always with hover), MouseUp and DoubleClick at points of the content; moves that
//   wait in the queue one after another come as the last of them.

#include "platform/thread/scheduler.h"
#include "platform/window/control.h"
#include "platform/window/events.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class WindowKind { Frame, Child, Dialog };

struct WindowEvent {
    int event = 0;
    int control = 0;
    int key = 0;    // AlertKey: the key code (Key::); the mouse on a surface: button and modifiers
    int thumb = 0;  // ScrollDrag: 0..100
    int value = 0;  // what the face reported (row, state, option, tab)
    int x = 0, y = 0;  // the mouse on a surface: the point in its content
};

class Window {
public:
    explicit Window(WindowKind kind, std::string_view caption = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- the window -----------------------------------------------------------------------
    int id() const { return id_; }
    WindowKind kind() const { return kind_; }
    int thread() const { return thread_; }
    bool isOpen() const { return open_; }

    void open();
    // Closes at the next accept(): it gives CloseWindow, then ends the loop.
    void close();
    std::optional<WindowEvent> accept();
    // Refuses the close request or the close-down just delivered (the frame's own closing still
    // cancels a thread whose windows stay open longer than it waits).
    void refuse() { refused_ = true; }

    // The control of the last event (0 for window events) and that event.
    int field() const { return last_.control; }
    int event() const { return last_.event; }
    int keyCode() const { return last_.key; }

    void setCaption(std::string_view caption);
    const std::string& caption() const { return caption_; }
    void setIcon(std::string_view file) { icon_ = std::string(file); }
    const std::string& icon() const { return icon_; }
    void setBackground(std::string_view imageFile, bool tiled = true);
    const std::string& background() const { return background_; }
    bool backgroundTiled() const { return tiled_; }
    void setModal(bool modal) { modal_ = modal; }
    bool modal() const { return modal_; }

    void setPosition(int x, int y);
    // Puts the window back at a place it had, partly outside the work area too (the face
    // does not fit it in as it fits setPosition's).
    void putBack(int x, int y);
    void setSize(int width, int height);
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Where the window's placed controls stand (0 until the face reports it).
    int clientWidth() const { return clientW_; }
    int clientHeight() const { return clientH_; }
    void setMinimumSize(int width, int height);
    int minimumWidth() const { return minW_; }
    int minimumHeight() const { return minH_; }
    void setResizable(bool on) { resizable_ = on; }
    bool resizable() const { return resizable_; }
    void setMaximized(bool on);
    void setMinimized(bool on);
    bool maximized() const { return maximized_; }
    bool minimized() const { return minimized_; }

    // Timer events every hundredths (0: none).
    void setTimer(int hundredths);
    int timer() const { return timer_; }
    void setHourglass(bool on);
    bool hourglass() const { return hourglass_; }
    // False while a nested window or a wait of this thread takes the input.
    bool takesInput() const { return blocked_ == 0; }
    // Makes the window the active one, the keyboard in it (the face brings it forward).
    void activate();

    // Status bar zones (the frame's): widths, then texts by zone (1-based).
    void setStatusZones(std::vector<int> widths);
    const std::vector<int>& statusZones() const { return zones_; }
    void setStatusText(int zone, std::string_view text);
    std::string statusText(int zone) const;

    // --- controls -------------------------------------------------------------------------
    Control& prompt(int n, std::string_view text);
    Control& entry(int n, Binding b, std::string_view picture = {});
    Control& readOnlyEntry(int n, Binding b, std::string_view picture = {});
    Control& textBox(int n, Binding b, int lines = 3);
    Control& button(int n, std::string_view text, std::string_view icon = {});
    Control& check(int n, std::string_view text, Binding b, std::string_view trueValue = "1",
                   std::string_view falseValue = "0");
    // Options are added with radio() while the group is the container (into(group)).
    Control& radioGroup(int n, std::string_view text, Binding b);
    Control& radio(int n, std::string_view text, std::string_view value);
    // Drop list and combo: the variable takes the text of the first column of the chosen row.
    Control& dropList(int n, Binding b, std::shared_ptr<RowSource> rows, std::string_view format = {});
    Control& combo(int n, Binding b, std::shared_ptr<RowSource> rows, std::string_view format = {});
    Control& spin(int n, Binding b, Decimal low, Decimal high, Decimal step = 1,
                  std::string_view picture = {});
    // A list box: format as in list_format.h (an unreadable format gives one plain column).
    Control& list(int n, std::string_view format, std::shared_ptr<RowSource> rows, int visibleRows = 10);
    Control& sheet(int n);
    Control& tab(int n, std::string_view text);  // into the current sheet container
    Control& group(int n, std::string_view text);
    Control& image(int n, std::string_view file);
    Control& progress(int n, int low = 0, int high = 100);
    // A drawing surface of this size (0: the face's own), showing nothing yet.
    Control& surface(int n, int width = 0, int height = 0);
    // Frame menus: parent 0 is the menu bar.
    Control& menu(int n, int parent, std::string_view text);
    Control& menuItem(int n, int parent, std::string_view text, std::string_view helpLine = {});
    // A check entry: its state is the variable's (true value "1"); choosing it flips both.
    Control& menuCheck(int n, int parent, std::string_view text, Binding b,
                       std::string_view helpLine = {});
    void menuSeparator(int parent);
    Control& toolButton(int n, std::string_view icon, std::string_view tooltip);
    void toolSeparator();

    void into(int container);
    void sameRow() { sameRow_ = true; }
    void newRow() { newRow_ = true; }
    void setPlacing(bool on) { placing_ = on; }
    bool placing() const { return placing_; }

    void remove(int n);
    Control* find(int n);
    const Control* find(int n) const;
    Control& at(int n);  // throws std::out_of_range for an unknown number
    // In order of creation.
    const std::vector<int>& order() const { return order_; }
    std::vector<const Control*> controls() const;

    // The button that Enter presses: the first default button that is enabled and shown (0: none).
    int defaultButton() const;

    // --- properties -----------------------------------------------------------------------
    void setText(int n, std::string_view text);
    std::string text(int n) const;
    void setTooltip(int n, std::string_view tip);
    void setEnabled(int n, bool on);
    bool enabled(int n) const;
    void setHidden(int n, bool on);
    bool hidden(int n) const;
    void setChecked(int n, bool on);
    bool checked(int n) const;
    void setSelected(int n, int row);  // list / drop row, sheet tab, radio option
    int selected(int n) const;
    // The rows a list shows: set by the program, and by the face after every resize of the
    // list (then Sized follows, so that a page-loaded list reads a page of the new size).
    void setVisibleRows(int n, int rows);
    int visibleRows(int n) const;
    void setThumb(int n, int position);  // 0..100
    int thumb(int n) const;
    void setColours(int n, long fg, long bg);
    void setGeometry(int n, int x, int y, int width, int height);
    void setIcon(int n, std::string_view file);
    void setProgress(int n, int value);
    // A spin box's bounds: the face steps it within them (the variable's own check stays).
    void setRange(int n, Decimal low, Decimal high);
    void setRows(int n, std::shared_ptr<RowSource> rows);  // shows the new rows
    // A surface's display list (width and height: the content's extent), painted again.
    void setDrawing(int n, std::shared_ptr<const PageData> drawing);
    // Scrolls a surface so that the content's point x, y stands at its top left (as far as the
    // content allows: the face reports where it stands).
    void setScroll(int n, int x, int y);
    int scrollX(int n) const;
    int scrollY(int n) const;
    void setPointer(int n, PointerShape shape);
    void alert(int n, int key);  // n 0: the whole window
    // Alerted on control n or on the window. A key (not a click) alerted on the window only
    // comes as the window's (control 0) whichever control reports it.
    bool alerted(int n, int key) const;

    // --- variables and focus --------------------------------------------------------------
    // DISPLAY: variables to controls (0: all).
    void display(int n = 0);
    // UPDATE: controls to variables (0: all); text that the picture refuses leaves its variable.
    void update(int n = 0);
    // SELECT: focus to the control (ends an accept-all pass; raises no Selected event).
    void select(int n);
    // The same with an entry's text cursor before its character at position (1-based).
    void select(int n, int position);
    // An entry's or text box's cursor and selection as the face has them now.
    TextSelection selection(int n) const;
    // The control with the focus: the last select(), or the one the user moved to (Selected).
    int focused() const { return focus_; }

    void acceptAll();
    bool inAcceptAll() const { return acceptAll_; }

    // Queues an event for this window (NewSelection at most once until delivered).
    void post(int event, int control = 0, int value = 0);

    // --- used by the model and the faces ----------------------------------------------------
    struct Internal;
    void* faceData = nullptr;  // owned by the face

private:
    friend struct Internal;

    Control& add(int n, ControlType type);
    void notify(Control& c, unsigned what);
    void notifyWindow(unsigned what);
    void show(Control& c);  // variable -> control
    bool store(Control& c, bool forAccept);  // control -> variable; false: refused
    bool doesNotFit_ = false;                 // the last refusal of store: a number too large
    std::optional<WindowEvent> process(const Event& e);
    std::optional<WindowEvent> nextPassStep();
    void runDefault();
    void finishClose();
    void queue(const Event& e);

    int id_;
    WindowKind kind_;
    int thread_ = 0;
    bool open_ = false;
    bool closing_ = false;  // CloseWindow queued or delivered
    bool closed_ = false;   // the loop has ended
    std::string caption_, icon_, background_;
    bool tiled_ = true;
    bool modal_ = false;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0, minW_ = 0, minH_ = 0;
    int clientW_ = 0, clientH_ = 0;
    bool resizable_ = true, maximized_ = false, minimized_ = false;
    int timer_ = 0;
    bool hourglass_ = false;
    int blocked_ = 0;
    std::vector<int> zones_;
    std::map<int, std::string> statusTexts_;

    std::map<int, Control> controls_;
    std::vector<int> order_;
    std::map<int, std::vector<int>> alerts_;
    bool alertedOn(int n, int key) const;
    int container_ = 0;
    bool sameRow_ = false;
    bool newRow_ = false;
    bool placing_ = false;
    int nextSeparator_ = -1;
    struct Cursor {
        int row = -1;
        ControlType lastType = ControlType::Separator;
        bool any = false;
    };
    std::map<int, Cursor> cursors_;

    std::deque<Event> events_;
    WindowEvent last_;
    bool refused_ = false;
    bool acceptAll_ = false;
    std::size_t passIndex_ = 0;
    int focus_ = 0;
    std::vector<Window*> blockedByMe_;
};

// Beeps (through the face).
void beep();

// Every open window, in the order they opened.
std::vector<Window*> openWindows();
// The thread's most recently opened window that is still open, or null.
Window* topWindow(int thread);
// The open frame, or null.
Window* frameWindow();
// The window the face last told gained the keyboard (GainFocus) and has not lost it since
// (LoseFocus), 0 when none is known.
int activeWindowId();
// The top window of each program thread but `except` that has one, frame and children, in
// order of threads: the windows a procedure may look at and move while it runs (the threads
// that own them wait meanwhile).
std::vector<Window*> threadWindows(int except = 0);
// What the frame's title bar shows (asked of the face): its caption and, while a child
// window is maximized in it, " - [" with that child's caption and "]".
std::string shownCaption(const Window& frame);

}  // namespace rt
