#pragma once
// The two faces of windows: the model (window.h) calls its face to make, change and remove
// native windows and controls; the face reports what the user does back through the
// functions of rt::face below. One face serves the whole program (setWindowFace).
//
// Face calls run on program threads; the report functions are called by the face from the
// main context (its event handlers) or from a program thread, and never wait: they change
// the model's state and queue events for the window's thread.

#include "platform/window/control.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/popup_menu.h"

#include <string>

namespace rt {

class Window;

// Where the answer of a message box, popup or dialog goes.
struct ReplyTo {
    int thread = 0;
    int token = 0;
};

class WindowFace {
public:
    virtual ~WindowFace() = default;

    // The native window with every control of w.controls().
    virtual void openWindow(Window& w) = 0;
    virtual void closeWindow(Window& w) = 0;
    virtual void windowChanged(Window& w, unsigned what) = 0;  // Changed:: bits

    virtual void controlAdded(Window& w, const Control& c) = 0;  // to an open window
    virtual void controlChanged(Window& w, const Control& c, unsigned what) = 0;
    virtual void controlRemoved(Window& w, int number) = 0;

    // The text the user has typed into an entry, text box, spin box or combo now.
    virtual std::string typedText(const Window& w, const Control& c) = 0;
    virtual void focus(Window& w, const Control& c) = 0;
    // Where the text cursor of an entry or text box stands and what is selected there now (the
    // selection it had when it lost the focus, for a control that no longer has it). The
    // default: the cursor of the last select, or else after the text.
    virtual TextSelection selection(const Window& w, const Control& c);
    // Brings the window forward as the active one, the keyboard in it.
    virtual void activate(Window& w) { (void)w; }
    virtual void beep() = 0;

    // Each answers once through face::reply (value, and the text for file dialogs).
    virtual void showMessage(const MessageRequest& m, ReplyTo to) = 0;
    virtual void showPopup(const PopupMenu& m, ReplyTo to) = 0;         // value: item or 0
    virtual void showFileDialog(const FileRequest& r, ReplyTo to) = 0;  // value 1 and the name, or 0
    virtual void showPrinterSetup(ReplyTo to) = 0;                      // value 1 or 0
    // Answer through face::replyFont and face::replyColour.
    virtual void showFontDialog(const FontRequest& r, ReplyTo to) = 0;
    virtual void showColourDialog(const ColourRequest& r, ReplyTo to) = 0;
    // The thread that waits for the answer to `to` was cancelled: take away what was shown
    // for it (the answer is no longer wanted; face::reply ignores it).
    virtual void withdraw(ReplyTo to) { (void)to; }
    // What the window's title bar shows (the frame's names a maximized child too).
    virtual std::string shownCaption(const Window& w);
    // Hands a web address (already checked by rt::openUrl) to the desktop's URL handler.
    virtual void openUrl(const std::string& address) { (void)address; }
};

// Not owned; null restores the built-in headless face.
void setWindowFace(WindowFace* face);
WindowFace& windowFace();

namespace face {

// A user action on a window: queued for the window's thread (Ev:: codes; value as for
// Window::accept: a check box's state 1/0, a radio group's chosen option number, a list's or
// drop list's row, a sheet's tab index, a thumb position, a key code). Selected (the control
// got the focus) makes the control the window's focused() at once; a face reports it only
// when the focus moves to another control than focused(), so the program's own select()
// raises no event.
void report(int windowId, int event, int control = 0, int value = 0);
// The answer of a message box, popup or dialog; ignored once the wait for it has ended.
void reply(ReplyTo to, int value, std::string text = {});
// The answer of a font or colour dialog: nullopt when it was cancelled.
void replyFont(ReplyTo to, std::optional<FontChoice> font);
void replyColour(ReplyTo to, std::optional<Colour> colour);

// The open window with this id, or null.
Window* find(int windowId);

// The user moved or sized the window (Moved / Sized follow when something changed), or
// maximized / minimized / restored it.
void geometry(int windowId, int x, int y, int width, int height);
void windowState(int windowId, bool maximized, bool minimized);
// The size of the window's client area (where its placed controls stand), reported after
// every resize of it; a change raises Sized (at most one Sized waits in the queue).
void clientSize(int windowId, int width, int height);
// Where the face laid out a control that stands in a row (such controls have no geometry of
// their own until then), in the window's units relative to the window: kept as the control's
// geometry, as if designed so, without a change; a control that has a geometry keeps it.
void laidOut(int windowId, int control, int x, int y, int width, int height);
// The number of whole rows a list box shows at its present size, reported after every resize
// of the list. A change sets the list's visibleRows() and raises Sized for the window (at
// most one Sized waits in its queue), so that a page-loaded list reads a new page.
void visibleRows(int windowId, int control, int rows);

// The user dragged the edge of a list box's column (of its format, 0-based) to this width in
// the format's units: kept as the column's width, without a change or an event.
void columnWidth(int windowId, int control, int column, int width);

// The mouse on a drawing surface (Ev::MouseDown, MouseMove, MouseUp, DoubleClick) at the
// content's point x, y; key: the button and the modifiers held (as WindowEvent::key).
void mouse(int windowId, int control, int event, int x, int y, int key);
// Where a surface's content stands: the point at its top left now (after the user scrolled
// it, or the program did); a change raises Scrolled.
void scrolled(int windowId, int control, int x, int y);

// Whether the control (0: the window) has key alerted.
bool alerted(int windowId, int control, int key);
// Enter or Esc pressed in the window, the focus on control (0: none), when the key is not
// alerted: Enter presses the focused button, or else the window's default button (a focused
// entry is accepted first), unless the focused control takes Enter itself (a text box); Esc
// asks to close the window as its close box does, except on the frame, where it is nothing. False: the key is not the window's (the face
// lets the control have it).
bool windowKey(int windowId, int control, int key);
// A navigation key on a list box (Up, Down, PgUp, PgDn, Home, End, Ctrl+Home, Ctrl+End):
// moves the selection within the loaded rows, or raises the list's scroll event at an edge.
void listKey(int windowId, int control, int key);

}  // namespace face

}  // namespace rt
