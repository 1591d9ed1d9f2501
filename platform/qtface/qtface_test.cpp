#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace {

using namespace rt::literals;

// Runs scheduler turns (and so Qt's events) until done() holds; false when it never did.
template <class Done>
bool turnUntil(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) rt::yield();
    return done();
}

TEST(QtFace, FrameWithAChildShowsCyrillicText) {
    static int argc = 1;
    static char name[] = "rt_qtface_test";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    rt::QtFace face;
    rt::QtEventPump pump;
    rt::setWindowFace(&face);
    rt::setEventPump(&pump);

    std::string client("Иванов Иван Иванович"_cp);
    bool childOpen = false;
    int childThread = 0;
    const int frameThread = rt::start([&] {
        rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
        frame.menu(1, 0, "&Файл"_cp);
        frame.menuItem(2, 1, "Выход"_cp, "Выход из программы"_cp);
        frame.menu(3, 0, "Справочники"_cp);
        frame.toolButton(2000, "INSERT.ICO", "Добавить новую запись"_cp);
        frame.setStatusZones({200, 200, 160, 60});
        frame.setStatusText(3, "Понедельник, 05.03.2001"_cp);
        frame.setSize(900, 600);
        frame.open();
        childThread = rt::start([&] {
            rt::Window w(rt::WindowKind::Child, "Справочник клиентов"_cp);
            w.prompt(1, "&Название:"_cp);
            w.entry(2, rt::bind(client), "@s40");
            w.check(3, "Головная организация"_cp, rt::Binding{});
            w.button(4, "&Сохранить"_cp);
            w.button(5, "&Отменить"_cp);
            w.setSize(520, 260);
            w.open();
            childOpen = true;
            while (auto ev = w.accept()) {
            }
            childOpen = false;
        });
        while (auto ev = frame.accept())
            if (ev->event == rt::Ev::Accepted && ev->control == 2) frame.close();
    });
    ASSERT_TRUE(turnUntil([&] { return childOpen; }));
    for (int i = 0; i < 50; ++i) rt::yield();

    rt::Window* frame = rt::frameWindow();
    ASSERT_NE(frame, nullptr);
    QWidget* top = face.widgetOf(*frame);
    ASSERT_NE(top, nullptr);
    auto* entry = qobject_cast<QLineEdit*>(face.controlWidget(*rt::topWindow(childThread), 2));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QString::fromUtf8("Иванов Иван Иванович"));

    const QImage shot = top->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save("qtface_frame.png");
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << "the screenshot is blank";

    // Typing into the Qt entry reaches the variable of the child's thread.
    entry->setText(QString::fromUtf8("Петров"));
    rt::face::report(rt::topWindow(childThread)->id(), rt::Ev::Accepted, 2);
    for (int i = 0; i < 20; ++i) rt::yield();
    EXPECT_EQ(client, "Петров"_cp);

    rt::face::report(frame->id(), rt::Ev::Accepted, 2);  // Файл / Выход
    EXPECT_TRUE(turnUntil([&] { return rt::threadCount() == 1; }));
    EXPECT_FALSE(childOpen);
    (void)frameThread;
    rt::runScheduler();
    rt::setEventPump(nullptr);
    rt::setWindowFace(nullptr);
}

}  // namespace
