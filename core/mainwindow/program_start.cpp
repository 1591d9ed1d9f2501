/*
 * Runs the program from start to exit: one round of setup in prepare, then Main, then exit code 0.
 * Both entry points share the setup and differ only in whether the caller hands Main its steps.
 */
#include "core/mainwindow/program_start.h"

#include "core/data/file_names.h"
#include "core/data/module_data.h"
#include "core/data/stretch_ahead.h"
#include "core/integrity/install_routines.h"
#include "core/mainwindow/main_window.h"
#include "core/params/browse_stp.h"
#include "core/start_settings.h"
#include "core/upgrade/upgrade_data_file.h"
#include "platform/datetime/locale.h"
#include "platform/errors/error_texts.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"

namespace core {

using namespace rt::literals;

void setRussianLocale() {
    rt::setRussianDateLocale();
    // One comma-separated string carries eight button texts. The & stands before the access
    // letter, which need not be the first: "Пре&рвать" takes р, since "&Повторить" already uses П.
    rt::setButtonTexts("&OK,&Да,&Нет,Пре&рвать,&Повторить,&Игнорировать,&Отменить,&Справка"_cp);
    rt::setRussianErrorTexts();
    rt::setClipboardKeyAliases();
}

namespace {

// Everything before the main window.
void prepare() {
    initMainModuleData();
    installDataFileUpgrade();
    installIntegrityRoutines();
    registerParameterList();
    setRussianLocale();
    loadFileNames(kIniFile);
    stretchDataKeysAhead();  // the first file open waits for it
    readStartSettings();
}

}  // namespace

int ProgramStart() {
    prepare();
    Main();
    return 0;
}

int ProgramStart(const MainSteps& steps) {
    prepare();
    Main(steps);
    return 0;
}

}  // namespace core
