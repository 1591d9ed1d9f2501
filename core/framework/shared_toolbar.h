#pragma once
// The record buttons of the main window's toolbar, shared by the lists and forms that run in
// its child windows.
//
// The main window owns the tool buttons; the active list or form states here which of them
// it serves (enabled, tooltip) and the main window shows that state: it sets a display
// handler, called on the thread that changed the state, and applies the buttons (or posts
// itself an event to do so on its own thread). A press of a record button is forwarded to
// the thread of the active child window as the accepted event of the button's number
// (forwardToolbarPress); the window there receives Accepted with control 2000..2012, which is
// no control of its own: a procedure's own controls keep numbers below 2000.

#include <functional>
#include <string>
#include <string_view>

namespace core {

namespace Tool {
inline constexpr int Insert = 2000;  // list: insert; form: save, then add another record
inline constexpr int Change = 2001;
inline constexpr int Delete = 2002;
inline constexpr int Select = 2003;
inline constexpr int Ditto = 2011;   // form: previous value of the focused field
inline constexpr int Help = 2012;    // as the F1 key
inline constexpr int First = 2000;
inline constexpr int Last = 2012;
}  // namespace Tool

// The record buttons in toolbar order.
inline constexpr int kRecordButtons[] = {Tool::Insert, Tool::Change, Tool::Delete,
                                         Tool::Select, Tool::Ditto,  Tool::Help};

// Numbers the main window forwards (both ends included).
constexpr bool isForwardedToolButton(int n) { return n >= Tool::First && n <= Tool::Last; }

struct ToolButtonState {
    bool enabled = false;
    std::string tooltip;  // cp1251; empty: the button's own
};

class SharedToolbar {
public:
    // Every record button disabled, tooltips as designed, no owner.
    void reset();

    // n: a record button; others are ignored (false).
    ToolButtonState& button(int n);
    const ToolButtonState& button(int n) const;
    bool enabled(int n) const { return button(n).enabled; }
    const std::string& tooltip(int n) const { return button(n).tooltip; }
    void setEnabled(int n, bool on) { button(n).enabled = on; }
    void setTooltip(int n, std::string_view tip) { button(n).tooltip = std::string(tip); }
    // Disables 2000..2012.
    void disableAll();

    // The program thread of the list or form that set the buttons up last (0: none).
    int owner() const { return owner_; }
    void setOwner(int thread) { owner_ = thread; }

    // Tells the display handler (the buttons are redisplayed).
    void display() const;

private:
    ToolButtonState buttons_[6];
    ToolButtonState none_;
    int owner_ = 0;
};

// The one toolbar of the program, shared by all threads.
SharedToolbar& sharedToolbar();

// Called by SharedToolbar::display; null: nothing is shown (tests read the state).
void setToolbarDisplay(std::function<void(const SharedToolbar&)> display);

// Posts the press of record button n to the given thread's top window as Ev::Accepted with
// control n. False (nothing posted) for a number outside 2000..2012, for thread 0 or the
// calling thread itself, or when no such thread runs.
bool forwardToolbarPress(int n, int thread);

}  // namespace core
