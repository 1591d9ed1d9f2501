#pragma once

#include "core/mainwindow/main_window.h"

namespace core {

// Puts the runtime into the Russian locale: month names, message-box button texts, the
// runtime's error texts, and the clipboard key aliases of every window.
void setRussianLocale();

// The program's main body; returns the process exit code. `steps` replaces Main's own.
int ProgramStart();
int ProgramStart(const MainSteps& steps);

}  // namespace core
