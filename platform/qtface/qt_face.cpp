/*
 * Shows the program's windows, controls and dialogs as Qt widgets and tells the model what the
 * user does with them. An open window has a Native record in windows_; its event filter recognises
 * control widgets by a number kept as a property and turns Qt events into reports, while the
 * model's changes come back as flags through windowChanged and controlChanged. Message boxes,
 * popups and choosers are shown without a nested loop and answer later through their ReplyTo. The
 * keyboard travels back along a chain of opener windows, so openWindow notes the opener before
 * showing anything and closeWindow passes its own opener on.
 */
#include "platform/report/print_sink.h"
#include "platform/qtface/qt_face.h"
#include "platform/qtface/qt_native.h"

#include "platform/qtface/images.h"
#include "platform/qtface/qt_keys.h"
#include "platform/qtface/qt_list_model.h"
#include "platform/qtface/qt_list_view.h"
#include "platform/qtface/qt_text.h"
#include "platform/qtface/themed_icons.h"
#include "platform/window/queue_rows.h"
#include "platform/window/placement.h"
#include "platform/window/window.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace rt {

namespace {

// A dialog whose Esc and close button ask the program instead of closing.
class DialogWindow : public QDialog {
public:
    DialogWindow(QWidget* parent, int id) : QDialog(parent), id_(id) {}
    void reject() override { face::report(id_, Ev::CloseRequest); }

private:
    int id_;
};

// Keyboard aliases for every widget of the program.
class AliasFilter : public QObject {
public:
    // The constructor installs this on the application, so it sees a key before the widget does.
    // The replacement is sent to the same target and the original is swallowed. Since the
    // replacement runs through this filter as well, an alias leading to another aliased key is
    // followed in turn, and the aliases must not form a circle.
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const int code = keyCodeOf(*k);
        if (code == 0) return false;
        const int alias = aliasedKey(code);
        if (alias == code) return false;
        auto replacement = qtKeyEvent(alias, e->type());
        // With no Qt event for the alias the original key goes on unchanged rather than being
        // lost.
        if (!replacement) return false;
        QCoreApplication::sendEvent(target, replacement.get());
        return true;
    }
};

// Red sits in the lowest byte, blue in the third: 0x0000FF gives red and 0xFF0000 gives blue.
QColor colourOf(long bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

QString filterOf(std::string_view f) {
    // "Отчеты|*.rpt|Все файлы|*.*" -> "Отчеты (*.rpt);;Все файлы (*.*)"
    const QStringList parts = toQString(f).split('|');
    QStringList out;
    // The parts are taken in pairs, description then mask. A last description without a mask is
    // dropped: "A|*.a|B" gives "A (*.a)", and an empty filter gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + parts[i + 1] + ")";
    return out.join(";;");
}

QMessageBox::Icon iconOf(Icon i) {
    switch (i) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

constexpr int kCascadeStep = 26;

// The width of a window whose title bar shows the caption whole, beside its buttons.
int captionWidth(const QWidget* top, const QString& caption) {
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);  // the widest of the title fonts
    // The wider of two measures counts, the window's own font or the bold title font, plus 120
    // pixels. A caption 200 wide in one and 230 in the other asks for 350.
    return std::max(top->fontMetrics().horizontalAdvance(caption), QFontMetrics(title).horizontalAdvance(caption)) + 120;
}

// Where a window stands, in the units of its own position: the frame's work area for a child,
// else the screen's room for windows (less a title bar for the frame's decoration).
QRect areaOf(const QWidget* top, const QMdiArea* mdi) {
    // A sub-window knows its own work area, which takes precedence over the one passed in; this is
    // why windowChanged can pass null.
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(top); sub && sub->mdiArea()) mdi = sub->mdiArea();
    if (mdi && (qobject_cast<const QMdiSubWindow*>(top) || !top->isWindow())) {
        const QSize room = mdi->viewport()->size();
        // The viewport may still be empty before the frame has been laid out; the size of the work
        // area itself stands in then.
        return QRect(QPoint(0, 0), room.isEmpty() ? mdi->size() : room);
    }
    const QScreen* screen = top && top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    QRect room = screen->availableGeometry();
    // The title bar's height is the gap between the frame's top and the contents' top, known once
    // the window is visible and taken as 0 before. setTop keeps the bottom edge, so a 30 pixel
    // title bar makes the room start 30 lower and be 30 less high.
    room.setTop(room.top() + (top && top->isVisible() ? top->geometry().top() - top->frameGeometry().top() : 0));
    return room;
}

void setBox(QWidget* top, const QRect& area, const Box& b) {
    top->resize(b.width, b.height);
    // The box counts from the area's corner, not the screen's: with an area starting at (0, 30), a
    // box at (10, 10) puts the window at (10, 40).
    top->move(area.topLeft() + QPoint(b.x, b.y));
}

// Where the window's rows put each control shown, told to the model once the window stands
// on screen: the geometry the window's resizer starts from. The other tabs of each sheet are
// laid out in turn for it, before anything is painted, and the sheet shows its tab again.
void reportLayout(QtFace::Native& n, const Window& w) {
    if (n.kind == WindowKind::Frame) return;
    const auto reportShown = [&n, &w] {
        // Qt posts layout work for later. Without sending it now, the positions read below would
        // be those from before the rows were arranged.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const Control* c : w.controls()) {
            // A placed control has its geometry from the model already, so there is nothing to
            // tell.
            if (c->placed) continue;
            auto it = n.items.find(c->number);
            QWidget* widget = it == n.items.end() ? nullptr : it->second.widget.data();
            // Controls on a tab not showing are invisible and are passed over here; they get their
            // turn when the loop below brings up their tab. Widgets outside this window, and the
            // window itself, are left out too.
            if (!widget || !widget->isVisible() || widget == n.top.data() || !n.top->isAncestorOf(widget)) continue;
            const QPoint at = widget->mapTo(n.top.data(), QPoint(0, 0));
            face::laidOut(w.id(), c->number, at.x(), at.y(), widget->width(), widget->height());
        }
    };
    reportShown();
    QWidget* focused = QApplication::focusWidget();
    for (const Control* c : w.controls()) {
        if (c->type != ControlType::Sheet) continue;
        auto* tabs = qobject_cast<QTabWidget*>(n.widget(c->number));
        if (!tabs || !tabs->isVisible()) continue;
        // Turning the tabs here is not the user's doing: with its signals blocked, the sheet
        // announces none of these changes.
        const QSignalBlocker block(tabs);
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == current) continue;
            tabs->setCurrentIndex(i);
            reportShown();
        }
        tabs->setCurrentIndex(current);
    }
    // Hiding a page takes the focus from a control on it, so the control that had the focus before
    // the tabs were turned gets it back.
    if (focused && focused != QApplication::focusWidget() && focused->isVisible()) focused->setFocus();
}

// The work area names a maximized child in the frame's title ("frame - [child]"); a child
// whose caption is the frame's own goes unnamed there, so that the title reads it once.
void titleOnce() {
    auto* face = dynamic_cast<QtFace*>(&windowFace());
    Window* frame = frameWindow();
    QWidget* top = face && frame ? face->widgetOf(*frame) : nullptr;
    if (!top) return;
    const QString own = toQString(frame->caption());
    bool renamed = false;
    for (Window* w : openWindows()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(face->widgetOf(*w));
        if (!sub) continue;
        const QString caption = toQString(w->caption());
        // An empty title makes the work area add no bracketed name. With a frame and a maximized
        // child both called "Stock", the title would otherwise read "Stock - [Stock]".
        const QString shown = sub->isMaximized() && caption == own ? QString() : caption;
        if (sub->windowTitle() != shown) sub->setWindowTitle(shown), renamed = true;
    }
    // The frame's title is set again if a child's title changed, or if the doubled form is already
    // standing there.
    if (renamed || top->windowTitle() == own + " - [" + own + "]") top->setWindowTitle(own);
}

}  // namespace

// An alerted click on the window outside its controls (a control reports its own).
void QtFace::Native::windowClick(const QMouseEvent* m) {
    // Buttons other than left and right give 0 and are ignored.
    const int key = m->button() == Qt::LeftButton ? Key::MouseLeft : m->button() == Qt::RightButton ? Key::MouseRight : 0;
    if (key == 0 || !face::alerted(id, 0, key)) return;
    // The widget hit may be an inner part of a control, so the search climbs through its parents
    // up to the window. A control found on the way means the click is that control's to report. A
    // click on bare background finds no child and is reported with control 0.
    for (QWidget* c = top->childAt(m->position().toPoint()); c && c != top.data(); c = c->parentWidget())
        if (c->property(kControlProperty).isValid()) return;
    report(Ev::AlertKey, 0, key);
}

// A click into a child that is not active activates it and goes on to what it hit: that
// control keeps the focus the click gave it, whatever the activation restores.
void QtFace::Native::clickThrough(QWidget* hit) {
    auto* sub = qobject_cast<QMdiSubWindow*>(top.data());
    // Nothing is done for a window outside a work area or for the child that is already active;
    // the click then takes its normal course.
    if (!sub || !hit || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub) return;
    sub->mdiArea()->setActiveSubWindow(sub);
    // A widget that takes no focus by clicking leaves the focus to whatever the activation
    // restores.
    if (!(hit->focusPolicy() & Qt::ClickFocus)) return;
    QPointer<QWidget> target = hit->focusProxy() ? hit->focusProxy() : hit;
    // The focus is set in the next turn of events, after the activation has put back the child's
    // earlier focus. The guarded pointer covers a widget deleted in between.
    QTimer::singleShot(0, target, [target] {
        if (target && target->isEnabled() && !target->hasFocus()) target->setFocus(Qt::MouseFocusReason);
    });
}

// An arrow key on a radio option moves to the next or previous option of its group and
// shows it chosen without choosing it (a click or Space chooses); the model hears of the move.
bool QtFace::Native::moveAmongOptions(int control, int code) {
    // Down and Right step forward, Up and Left back. Another key gives 0, which leaves the window
    // and the radio unset, so the method returns false and the key goes on to other handling.
    const int step = code == Key::Down || code == Key::Right ? 1 : code == Key::Up || code == Key::Left ? -1 : 0;
    Window* w = step ? face::find(id) : nullptr;
    const Control* radio = w ? w->find(control) : nullptr;
    if (!radio || radio->type != ControlType::Radio) return false;
    // The group is made of the radio controls with the same parent, in the window's own order;
    // disabled and hidden ones are stepped over.
    std::vector<int> options;
    for (const Control* c : w->controls())
        if (c->type == ControlType::Radio && c->parent == radio->parent && c->enabled && !c->hidden) options.push_back(c->number);
    const auto at = std::find(options.begin(), options.end(), control);
    // An option that is not in the list, being disabled or hidden itself, still uses up the key,
    // so that Qt does not move among the buttons by its own rules.
    if (at == options.end()) return true;
    const auto count = static_cast<std::ptrdiff_t>(options.size());
    // The move wraps at both ends. Adding the count keeps the remainder from going negative: with
    // three options, Up from the first gives (0 - 1 + 3) % 3 = 2, and Down from the last gives (2
    // + 1 + 3) % 3 = 0.
    const int next = options[static_cast<std::size_t>(((at - options.begin()) + step + count) % count)];
    if (auto* b = qobject_cast<QAbstractButton*>(widget(next))) {
        // setChecked emits toggled but not clicked, so the option shows as chosen without counting
        // as a click.
        b->setChecked(true);
        b->setFocus(Qt::TabFocusReason);
    }
    // The event belongs to the group: the radio's parent is reported as the control and the option
    // as the value.
    report(Ev::NewSelection, radio->parent, next);
    return true;
}

namespace {

// An entry focused by a click, until that click's press comes (in the same turn of events).
const char* const kClickSelects = "rtClickSelects";
// An entry whose focusing click is held: its moves and release leave the selection alone.
const char* const kClickHeld = "rtClickHeld";
// An entry the program focused with its cursor at a place, before the focus came (its window
// not active yet): the cursor goes there when it comes, nothing is selected.
const char* const kCursorAt = "rtCursorAt";

}  // namespace

// Selects an entry's whole text when it gains the focus, and keeps the click that brought the
// focus from undoing that. The focus comes first and marks the entry; the press that follows is
// swallowed and turns the mark into a hold; moves are swallowed until the release ends the hold. A
// later click finds no mark and places the cursor as usual. True means the event must not reach
// the widget.
bool QtFace::Native::entryFocus(QObject* o, QEvent* e) {
    QLineEdit* line = qobject_cast<QLineEdit*>(o);
    // A spin box is typed into through a line edit inside it, which is what holds the text, the
    // selection and the marks.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(o)) line = spin->findChild<QLineEdit*>();
    if (!line) return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        // A place remembered by focus() is used once and then cleared, so the next time the entry
        // gains the focus its text is selected again.
        if (const QVariant at = line->property(kCursorAt); at.isValid()) {
            line->setProperty(kCursorAt, QVariant());
            line->setCursorPosition(at.toInt());
            return false;
        }
        line->selectAll();
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
            line->setProperty(kClickSelects, true);
            QPointer<QLineEdit> focused = line;
            // If no press follows in this turn of events, the mark is dropped, or it would swallow
            // an unrelated click made later.
            QTimer::singleShot(0, line, [focused] {
                if (focused) focused->setProperty(kClickSelects, QVariant());
            });
        }
        return false;
    case QEvent::MouseButtonPress:
        if (!line->property(kClickSelects).toBool()) return false;
        line->setProperty(kClickSelects, QVariant());
        line->setProperty(kClickHeld, true);
        return true;
    case QEvent::MouseMove:
        return line->property(kClickHeld).toBool();
    case QEvent::MouseButtonRelease:
        if (!line->property(kClickHeld).toBool()) return false;
        line->setProperty(kClickHeld, QVariant());
        return true;
    default:
        return false;
    }
}

// Offers a key to its possible takers in a fixed order: keys the program has alerted, list
// movement, radio options, then Enter and Esc for the window. The first that takes it ends the
// search. False leaves the key to the widget, which is how ordinary typing gets through.
bool QtFace::Native::keyPressed(int control, QKeyEvent* k) {
    const int code = aliasedKey(keyCodeOf(*k));
    if (code == 0) return false;
    if (face::alerted(id, control, code)) {
        report(Ev::AlertKey, control, code);
        return true;
    }
    if (auto it = items.find(control); it != items.end() && it->second.view) {
        // Ctrl is taken off for the comparison alone, so Ctrl+Home counts as a list key as Home
        // does, while the list is told the full code.
        const int base = code & ~Key::Ctrl;
        if (base == Key::Up || base == Key::Down || base == Key::PgUp || base == Key::PgDn || base == Key::Home ||
            base == Key::End) {
            face::listKey(id, control, code);
            return true;
        }
    }
    if (moveAmongOptions(control, code)) return true;
    if ((code == Key::Enter || code == Key::Esc) && face::windowKey(id, control, code)) {
        // An edit the window has dealt with is no longer pending; otherwise leaving the control
        // afterwards would report it as accepted.
        dirty.erase(control);
        return true;
    }
    return false;
}

// Puts the keyboard somewhere in this window. The candidates, in order, are the widget asked for,
// whatever in the window has the focus already, the control the model has focused, the first
// control reachable by Tab, and last the body. A candidate must be inside the window, visible,
// enabled and able to take focus.
void QtFace::Native::takeKeyboard(const Window& w, QWidget* focus) {
    if (!top || !body || kind == WindowKind::Frame) return;  // the frame's keyboard is its children's
    // Some widgets pass their focus to another one, their proxy; the tests must look at the widget
    // that will really receive it.
    const auto target = [](QWidget* c) { return c && c->focusProxy() ? c->focusProxy() : c; };
    const auto usable = [this](QWidget* c) {
        return c && top->isAncestorOf(c) && c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus;
    };
    QWidget* want = usable(target(focus)) ? target(focus) : nullptr;
    // With no usable wish from the caller, a focus already inside the window is left where it is.
    if (QWidget* has = QApplication::focusWidget(); !want && has && top->isAncestorOf(has)) return;
    if (!want)
        if (QWidget* c = target(widget(w.focused())); usable(c)) want = c;
    for (const Control* c : w.controls()) {
        if (want) break;
        if (QWidget* x = target(widget(c->number)); usable(x) && (x->focusPolicy() & Qt::TabFocus)) want = x;
    }
    if (!want) {
        // A plain widget takes no focus by default. With this policy, a window that has no usable
        // control can still hold the keyboard and get its key presses.
        body->setFocusPolicy(Qt::ClickFocus);
        want = body;
    }
    if (!want->hasFocus()) want->setFocus(Qt::OtherFocusReason);
}

void QtFace::Native::reportClient() {
    if (closing) return;
    QWidget* area = rows.data();
    // Item 0 stands for the window itself. If it has a canvas that is not hidden, the canvas is
    // measured as the client area instead of the rows.
    if (QWidget* canvas = items[0].canvas.data(); canvas && !canvas->isHidden()) area = canvas;
    if (area) face::clientSize(id, area->width(), area->height());
}

// Watches the window, its client area and its control widgets, and tells them apart by comparing
// pointers first and by the control property after that. Most branches return false, so the widget
// still handles the event itself; true is kept for closing, for keys that were taken and for the
// held click of an entry.
bool QtFace::Native::eventFilter(QObject* o, QEvent* e) {
    if (o == rows.data() || (items.count(0) && o == items[0].canvas.data())) {
        const QEvent::Type t = e->type();
        if (t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) reportClient();
        return false;
    }
    if (o == top.data()) {
        switch (e->type()) {
        case QEvent::Close:
            if (closing) return false;
            // The window stays open on a close request: the program hears of it, and closeWindow
            // takes the window down if the program decides so.
            e->ignore();
            report(Ev::CloseRequest);
            return true;
        case QEvent::Resize:
        case QEvent::Move: {
            const QRect g = top->geometry();
            face::geometry(id, g.x(), g.y(), g.width(), g.height());
            return false;
        }
        case QEvent::WindowStateChange:
            face::windowState(id, top->isMaximized(), top->isMinimized());
            // Qt changes the frame's title while the state changes. Waiting for the next turn lets
            // titleOnce see the finished title.
            if (qobject_cast<QMdiSubWindow*>(top.data())) QTimer::singleShot(0, this, [] { titleOnce(); });
            return false;
        case QEvent::WindowActivate:
            // A child of the work area hears of it when the work area activates it.
            if (kind != WindowKind::Frame && !qobject_cast<QMdiSubWindow*>(top.data())) report(Ev::GainFocus);
            return false;
        case QEvent::WindowDeactivate:
            if (kind != WindowKind::Frame && !qobject_cast<QMdiSubWindow*>(top.data()) && !closing)
                report(Ev::LoseFocus);
            return false;
        case QEvent::MouseButtonPress:
            windowClick(static_cast<QMouseEvent*>(e));
            return false;
        case QEvent::KeyPress:
            // A key that reaches the window itself belongs to no control and is reported with
            // control 0.
            return keyPressed(0, static_cast<QKeyEvent*>(e));
        default:
            return false;
        }
    }
    const QVariant number = o->property(kControlProperty);
    if (!number.isValid()) return false;
    const int control = number.toInt();
    switch (e->type()) {
    case QEvent::Resize:
        // A list's page holds the rows that fit it now.
        if (auto it = items.find(control); it != items.end() && it->second.view && o == it->second.view->viewport())
            face::visibleRows(id, control, it->second.view->fittingRows());
        return false;
    case QEvent::FocusIn:
        entryFocus(o, e);
        // The program's own select() has made the control focused() already.
        if (Window* w = face::find(id); w && w->focused() != control && w->find(control))
            report(Ev::Selected, control);
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return entryFocus(o, e);
    case QEvent::KeyPress:
        return keyPressed(control, static_cast<QKeyEvent*>(e));
    case QEvent::FocusOut:
        // The erase tells whether the control had an edit pending, so one edit gives one Accepted
        // however often the focus leaves afterwards.
        if (dirty.erase(control)) report(Ev::Accepted, control);
        return false;
    case QEvent::MouseButtonDblClick: {
        const auto* m = static_cast<QMouseEvent*>(e);
        const int key = m->button() == Qt::RightButton ? Key::MouseRight2 : Key::MouseLeft2;
        if (face::alerted(id, control, key)) report(Ev::AlertKey, control, key);
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        // The child is activated before anything is reported, so the program hears of the click
        // when the window hit is already the active one.
        clickThrough(qobject_cast<QWidget*>(o));
        if (m->button() == Qt::RightButton && face::alerted(id, control, Key::MouseRight))
            report(Ev::AlertKey, control, Key::MouseRight);
        if (m->button() == Qt::LeftButton && face::alerted(id, control, Key::MouseLeft))
            report(Ev::AlertKey, control, Key::MouseLeft);
        // The entry's handling comes after the reports: a press swallowed because it brought the
        // focus has still been reported.
        return entryFocus(o, e);
    }
    default:
        return false;
    }
}

QtFace::QtFace() : aliases_(std::make_unique<AliasFilter>()), translator_(std::make_unique<QTranslator>()) {
    qApp->installEventFilter(aliases_.get());
    useIconTheme();
    // Russian everywhere: numbers and dates of Qt's own widgets, and the texts of its dialogs.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // When the translation is not found, the translator stays uninstalled and Qt's dialogs keep
    // their built-in texts.
    if (translator_->load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());
}

QtFace::~QtFace() {
    // The application object may be gone before the face, and then there is nothing left to detach
    // from.
    if (qApp) {
        qApp->removeEventFilter(aliases_.get());
        QCoreApplication::removeTranslator(translator_.get());
    }
}

// Gives null for a window that has no widgets here, before openWindow and after closeWindow; the
// callers test for it.
QtFace::Native* QtFace::native(const Window& w) const {
    auto it = windows_.find(w.id());
    return it == windows_.end() ? nullptr : it->second.get();
}

// Finds the window that has the keyboard, first by the focused widget and, if no window holds
// that, by what Qt calls active: the active child of an active frame, or the active window itself.
// The frame is never the answer, and 0 means that none was found.
int QtFace::activeWindowId() const {
    QWidget* focus = QApplication::focusWidget();
    for (const auto& [id, n] : windows_)
        if (n->top && !n->closing && n->kind != WindowKind::Frame && focus && (n->top == focus || n->top->isAncestorOf(focus)))
            return id;
    QWidget* active = QApplication::activeWindow();
    const QWidget* sub = nullptr;
    for (const auto& [id, n] : windows_)
        if (n->kind == WindowKind::Frame && n->mdi && n->top == active) sub = n->mdi->activeSubWindow();
    for (const auto& [id, n] : windows_)
        if (n->top && !n->closing && n->kind != WindowKind::Frame && (n->top == sub || n->top == active)) return id;
    return 0;
}

// Gives the keyboard back to a window in the next turn of events, once the closing that led here
// is over. The timer belongs to the alias filter, which the face owns, so it does not fire after
// the face is destroyed.
void QtFace::comeBack(int windowId, QPointer<QWidget> focus) {
    // The count of focus() calls so far. A window whose selectedAt is higher when the timer fires
    // was given a focus by the program in the meantime, and that one wins over the remembered
    // widget.
    const unsigned long since = focusCount_;
    QTimer::singleShot(0, aliases_.get(), [this, windowId, focus, since]() mutable {
        // The target may have closed while the timer waited; gone_ then names the window that
        // opened it. If 5 was opened by 2 and has closed, the search goes from 5 to 2. It gives up
        // when a window is not recorded there, and goes no further than 16 steps.
        for (int hops = 0; hops < 16 && !windows_.count(windowId); ++hops) {
            auto g = gone_.find(windowId);
            if (g == gone_.end()) return;
            windowId = g->second.first;
            focus = g->second.second;
        }
        auto it = windows_.find(windowId);
        Window* w = face::find(windowId);
        if (it == windows_.end() || !w) return;
        Native& n = *it->second;
        if (!n.top || n.closing || !n.top->isVisible()) return;
        // A child has to become active twice over: within the work area, and through the frame
        // that holds it.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(n.top.data())) {
            if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) sub->mdiArea()->setActiveSubWindow(sub);
            if (!sub->window()->isActiveWindow()) sub->window()->activateWindow();
        } else if (!n.top->isActiveWindow()) {
            n.top->activateWindow();
        }
        // A window that takes no input yet gets its keyboard back when it does (windowChanged).
        // a select() of the program since the window closed puts the keyboard where it said
        if (n.selectedAt > since && n.selectedFocus) focus = n.selectedFocus;
        if (w->takesInput()) n.takeKeyboard(*w, focus ? focus : n.heldFocus);
    });
}

QWidget* QtFace::widgetOf(const Window& w) const {
    Native* n = native(w);
    return n ? n->top.data() : nullptr;
}

QWidget* QtFace::controlWidget(const Window& w, int control) const {
    Native* n = native(w);
    if (!n) return nullptr;
    return n->widget(control);
}

// Builds the widgets for a window in a set order: opener, shell, items, layout, size and place,
// registration, showing. The event filter goes on after the first placing, and the layout is
// reported after showing because it covers visible widgets.
void QtFace::openWindow(Window& w) {
    auto owned = std::make_unique<Native>();
    Native& n = *owned;
    n.id = w.id();
    n.kind = w.kind();
    // The window that had the keyboard (it may have just given it up to open this one).
    n.opener = activeWindowId();
    n.openerFocus = QApplication::focusWidget();
    // A window that stopped taking input has just had its focus cleared, so Qt names no focused
    // widget. If that window is the opener, or no opener was found, the widget it held back is
    // remembered as the place to return to.
    if (auto held = windows_.find(keyboardLeft_); !n.openerFocus && held != windows_.end())
        if (n.opener == 0 || n.opener == keyboardLeft_) n.opener = keyboardLeft_, n.openerFocus = held->second->heldFocus;
    keyboardLeft_ = 0;
    Window* frame = frameWindow();
    Native* frameNative = frame && frame != &w ? native(*frame) : nullptr;

    switch (w.kind()) {
    case WindowKind::Frame: {
        n.main = new QMainWindow;
        n.mdi = new QMdiArea;
        // The child the user (or the program) makes active gains the focus: its lists refresh.
        // It hears of it after the click that activated it: the row the click selects comes
        // first, and a list that refreshes on the gain keeps it.
        QMdiArea* mdi = n.mdi;
        QObject::connect(mdi, &QMdiArea::subWindowActivated, mdi, [this, mdi](QMdiSubWindow* sub) {
            if (!sub) return;
            // The child may be closed before the next turn comes. The guarded pointer is then null
            // and no window is told.
            QTimer::singleShot(0, mdi, [this, activated = QPointer<QMdiSubWindow>(sub)] {
                for (auto& [id, other] : windows_)
                    if (activated && other->top.data() == activated && !other->closing) other->report(Ev::GainFocus);
            });
        });
        n.mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        n.mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        n.main->setCentralWidget(n.mdi);
        const QImage background = loadImage(w.background());
        if (!background.isNull()) n.mdi->setBackground(QBrush(QPixmap::fromImage(background)));
        n.menuBar = n.main->menuBar();
        n.toolBar = n.main->addToolBar(QString());
        n.toolBar->setMovable(false);
        n.status = n.main->statusBar();
        n.body = new QWidget;  // the frame's own controls, if any, are not shown (closeWindow deletes it)
        n.top = n.main;
        break;
    }
    case WindowKind::Child:
        n.body = new QWidget;
        if (frameNative && frameNative->mdi) {
            QMdiSubWindow* sub = frameNative->mdi->addSubWindow(n.body);
            // A sub-window made by addSubWindow would delete itself on closing. Turned off, its
            // deletion is left to closeWindow, together with the record.
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            // a child of the work area loses the keyboard when it stops being the active one
            Native* np = &n;
            QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                             [np](Qt::WindowStates was, Qt::WindowStates now) {
                                 // The signal covers changes such as maximizing too, so the loss
                                 // of the keyboard is read from the active bit: set before, not
                                 // set now, and the window not closing.
                                 if ((was & Qt::WindowActive) && !(now & Qt::WindowActive) && !np->closing)
                                     np->report(Ev::LoseFocus);
                             });
            n.top = sub;
        } else {
            n.top = n.body;
        }
        break;
    case WindowKind::Dialog: {
        QWidget* parent = frameNative ? frameNative->top.data() : nullptr;
        auto* d = new DialogWindow(parent, w.id());
        d->setModal(w.modal());
        if (w.caption().empty()) d->setWindowFlag(Qt::FramelessWindowHint);  // a title window, no title bar
        n.body = d;
        n.top = d;
        break;
    }
    }
    QWidget* rows = n.body;
    if (w.kind() != WindowKind::Frame) {
        n.outer = new QVBoxLayout(n.body);
        n.outer->setContentsMargins(0, 0, 0, 0);
        n.outer->setSpacing(0);
        rows = new QWidget;
        // The stretch of 1 gives the rows the spare height, so a status bar added below them later
        // keeps its natural height.
        n.outer->addWidget(rows, 1);
        n.rows = rows;
    }
    // Item 0 is the window's own grid. For a frame it lies on the body that is not shown.
    n.items[0].layout = new QGridLayout(rows);

    const auto controls = w.controls();
    // The items are all made before anything is laid out, so a container finds its children
    // whatever their order in the list.
    for (const Control* c : controls) makeItem(n, w, *c, n.items[c->number]);
    // Containers first get their children, then the window its rows.
    for (const Control* c : controls)
        if (c->isContainer() && c->type != ControlType::Menu) layOut(n, w, c->number);
    layOut(n, w, 0);
    for (const Control* c : controls)
        if (c->type == ControlType::Sheet)
            if (auto* tabs = qobject_cast<QTabWidget*>(n.widget(c->number))) {
                const QSignalBlocker block(tabs);
                // The model counts tabs from 1 and Qt from 0, so a selected value of 2 shows index
                // 1.
                tabs->setCurrentIndex(c->selected - 1);
            }

    n.top->setWindowTitle(toQString(w.caption()));
    if (!w.icon().empty()) n.top->setWindowIcon(loadIcon(w.icon()));
    QSize size(1000, 700);
    if (w.kind() == WindowKind::Frame) {
        if (w.width() > 0 && w.height() > 0) size = QSize(w.width(), w.height());
    } else {
        // The designed size, but never less than the rows ask for (a sub-window was sized when
        // it got its still empty body), nor narrower than a dialog's caption.
        if (qobject_cast<QMdiSubWindow*>(n.top.data())) n.top->adjustSize();
        // The larger value is taken in each direction separately: rows asking for 420 by 300 and a
        // design of 400 by 350 give 420 by 350.
        size = n.top->sizeHint().expandedTo(QSize(w.width(), w.height()));
        size.setWidth(std::max(size.width(), captionWidth(n.top.data(), toQString(w.caption()))));
    }
    if (w.minimumWidth() > 0) n.top->setMinimumSize(w.minimumWidth(), w.minimumHeight());
    // A window the program placed stands there as far as the area lets it; a new child
    // cascades, a new dialog or frame is centred.
    const QRect area = areaOf(n.top.data(), frameNative ? frameNative->mdi : nullptr);
    // A position of (0, 0) means that the program gave none; one nonzero coordinate is enough to
    // count as placed.
    const bool placed = w.x() != 0 || w.y() != 0;
    Box box{w.x(), w.y(), size.width(), size.height()};
    if (w.kind() == WindowKind::Child && !placed)
        box = cascade(static_cast<int>(frameNative && frameNative->mdi ? frameNative->mdi->subWindowList().size() : 1) - 1,
                      size.width(), size.height(), area.width(), area.height(), kCascadeStep);
    else if (!placed)
        box = centred(size.width(), size.height(), area.width(), area.height());
    setBox(n.top.data(), area, box);
    n.top->installEventFilter(&n);
    if (n.rows) n.rows->installEventFilter(&n);
    // windowChanged looks the record up in windows_, so it has to be stored before the call below.
    // The reference n stays good, since the move hands over the pointer and not the record.
    windows_[w.id()] = std::move(owned);
    windowChanged(w, Changed::Status | Changed::Timer | Changed::Cursor | Changed::Enabled);
    if (w.maximized())
        n.top->showMaximized();
    else if (w.minimized())
        n.top->showMinimized();
    else
        n.top->show();
    // The size is fixed after showing, when the layout has settled it; a limit set earlier could
    // pin a size the rows do not fit.
    if (!w.resizable() && w.kind() != WindowKind::Frame) n.top->setFixedSize(n.top->size());
    reportLayout(n, w);
    if (w.kind() != WindowKind::Frame) {
        n.top->activateWindow();  // a child: the frame, and the work area makes it active
        if (w.takesInput()) n.takeKeyboard(w);
    }
}

void QtFace::closeWindow(Window& w) {
    auto it = windows_.find(w.id());
    if (it == windows_.end()) return;
    Native& n = *it->second;
    // Closed while it has the keyboard, the window gives it back to the one that opened it (a
    // window it opened that is still open goes back there in its turn).
    bool active = false;
    // Whether the window has the keyboard must be found out before it is hidden, because hiding
    // moves the focus. A focused widget inside counts, and so does being the active child or
    // active window without one.
    if (QWidget* top = n.top.data(); top && n.kind != WindowKind::Frame) {
        QWidget* focus = QApplication::focusWidget();
        auto* sub = qobject_cast<QMdiSubWindow*>(top);
        active = (focus && top->isAncestorOf(focus)) ||
                 (sub ? sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub : top->isActiveWindow());
    }
    // Windows opened from this one inherit its opener. If 2 opened 5 and 5 opened 7, closing 5
    // makes 2 the opener of 7.
    for (auto& [id, other] : windows_)
        if (other->opener == w.id()) other->opener = n.opener, other->openerFocus = n.openerFocus;
    if (active && n.opener) comeBack(n.opener, n.openerFocus);
    // This entry lets a comeBack already waiting for this window go on to its opener. The table is
    // held to 64 closed windows.
    gone_[w.id()] = {n.opener, n.openerFocus};
    if (gone_.size() > 64) gone_.erase(gone_.begin());
    if (keyboardLeft_ == w.id()) keyboardLeft_ = 0;
    // Set before anything is hidden, so the handlers that test it report no loss of focus, close
    // request or client size while the window is taken down.
    n.closing = true;
    if (n.timer) n.timer->stop();
    if (QWidget* top = n.top.data()) {
        top->removeEventFilter(&n);
        top->hide();
        if (n.kind == WindowKind::Frame) {
            // Windows of threads that did not end leave with the frame.
            for (auto& [id, other] : windows_) {
                if (other.get() == &n) continue;
                // Deleting the frame deletes the windows inside it and their timers, which are
                // children of those windows. Their records stay in windows_, so they are emptied
                // first and later calls find no top and return.
                other->top.clear();
                other->items.clear();
                other->rows.clear();
                other->timer = nullptr;
            }
            delete n.body;
        }
        delete top;
    }
    // The record goes last, because its filter and its connections refer to it for as long as the
    // widgets exist.
    windows_.erase(it);
}

// Copies the parts of the window's state named by the flags into its widgets. openWindow uses it
// too for the first state, leaving out caption, geometry and window state, which it sets itself.
void QtFace::windowChanged(Window& w, unsigned what) {
    Native* n = native(w);
    if (!n || !n->top) return;
    QWidget* top = n->top.data();
    if (what & Changed::Caption) {
        top->setWindowTitle(toQString(w.caption()));
        // A new caption may make the child's and the frame's names equal or different, so the
        // combined title is checked again.
        titleOnce();
    }
    if (what & Changed::Geometry) {
        if (w.minimumWidth() > 0) top->setMinimumSize(w.minimumWidth(), w.minimumHeight());
        const QRect area = areaOf(top, nullptr);
        // A width or height of 0 means that no size was given, and the window keeps the one it
        // has.
        const QSize size = w.width() > 0 && w.height() > 0 ? QSize(w.width(), w.height()) : top->size();
        const Box given{w.x(), w.y(), size.width(), size.height()};
        // The box is fitted into the area unless the caller asks for it to be taken as given.
        const Box box = (what & Changed::Unfitted) ? given : fitInside(given, area.width(), area.height());
        // Size and position are set just when they differ, since a real change comes back through
        // the event filter as a geometry report.
        if (top->size() != QSize(box.width, box.height)) top->resize(box.width, box.height);
        if (top->pos() != area.topLeft() + QPoint(box.x, box.y)) top->move(area.topLeft() + QPoint(box.x, box.y));
    }
    if (what & Changed::State) {
        if (w.maximized())
            top->showMaximized();
        else if (w.minimized())
            top->showMinimized();
        else
            top->showNormal();
    }
    if (what & Changed::Enabled) {
        if (n->kind == WindowKind::Frame) {
            // Other threads' windows live inside the frame: only its own parts stop.
            if (n->menuBar) n->menuBar->setEnabled(w.takesInput());
            if (n->toolBar) n->toolBar->setEnabled(w.takesInput());
        } else {
            // A window that stops taking input keeps its keyboard for later, rather than Qt
            // passing it on to the next widget of the frame (another thread's window).
            QWidget* focus = QApplication::focusWidget();
            if (!w.takesInput() && focus && top->isAncestorOf(focus)) {
                n->heldFocus = focus;
                // Remembered for openWindow: a window opened right after this one lost its input
                // takes it as the opener and finds the focus in heldFocus.
                keyboardLeft_ = w.id();
                focus->clearFocus();
            }
            top->setEnabled(w.takesInput());
            // Input back (a box or a nested window closed): the focus goes back to the widget
            // that had it, or the control the model has focused, so that what the user types
            // lands there.
            if (w.takesInput()) {
                auto* sub = qobject_cast<QMdiSubWindow*>(top);
                // A window in the background gets its input back without pulling the keyboard from
                // the active one. Its held focus is dropped either way.
                if (top->isActiveWindow() && (!sub || (sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)))
                    n->takeKeyboard(w, n->heldFocus);
                n->heldFocus.clear();
            }
        }
    }
    if (what & Changed::Cursor) {
        if (w.hourglass())
            top->setCursor(Qt::WaitCursor);
        else
            top->unsetCursor();
    }
    if (what & Changed::Timer) {
        if (w.timer() > 0) {
            if (!n->timer) {
                n->timer = new QTimer(top);
                Native* np = n;
                QObject::connect(n->timer, &QTimer::timeout, n->timer, [np] { np->report(Ev::Timer); });
            }
            // The model's unit is ten milliseconds: a timer of 50 fires every 500 ms. Starting a
            // timer that is already running begins its interval anew.
            n->timer->start(w.timer() * 10);
        } else if (n->timer) {
            n->timer->stop();
        }
    }
    // The frame has its status bar from the start; another window gets one when it first has
    // zones, added below its rows.
    if ((what & Changed::Status) && !n->status && n->outer && !w.statusZones().empty()) {
        n->status = new QStatusBar;
        n->status->setSizeGripEnabled(false);
        n->outer->addWidget(n->status);
    }
    if ((what & Changed::Status) && n->status) {
        const auto& widths = w.statusZones();
        // Labels are added as zones appear and are not taken away when there are fewer. The first
        // one stretches, the others sit at the right with their own widths.
        while (n->zones.size() < widths.size()) {
            auto* l = new QLabel;
            if (n->zones.empty())
                n->status->addWidget(l, 1);
            else
                n->status->addPermanentWidget(l);
            n->zones.push_back(l);
        }
        for (std::size_t i = 0; i < n->zones.size(); ++i) {
            if (i < widths.size() && widths[i] > 0) n->zones[i]->setMinimumWidth(widths[i]);
            // The model counts the zones from 1, so label 0 shows zone 1.
            n->zones[i]->setText(toQString(w.statusText(static_cast<int>(i) + 1)));
        }
    }
}

void QtFace::controlAdded(Window& w, const Control& c) {
    Native* n = native(w);
    if (!n || !n->top) return;
    // Noted before makeItem, which may create the toolbar; comparing afterwards shows whether this
    // control brought the window its first one.
    const bool hadToolBar = n->toolBar != nullptr;
    const QtAdaptor& adaptor = qtAdaptor(c.type);
    makeItem(*n, w, c, n->items[c.number]);
    switch (adaptor.shows) {
    case QtAdaptor::Shows::Action:
        // A window's first toolbar button puts the toolbar above its rows.
        if (!hadToolBar && n->toolBar && n->kind != WindowKind::Frame) relayOut(*n, w, 0);
        return;
    case QtAdaptor::Shows::Page:
        return;
    case QtAdaptor::Shows::Widget:
        break;
    }
    if (!n->widget(c.number)) return;
    // The container is laid out again, so the new control takes its row as at opening.
    auto container = n->items.find(c.parent);
    // A parent that has no layout of its own, or is not known here, makes the window's own rows
    // the ones to arrange.
    relayOut(*n, w, container != n->items.end() && container->second.layout ? c.parent : 0);
}

// Copies the parts of a control named by the flags into its widget. The adaptor for the control's
// type applies its part first; what follows is common to widgets in a row or on a canvas, and does
// not concern actions and pages.
void QtFace::controlChanged(Window& w, const Control& c, unsigned what) {
    Native* n = native(w);
    if (!n || !n->top) return;
    auto it = n->items.find(c.number);
    if (it == n->items.end()) return;
    QtItem& item = it->second;
    const QtAdaptor& adaptor = qtAdaptor(c.type);
    // Set for as long as the model's values are being written, so that changes made here can be
    // told from the user's.
    n->syncing = true;
    // Text from the program replaces what was typed, so no edit is left to report as accepted when
    // the focus leaves.
    if (what & Changed::Text) n->dirty.erase(c.number);
    if (adaptor.apply) adaptor.apply(*n, c, item, what);
    // What every widget of a row or canvas shows alike.
    if (QWidget* widget = item.widget.data(); widget && adaptor.shows == QtAdaptor::Shows::Widget) {
        if (what & Changed::Enabled) widget->setEnabled(c.enabled);
        if (what & Changed::Hidden) widget->setVisible(!c.hidden);
        if ((what & Changed::Geometry) && c.placed) placeControl(*n, c);
        if ((what & Changed::Geometry) && !c.placed) {
            // Both measures must be above 0 for a size to count; otherwise an invalid value clears
            // the property and the widget has no size of its own. The layout is asked to work
            // again when the value has really changed.
            const QVariant size = c.width > 0 && c.height > 0 ? QVariant(QSize(c.width, c.height)) : QVariant();
            if (widget->property(kScaledSizeProperty) != size) {
                widget->setProperty(kScaledSizeProperty, size);
                widget->updateGeometry();
            }
        }
        if (what & Changed::Tooltip) widget->setToolTip(toQString(c.tooltip));
        if (what & Changed::Colour) {
            QPalette p = widget->palette();
            // Widgets differ in the palette role they draw with: labels use WindowText and Window,
            // entries use Text and Base. Setting both members of a pair colours either sort.
            if (c.fg != kNoColour) p.setColor(QPalette::WindowText, colourOf(c.fg)), p.setColor(QPalette::Text, colourOf(c.fg));
            if (c.bg != kNoColour) p.setColor(QPalette::Base, colourOf(c.bg)), p.setColor(QPalette::Window, colourOf(c.bg));
            widget->setPalette(p);
            // A plain widget does not paint its background by itself, so a given colour would not
            // show without this.
            widget->setAutoFillBackground(c.bg != kNoColour);
        }
    }
    n->syncing = false;
}

void QtFace::controlRemoved(Window& w, int number) {
    Native* n = native(w);
    if (!n || !n->top) return;
    auto it = n->items.find(number);
    if (it == n->items.end()) return;
    QtItem& item = it->second;
    // A menu owns the action that stands for it, so deleting the menu takes that action along; a
    // separate action is deleted when there is no menu.
    if (QMenu* m = item.menu.data())
        delete m;
    else if (QAction* a = item.action.data())
        delete a;
    delete item.widget.data();
    n->items.erase(it);
    n->dirty.erase(number);
}

// Reads what stands in the widget now, which may be ahead of the model while the user types. A
// control without a widget, or of a type that is not typed into, gives the model's text.
std::string QtFace::typedText(const Window& w, const Control& c) {
    Native* n = native(w);
    if (!n || !n->top) return c.text;
    auto it = n->items.find(c.number);
    const QtAdaptor& adaptor = qtAdaptor(c.type);
    if (it == n->items.end() || !it->second.widget || !adaptor.typed) return c.text;
    return fromQString(adaptor.typed(it->second));
}

void QtFace::focus(Window& w, const Control& c) {
    Native* n = native(w);
    if (!n || !n->top) return;
    auto it = n->items.find(c.number);
    if (it == n->items.end()) return;
    // The running number shows comeBack whether the program chose this focus after a window began
    // to close.
    n->selectedAt = ++focusCount_;
    if (it->second.view) {
        it->second.view->setFocus();
        n->selectedFocus = it->second.view;
    } else if (QWidget* widget = it->second.widget.data()) {
        widget->setFocus();
        n->selectedFocus = widget;
        auto* line = qobject_cast<QLineEdit*>(widget);
        // A combined widget such as a spin box keeps its text in a line edit inside, and the
        // cursor belongs to that.
        if (!line) line = widget->findChild<QLineEdit*>();
        if (line && c.cursor > 0) {
            line->setCursorPosition(c.cursor - 1);
            // If the focus has not come yet, the place is kept for entryFocus, which would
            // otherwise select the whole text when it comes. Cursor places count from 1 in the
            // model, with 0 for none, and from 0 in Qt.
            line->setProperty(kCursorAt, line->hasFocus() ? QVariant() : QVariant(c.cursor - 1));
        }
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget); text && c.cursor > 0) {
            QTextCursor at = text->textCursor();
            // The place is held to the end of the text. The document counts a closing paragraph
            // mark, so "abc" has 4 characters and its last position is 3: a cursor of 10 becomes
            // min(9, 3) = 3.
            at.setPosition(std::min(c.cursor - 1, static_cast<int>(text->document()->characterCount()) - 1));
            text->setTextCursor(at);
        }
    }
}

// Gives the selection counted from 1, with the end just past the last character selected: "bcd"
// selected in "abcdef" gives 2 and 5. With nothing selected both are the cursor's place, so a
// cursor after three characters gives 4 and 4.
TextSelection QtFace::selection(const Window& w, const Control& c) {
    Native* n = native(w);
    if (!n || !n->top) return WindowFace::selection(w, c);
    auto it = n->items.find(c.number);
    QWidget* widget = it == n->items.end() ? nullptr : it->second.widget.data();
    if (!widget) return WindowFace::selection(w, c);
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) {
        const QTextCursor cursor = t->textCursor();
        return {cursor.selectionStart() + 1, cursor.selectionEnd() + 1};
    }
    auto* line = qobject_cast<QLineEdit*>(widget);
    if (!line) line = widget->findChild<QLineEdit*>();
    if (!line) return WindowFace::selection(w, c);
    const int length = static_cast<int>(line->text().size());
    if (!line->hasFocus()) {
        // Without the focus, the selection remembered in these properties counts, unless the text
        // has since become shorter than its end.
        const QVariant start = line->property("rtSelectionStart"), end = line->property("rtSelectionEnd");
        if (start.isValid() && end.isValid() && end.toInt() <= length)
            return {start.toInt() + 1, end.toInt() + 1};
    }
    if (line->hasSelectedText()) return {line->selectionStart() + 1, line->selectionEnd() + 1};
    return {line->cursorPosition() + 1, line->cursorPosition() + 1};
}

void QtFace::activate(Window& w) {
    Native* n = native(w);
    if (!n || !n->top || n->closing) return;
    // The child is made active inside its work area first; activating the frame afterwards brings
    // the keyboard to it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(n->top.data()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    n->top->window()->activateWindow();
}

void QtFace::beep() {
    QApplication::beep();
}

void QtFace::openUrl(const std::string& address) {
    QDesktopServices::openUrl(QUrl(toQString(address), QUrl::StrictMode));
}

// The work area names a maximized child in the frame's title itself.
std::string QtFace::shownCaption(const Window& w) {
    const Native* n = native(w);
    return n && n->top && w.kind() == WindowKind::Frame ? fromQString(n->top->windowTitle()) : w.caption();
}

namespace {

QWidget* parentForBox(int thread) {
    Window* w = topWindow(thread);
    if (!w) w = frameWindow();
    auto* face = dynamic_cast<QtFace*>(&windowFace());
    if (!face || !w) return nullptr;
    QWidget* top = face->widgetOf(*w);
    // A box over a child belongs to the frame's window, so closing the child does not delete the
    // box along with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top)) return sub->window();
    return top;
}

}  // namespace

// Shows the box and returns at once; the answer comes later through face::reply. A click on a
// button and the end of the box can both answer, and the shared flag lets the first one through,
// so the request gets a single reply.
void QtFace::showMessage(const MessageRequest& m, ReplyTo to) {
    auto* box = new QMessageBox(iconOf(m.icon), toQString(m.caption), toQString(m.text), QMessageBox::NoButton,
                                parentForBox(to.thread));
    if (const QIcon icon = messageIcon(m.icon); !icon.isNull()) box->setIconPixmap(icon.pixmap(48, 48));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box itself blocks no other window, so windows of other threads stay usable.
    box->setWindowModality(Qt::NonModal);
    // As wide as its caption, so that the title bar shows it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(captionWidth(box, box->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    auto answered = std::make_shared<bool>(false);
    std::map<QAbstractButton*, int> values;
    for (const auto& [value, caption] : m.captions) {
        const QMessageBox::ButtonRole role = value == Button::Cancel   ? QMessageBox::RejectRole
                                             : value == Button::Help   ? QMessageBox::HelpRole
                                             : value == Button::No     ? QMessageBox::NoRole
                                                                       : QMessageBox::AcceptRole;
        QPushButton* b = box->addButton(toQString(caption), role);
        values[b] = value;
        if (value == m.defaultButton) box->setDefaultButton(b);
        if (value == Button::Cancel) box->setEscapeButton(b);
    }
    QObject::connect(box, &QMessageBox::buttonClicked, box, [to, values, answered](QAbstractButton* b) {
        if (*answered) return;
        *answered = true;
        auto it = values.find(b);
        face::reply(to, it == values.end() ? 0 : it->second);
    });
    // The answer when the box ends without a button: Cancel if it was among the buttons offered,
    // else the default one.
    const int fallback = m.buttons & Button::Cancel ? Button::Cancel : m.defaultButton;
    QObject::connect(box, &QDialog::finished, box, [to, answered, fallback] {
        if (*answered) return;
        *answered = true;
        face::reply(to, fallback);
    });
    remember(to, box);
    box->show();
    box->activateWindow();  // the keyboard goes to the box, as to every window that opens
}

namespace {

// Fills a menu and, by calling itself, its submenus. They share one chosen number, so it does not
// matter at which depth the item was picked.
void addItems(QMenu* menu, const std::vector<PopupItem>& items, const std::shared_ptr<int>& chosen) {
    for (const PopupItem& it : items) {
        switch (it.kind) {
        case PopupItem::Kind::Separator:
            menu->addSeparator();
            break;
        case PopupItem::Kind::Submenu: {
            QMenu* sub = menu->addMenu(toQString(it.text));
            sub->setEnabled(it.enabled);
            addItems(sub, it.children, chosen);
            break;
        }
        case PopupItem::Kind::Item: {
            QAction* a = menu->addAction(toQString(it.text));
            a->setEnabled(it.enabled);
            a->setCheckable(it.checkable);
            a->setChecked(it.checked);
            const int number = it.number;
            QObject::connect(a, &QAction::triggered, a, [chosen, number] { *chosen = number; });
            break;
        }
        }
    }
}

}  // namespace

void QtFace::showPopup(const PopupMenu& m, ReplyTo to) {
    auto* menu = new QMenu(parentForBox(to.thread));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // 0 stands for a menu closed without a choice.
    auto chosen = std::make_shared<int>(0);
    addItems(menu, m.items, chosen);
    // The chosen item's signal comes after the menu hides: answer once the events settled.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [to, chosen] {
        // The timer hangs on the application and not on the menu, which deletes itself on closing
        // and would take a timer of its own with it before the answer was sent.
        QTimer::singleShot(0, qApp, [to, chosen] { face::reply(to, *chosen); });
    });
    remember(to, menu);
    menu->popup(QCursor::pos());
}

void QtFace::showFileDialog(const FileRequest& r, ReplyTo to) {
    auto* d = new QFileDialog(parentForBox(to.thread), toQString(r.title), toQString(r.initial), filterOf(r.filter));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setOption(QFileDialog::DontUseNativeDialog);
    switch (r.kind) {
    case FileRequest::Kind::Open:
        d->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Kind::Save:
        d->setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileRequest::Kind::Directory:
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    auto answered = std::make_shared<bool>(false);
    // A chosen file answers with 1 and its path. The handler below answers 0 if the dialog ends
    // with nothing sent yet.
    QObject::connect(d, &QFileDialog::fileSelected, d, [to, answered](const QString& file) {
        if (*answered) return;
        *answered = true;
        face::reply(to, 1, fromQString(file));
    });
    QObject::connect(d, &QDialog::finished, d, [to, answered] {
        if (*answered) return;
        *answered = true;
        face::reply(to, 0);
    });
    remember(to, d);
    d->show();
    d->activateWindow();
}

void QtFace::showPrinterSetup(ReplyTo to) {
    // The choice becomes the current printer of the report engine.
    // Printing into a PDF file is one of its choices: the file then takes every job.
    auto printer = std::make_shared<QPrinter>();
    const std::string current = currentPrinterName();
    if (!current.empty()) printer->setPrinterName(QString::fromStdString(current));
    if (!chosenPrintFile().empty()) printer->setOutputFileName(QString::fromStdString(chosenPrintFile()));
    auto* d = new QPrintDialog(printer.get(), parentForBox(to.thread));
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog works on a printer it does not own. Holding the shared pointer in this connection
    // keeps the printer alive as long as the dialog.
    QObject::connect(d, &QDialog::finished, d, [to, printer](int result) {
        if (result == QDialog::Accepted) {
            const bool toFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
            // A real printer clears the file chosen before, or jobs would go on into it. With a
            // file chosen, the current printer stays as it was.
            setChosenPrintFile(toFile ? printer->outputFileName().toStdString() : std::string());
            if (!toFile) setCurrentPrinter(printer->printerName().toStdString());
            printerOptions().copies = printer->copyCount();
        }
        face::reply(to, result == QDialog::Accepted ? 1 : 0);
    });
    remember(to, d);
    d->show();
    d->activateWindow();
}

namespace {

QColor qColour(Colour c) {
    // A negative colour has no red, green and blue to take out and is shown as white.
    if (c < 0) return Qt::white;
    const auto u = static_cast<std::uint32_t>(c);
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

// The reverse of qColour for an opaque colour, with red lowest: red 255, green 128, blue 0 gives
// 255 + 128 * 256 = 33023.
Colour ownColour(const QColor& c) { return Colour(c.red() | (c.green() << 8) | (c.blue() << 16)); }

QFont qFont(const FontChoice& f) {
    QFont font;
    if (!f.name.empty()) font.setFamily(toQString(f.name));
    if (f.size > 0) font.setPointSize(f.size);
    const Long weight = f.style & FontStyle::WeightMask;
    // The weight is one part of the style number. From 100 to 900 it is used as it is, so 700
    // stays 700; outside that range, as with 0, the regular weight is taken.
    font.setWeight(static_cast<QFont::Weight>(weight >= 100 && weight <= 900 ? weight : FontStyle::Regular));
    font.setItalic((f.style & FontStyle::Italic) != 0);
    font.setUnderline((f.style & FontStyle::Underline) != 0);
    font.setStrikeOut((f.style & FontStyle::Strikeout) != 0);
    return font;
}

FontChoice ownFont(const QFont& font, Colour colour) {
    FontChoice f;
    f.name = fromQString(font.family());
    // Qt gives -1 point for a font sized in pixels; 10 is reported then.
    f.size = font.pointSize() > 0 ? font.pointSize() : 10;
    f.colour = colour;
    // Weight and flags share one number, the layout that qFont takes apart again.
    f.style = Long(font.weight()) | (font.italic() ? FontStyle::Italic : 0) |
              (font.underline() ? FontStyle::Underline : 0) | (font.strikeOut() ? FontStyle::Strikeout : 0);
    return f;
}

void paintSwatch(QPushButton* b, const QColor& c) {
    QPixmap swatch(32, 14);
    swatch.fill(c);
    b->setIcon(QIcon(swatch));
    // Without this the button would shrink the swatch to its default icon size.
    b->setIconSize(swatch.size());
}

}  // namespace

// Builds a dialog around Qt's font chooser so that a colour button can stand beside it. The chosen
// colour lives in a shared value that the button, the colour dialog and the final answer all use.
// The reply comes from the end of the outer dialog alone, so no flag against a second answer is
// needed.
void QtFace::showFontDialog(const FontRequest& r, ReplyTo to) {
    auto* d = new QDialog(parentForBox(to.thread));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(toQString(r.title));
    auto* fonts = new QFontDialog(qFont(r.initial), d);
    fonts->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    // A font dialog is a window by nature; this flag makes it an ordinary child that the layout
    // can place.
    fonts->setWindowFlags(Qt::Widget);
    auto colour = std::make_shared<QColor>(qColour(r.initial.colour));
    auto* pick = new QPushButton(QCoreApplication::translate("QColorDialog", "Select Color"), d);
    paintSwatch(pick, *colour);
    QObject::connect(pick, &QPushButton::clicked, d, [d, pick, colour] {
        auto* choose = new QColorDialog(*colour, d);  // shown, not run: no nested event loop
        choose->setAttribute(Qt::WA_DeleteOnClose);
        choose->setOption(QColorDialog::DontUseNativeDialog);
        QObject::connect(choose, &QColorDialog::colorSelected, pick, [pick, colour](const QColor& c) {
            *colour = c;
            paintSwatch(pick, c);
        });
        choose->open();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    auto* layout = new QVBoxLayout(d);
    layout->addWidget(fonts);
    auto* row = new QHBoxLayout;
    row->addWidget(pick);
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);
    QObject::connect(d, &QDialog::finished, d, [to, fonts, colour](int result) {
        if (result == QDialog::Accepted)
            face::replyFont(to, ownFont(fonts->currentFont(), ownColour(*colour)));
        else
            face::replyFont(to, std::nullopt);
    });
    remember(to, d);
    d->show();
    d->activateWindow();
}

void QtFace::showColourDialog(const ColourRequest& r, ReplyTo to) {
    auto* d = new QColorDialog(qColour(r.initial), parentForBox(to.thread));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setOption(QColorDialog::DontUseNativeDialog);
    d->setWindowTitle(toQString(r.title));
    // Both ways of ending come through here, so there is one reply: the colour if accepted, an
    // empty value if not.
    QObject::connect(d, &QDialog::finished, d, [to, d](int result) {
        if (result == QDialog::Accepted)
            face::replyColour(to, ownColour(d->currentColor()));
        else
            face::replyColour(to, std::nullopt);
    });
    remember(to, d);
    d->show();
    d->activateWindow();
}

// Keeps the shown box under its request's token, so withdraw can find it. Entries whose box has
// been deleted are cleared out on the way.
void QtFace::remember(ReplyTo to, QWidget* shown) {
    std::erase_if(shown_, [](const auto& entry) { return entry.second.isNull(); });
    shown_[to.token] = shown;
    // Once it is gone, the keyboard goes back to the window of the thread that asked.
    if (Window* w = topWindow(to.thread)) {
        const int id = w->id();
        // The destroyed signal covers a withdrawn box as well as an answered one. The window is
        // kept by number, as it may close before the box does; comeBack then goes on to its
        // opener.
        QObject::connect(shown, &QObject::destroyed, aliases_.get(), [this, id] { comeBack(id, nullptr); });
    }
}

void QtFace::withdraw(ReplyTo to) {
    auto it = shown_.find(to.token);
    if (it == shown_.end()) return;
    // A box already answered and deleted leaves a null pointer, and then just the entry is
    // removed.
    if (QWidget* shown = it->second.data()) {
        // Hiding answers nothing the model still waits for; the box goes once events settle.
        shown->hide();
        shown->deleteLater();
    }
    shown_.erase(it);
}

}  // namespace rt
