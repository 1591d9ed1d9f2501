// The program: the Qt application, the face of the windows, and the program's threads with
// ProgramStart on the first of them. The key stretch of the data files begins before Qt
// starts, so that Qt's start runs beside it (ProgramStart reads the settings again).

#include "app/program_procedures.h"
#include "core/data/encipher_notices.h"
#include "core/data/file_names.h"
#include "core/data/stretch_ahead.h"
#include "core/mainwindow/frame_actions_qt.h"
#include "core/mainwindow/program_start.h"
#include "core/start_settings.h"
#include "platform/qtface/qt_event_pump.h"
#include "platform/qtface/qt_face.h"
#include "platform/thread/scheduler.h"
#include "platform/window/face.h"

#include <QApplication>

int main(int argc, char** argv) {
    core::collectEncipherFailures();
    core::loadFileNames(core::kIniFile);
    core::stretchDataKeysAhead();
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
