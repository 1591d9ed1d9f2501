// The real windows under the Qt face, offscreen: the frame "Квелт", the parameter list as its
// child, the splash and About. Each is grabbed into a PNG in the directory the test started in
// and checked for being drawn at all.

#include "core/framework/procedure_table.h"
#include "core/login/login_state.h"
#include "core/login/login_windows.h"
#include "core/mainwindow/frame_test_util.h"
#include "core/mainwindow/main_window.h"
#include "core/mainwindow/program_start.h"
#include "core/params/browse_stp.h"
#include "core/params/get_constants.h"
#include "core/params/parameter_globals.h"
#include "platform/qtface/test_application.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace core::testing {
namespace {

namespace M = MainMenu;
using rt::test::turnUntil;
using rt::test::turns;

// Captions are compared byte for byte with what the windows hold, so they are written in cp1251
// through _cp.
const std::string_view kFrame = "Квелт"_cp;
const std::string_view kParameters = "Настройка параметров"_cp;

// Returns the first open window that matches both caption and kind, or nullptr. The tests poll it
// with turnUntil and dereference the result only after that wait has succeeded.
rt::Window* openWindow(std::string_view caption, rt::WindowKind kind) {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == caption && w->kind() == kind) return w;
    return nullptr;
}

class Screenshots : public FrameShots {
protected:
    void SetUp() override {
        FrameShots::SetUp();
        copyFiles(QUELT_DEFAULT_DATA);
    }

    // Grabs the widget into name (in the directory the test started in) and checks that it
    // shows something and has about the expected size.
    QImage shoot(QWidget* widget, const std::string& name, QSize least, QSize most) {
        // The size limits are inclusive and wide, so they catch a collapsed or runaway layout
        // rather than a shift of a few pixels. EXPECT lets the remaining checks run after one
        // fails, and the file name in the message tells which picture it was.
        const QImage shot = rt::test::shoot(widget, shots_ / name);
        EXPECT_GE(shot.width(), least.width()) << name;
        EXPECT_GE(shot.height(), least.height()) << name;
        EXPECT_LE(shot.width(), most.width()) << name;
        EXPECT_LE(shot.height(), most.height()) << name;
        return shot;
    }

    // The picture an image control shows.
    QPixmap picture(const rt::Window& w, int control) {
        // qobject_cast gives null for a missing widget as well as for one that is not a label.
        // Either way the caller gets an empty pixmap, whose 0 by 0 size fails the size check in
        // the test.
        auto* label = qobject_cast<QLabel*>(qt->face.controlWidget(w, control));
        return label ? label->pixmap() : QPixmap();
    }
};

// Walks one session through the real widgets: open the frame, choose the parameter list from the
// menu, grab both, then close the list and leave the program. Each step waits for its window to
// appear or vanish before the next event is sent.
TEST_F(Screenshots, TheFrameAndTheParameterList) {
    bool ended = false;
    MainSteps steps;
    steps.getConstants = Get_Constants;
    // Stands in for the password step: elements 1 to 8 of UserAccess are granted directly, so no
    // login has to be answered.
    steps.verifyPassword = [] {
        for (std::size_t r = 1; r <= 8; ++r) UserAccess[r] = 1;
    };
    // Main returns only when the program ends, so it gets its own thread while the test goes on
    // turning events. The flag tells the test that Main has really returned.
    rt::start([&] {
        Main(steps);
        ended = true;
    });
    ASSERT_TRUE(turnUntil([] { return openWindow(kFrame, rt::WindowKind::Frame) != nullptr; }));
    rt::Window& frame = *openWindow(kFrame, rt::WindowKind::Frame);
    auto* main = qobject_cast<QMainWindow*>(qt->face.widgetOf(frame));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->menuBar()->actions().size(), 8);
    // Qt counts a separator as an action, hence 6 + 1 + 4 = 11.
    EXPECT_EQ(main->findChild<QToolBar*>()->actions().size(), 11);  // six, a separator, four
    // Some further turns give the status bar time to get its labels before they are looked for.
    turns(20);
    EXPECT_FALSE(main->statusBar()->findChildren<QLabel*>().empty());
    shoot(main, "main_window.png", {600, 400}, {1400, 1000});

    // The menu choice is reported as an event with the item's number, so no mouse position is
    // involved.
    rt::face::report(frame.id(), rt::Ev::Accepted, M::Constants);
    ASSERT_TRUE(turnUntil([] { return openWindow(kParameters, rt::WindowKind::Child) != nullptr; }));
    rt::Window& list = *openWindow(kParameters, rt::WindowKind::Child);
    QWidget* box = qt->face.controlWidget(list, ParameterList::kList);
    ASSERT_NE(box, nullptr);
    auto* view = box->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // Sized to its designed ten rows, with the tabs of its sort orders right above them.
    ASSERT_TRUE(turnUntil([&] { return view->model()->rowCount() == 10; }));
    EXPECT_EQ(list.visibleRows(ParameterList::kList), 10);
    QWidget* tabs = qt->face.controlWidget(list, ParameterList::kSheet);
    ASSERT_NE(tabs, nullptr);
    // The tabs must end above the list with a gap under 20 pixels: with the tabs ending at 40, a
    // list starting at 45 passes, while one at 60 gives 20 and fails.
    EXPECT_LT(tabs->geometry().bottom(), box->geometry().top());
    EXPECT_LT(box->geometry().top() - tabs->geometry().bottom(), 20);
    // The Qt model delivers Unicode text, so this expectation is built from UTF-8 and not from
    // cp1251 like the captions.
    EXPECT_TRUE(view->model()->index(0, 0).data().toString().startsWith(QString::fromUtf8("Наименование типа оплаты")))
        << view->model()->index(0, 0).data().toString().toStdString();
    shoot(qt->face.widgetOf(list), "parameter_list.png", {400, 200}, {1400, 1000});
    // The second picture takes the whole frame while the list is still open, which shows the child
    // in its place.
    shoot(main, "main_window_with_list.png", {600, 400}, {1400, 1000});

    // The child is closed and seen to be gone before Exit goes to the frame, so the end of Main is
    // tested with no list open.
    rt::face::report(list.id(), rt::Ev::Accepted, ParameterList::kClose);
    ASSERT_TRUE(turnUntil([] { return openWindow(kParameters, rt::WindowKind::Child) == nullptr; }));
    rt::face::report(frame.id(), rt::Ev::Accepted, M::Exit);
    EXPECT_TRUE(turnUntil([&] { return ended; }));
}

// Each dialog runs on its own thread, and its picture is checked for the exact size, while the
// window around it only has to be at least as large as the picture.
TEST_F(Screenshots, TheSplashAndAboutShowTheirPictures) {
    bool splashEnded = false;
    rt::start([&] {
        Splash();
        splashEnded = true;
    });
    ASSERT_TRUE(turnUntil([] { return openWindow("", rt::WindowKind::Dialog) != nullptr; }));
    rt::Window& splash = *openWindow("", rt::WindowKind::Dialog);
    EXPECT_EQ(picture(splash, SplashControl::Picture).size(), QSize(240, 160));
    shoot(qt->face.widgetOf(splash), "splash.png", {240, 160}, {900, 700});
    // The splash has no button pressed here: a left mouse click, reported as an alert key, is what
    // ends it.
    rt::face::report(splash.id(), rt::Ev::AlertKey, 0, rt::Key::MouseLeft);
    // About is started only after Splash has returned, so the two dialogs are never open together
    // in this test.
    ASSERT_TRUE(turnUntil([&] { return splashEnded; }));

    bool aboutEnded = false;
    rt::start([&] {
        _About();
        aboutEnded = true;
    });
    const std::string_view kAbout = "О программе"_cp;
    ASSERT_TRUE(turnUntil([&] { return openWindow(kAbout, rt::WindowKind::Dialog) != nullptr; }));
    rt::Window& about = *openWindow(kAbout, rt::WindowKind::Dialog);
    EXPECT_EQ(picture(about, AboutControl::Picture).size(), QSize(160, 120));
    shoot(qt->face.widgetOf(about), "about.png", {160, 120}, {900, 700});
    rt::face::report(about.id(), rt::Ev::Accepted, AboutControl::Ok);
    EXPECT_TRUE(turnUntil([&] { return aboutEnded; }));
}

}  // namespace
}  // namespace core::testing
