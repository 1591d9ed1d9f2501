// The window model's example program under the Qt face.

#include "examples/windows_demo/demo_procedures.h"
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace rt::literals;
    // Qt needs its application object before any widget, so it comes first.
    QApplication app(argc, argv);
    rt::QtFace face;
    rt::QtEventPump pump;
    // Face and pump are installed before the scheduler runs the frame.
    rt::setWindowFace(&face);
    rt::setEventPump(&pump);
    rt::setButtonTexts("&OK,&Да,&Нет,Пре&рвать,&Повторить,&Игнорировать,&Отменить,&Справка"_cp);
    rt::setClipboardKeyAliases();
    rt::runScheduler(demo::frame);
    // Both pointers are cleared before the local objects they point to are destroyed.
    rt::setEventPump(nullptr);
    rt::setWindowFace(nullptr);
    return 0;
}
