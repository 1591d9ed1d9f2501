/*
 * Carries out the frame's standard actions with Qt and keeps the list of open child windows in the
 * window menu. installQtFrameActions installs the handler, which finds the MDI area anew for each
 * action, and starts a timer that waits for the frame. Once the frame exists, listChildWindows
 * hooks the menu, and the list is rebuilt whenever that menu is about to show.
 */
#include "core/mainwindow/frame_actions_qt.h"

#include "core/mainwindow/frame_actions.h"
#include "platform/qtface/qt_face.h"
#include "platform/qtface/qt_text.h"
#include "platform/text/cp1251.h"
#include "platform/window/window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace core {

namespace {

using namespace rt::literals;

// Null until the frame is open as a QMainWindow with a QMdiArea in its centre; callers then leave
// the child windows alone.
QMdiArea* mdiOf(rt::QtFace& face) {
    rt::Window* frame = rt::frameWindow();
    auto* main = frame ? qobject_cast<QMainWindow*>(face.widgetOf(*frame)) : nullptr;
    return main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
}

template <class Edit>
bool clip(QWidget* w, FrameAction a) {
    auto* e = qobject_cast<Edit*>(w);
    if (!e) return false;
    if (a == FrameAction::Cut) e->cut();
    if (a == FrameAction::Copy) e->copy();
    if (a == FrameAction::Paste) e->paste();
    return true;
}

// With no focused widget, or one that is not a text editor, the casts give null and nothing
// happens.
void clipboard(FrameAction a) {
    QWidget* w = QApplication::focusWidget();
    // An editable combo box or a spin box may hold the focus itself, while the text to cut or
    // paste is in the line edit inside it.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) w = spin->findChild<QLineEdit*>();
    if (clip<QLineEdit>(w, a) || clip<QTextEdit>(w, a) || clip<QPlainTextEdit>(w, a)) return;
}

// Minimised child windows in a row along the bottom of the frame's area.
void arrangeIcons(QMdiArea* mdi) {
    int x = 0;
    for (QMdiSubWindow* s : mdi->subWindowList()) {
        if (!s->isMinimized()) continue;
        const QSize size = s->size();
        // Icons of width 160 land at x 0, 160, 320, each with its bottom edge on the bottom of the
        // viewport.
        s->move(x, mdi->viewport()->height() - size.height());
        x += size.width();
    }
}

// The open child windows after the entries of the menu "Окно", rebuilt each time it opens.
// False while the frame is not open yet.
bool listChildWindows(rt::QtFace& face) {
    rt::Window* frame = rt::frameWindow();
    auto* main = frame ? qobject_cast<QMainWindow*>(face.widgetOf(*frame)) : nullptr;
    if (!main) return false;
    const QString title = rt::toQString("Окно"_cp);
    for (QAction* a : main->menuBar()->actions()) {
        QMenu* menu = a->menu();
        // The property marks a menu already connected, so a second call cannot add the list twice.
        if (!menu || a->text() != title || menu->property("quelt.windowList").toBool()) continue;
        menu->setProperty("quelt.windowList", true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &face] {
            // actions() returns a copy of the list, so removing entries during the loop does not
            // disturb it.
            for (QAction* old : menu->actions())
                if (old->property("quelt.child").toBool()) {
                    menu->removeAction(old);
                    // removeAction only takes the entry off the menu; the action object would
                    // otherwise stay until the menu goes.
                    old->deleteLater();
                }
            QMdiArea* mdi = mdiOf(face);
            if (!mdi) return;
            const auto subs = mdi->subWindowList();
            int n = 0;
            for (QMdiSubWindow* s : subs) {
                if (n == 0) menu->addSeparator()->setProperty("quelt.child", true);
                QAction* item = menu->addAction(QString("&%1 %2").arg(++n).arg(s->windowTitle().isEmpty() ? s->window()->windowTitle() : s->windowTitle()));
                item->setProperty("quelt.child", true);
                item->setCheckable(true);
                item->setChecked(s == mdi->activeSubWindow());
                // With s as context the connection ends when that window is destroyed.
                QObject::connect(item, &QAction::triggered, s, [mdi, s] { mdi->setActiveSubWindow(s); });
            }
        });
    }
    return true;
}

}  // namespace

void installQtFrameActions(rt::QtFace& face) {
    // The handler and the timer below keep a reference to face, so it must outlive both.
    setFrameActionHandler([&face](FrameAction a) {
        QMdiArea* mdi = mdiOf(face);
        switch (a) {
        case FrameAction::Cut:
        case FrameAction::Copy:
        case FrameAction::Paste: clipboard(a); break;
        case FrameAction::Tile: if (mdi) mdi->tileSubWindows(); break;
        case FrameAction::Cascade: if (mdi) mdi->cascadeSubWindows(); break;
        case FrameAction::ArrangeIcons: if (mdi) arrangeIcons(mdi); break;
        case FrameAction::HelpContents:
        case FrameAction::HelpSearch:
        case FrameAction::HelpOnHelp: break;  // no help file yet
        }
    });
    // The frame opens later (after the start-up preparation and the splash).
    auto* wait = new QTimer(qApp);
    QObject::connect(wait, &QTimer::timeout, wait, [wait, &face] {
        if (listChildWindows(face)) wait->stop();
    });
    wait->start(100);
}

}  // namespace core
