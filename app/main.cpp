// The program: the Qt application, the face of the windows, and the program's threads with
// ProgramStart on the first of them.

#include "app/program_procedures.h"
#include "core/mainwindow/frame_actions_qt.h"
#include "core/mainwindow/program_start.h"
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/thread/scheduler.h"
#include "platform/window/face.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);  // the program ends when Main returns
    rt::QtFace face;
    rt::setWindowFace(&face);
    rt::QtEventPump pump;
    rt::setEventPump(&pump);
    core::installQtFrameActions(face);

    app::registerProgramProcedures();
    int code = 0;
    rt::runScheduler([&code] { code = core::ProgramStart(); });

    rt::setEventPump(nullptr);
    rt::setWindowFace(nullptr);
    return code;
}
