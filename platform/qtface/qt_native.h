#pragma once
// What the Qt face keeps for each open window, and the adaptors that make and change the Qt
// widget or action of each kind of control (for the face's own files).

#include "platform/qtface/qt_face.h"
#include "platform/window/window.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>
#include <set>
#include <vector>

namespace rt {

class ListModel;
class ListView;

inline const char* const kControlProperty = "rtControl";
// The checked state the program gave a checkable toolbar button (a bool).
inline const char* const kCheckedProperty = "rtChecked";
// The size the program gave a control of a row (a QSize; unset: none).
inline const char* const kScaledSizeProperty = "rtScaledSize";

// The Qt side of one control.
struct QtItem {
    QPointer<QWidget> widget;  // in its container's rows or canvas; a tab: its page
    QPointer<QAction> action;  // menus, menu entries, toolbar buttons
    QPointer<QMenu> menu;
    ListView* view = nullptr;
    ListModel* model = nullptr;
    QScrollBar* thumb = nullptr;  // a page-loaded list's own scroll bar
    QButtonGroup* radios = nullptr;
    QPointer<QGridLayout> layout;  // containers (0: the window's rows)
    QPointer<QWidget> canvas;      // containers: where their placed controls stand
};

struct QtFace::Native : public QObject {
    int id = 0;
    WindowKind kind = WindowKind::Child;
    QPointer<QWidget> top;
    QMainWindow* main = nullptr;
    QMdiArea* mdi = nullptr;
    QMenuBar* menuBar = nullptr;
    QToolBar* toolBar = nullptr;
    QStatusBar* status = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* outer = nullptr;  // children and dialogs: their rows above, their status bar below
    QPointer<QWidget> rows;        // children and dialogs: the widget of the window's rows
    QTimer* timer = nullptr;
    std::map<int, QtItem> items;  // by control number; 0: the window itself
    std::vector<QLabel*> zones;
    std::set<int> dirty;
    bool syncing = false;
    bool closing = false;
    // The window active when this one opened (its id, 0: none), and its focused widget: they
    // come back when this one closes while active.
    int opener = 0;
    QPointer<QWidget> openerFocus;
    // The widget that had the keyboard when the window stopped taking input (a nested window,
    // a box): it gets it back when the window takes input again.
    QPointer<QWidget> heldFocus;
    // The widget the program's last select() focused, and when (QtFace's focus count).
    QPointer<QWidget> selectedFocus;
    unsigned long selectedAt = 0;

    void report(int event, int control = 0, int value = 0) { face::report(id, event, control, value); }
    QWidget* widget(int control) const {
        auto it = items.find(control);
        return it == items.end() ? nullptr : it->second.widget.data();
    }
    // The client area: the canvas of the window's placed controls, or its rows while it has none.
    void reportClient();

    bool eventFilter(QObject* o, QEvent* e) override;
    bool keyPressed(int control, QKeyEvent* k);
    void clickThrough(QWidget* hit);
    bool moveAmongOptions(int control, int code);
    // An entry's text is selected whenever it takes the focus; the click that gave it the focus
    // leaves it selected (a second click places the cursor).
    bool entryFocus(QObject* o, QEvent* e);
    // Gives the keyboard to the window: to focus if it is one of its controls that can take it,
    // else to the control the model has focused, else to its first control that takes Tab, else
    // to the window itself (so that its keys reach it).
    void takeKeyboard(const Window& w, QWidget* focus = nullptr);
    void windowClick(const QMouseEvent* m);
};

// How one kind of control is shown.
struct QtAdaptor {
    enum class Shows { Widget, Action, Page };
    Shows shows = Shows::Widget;
    // Makes the control's widget or action into its item (nothing when it has no Qt side).
    void (*make)(QtFace::Native& n, const Window& w, const Control& c, QtItem& item) = nullptr;
    // Shows what changed (Changed:: bits) beyond what is common to every widget.
    void (*apply)(QtFace::Native& n, const Control& c, QtItem& item, unsigned what) = nullptr;
    // What the user has typed (null: the model's text stands).
    QString (*typed)(const QtItem& item) = nullptr;
};

// The adaptor of a kind; every kind has one.
const QtAdaptor& qtAdaptor(ControlType type);
// Makes the control's item through its adaptor, in the fixed-pitch font when it asks for one.
void makeItem(QtFace::Native& n, const Window& w, const Control& c, QtItem& item);

// Marks a widget as a control's and sends its events through the window's filter.
void watch(QtFace::Native& n, QWidget* w, int control);

// Lays one container out by the window's row plan (container 0: the window's rows), at
// opening; relayOut empties its grid first.
void layOut(QtFace::Native& n, const Window& w, int container);
void relayOut(QtFace::Native& n, const Window& w, int container);
// Places a control at its own geometry in its container's canvas.
void placeControl(QtFace::Native& n, const Control& c);

}  // namespace rt
