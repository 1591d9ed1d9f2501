#pragma once
// Main: the program's frame "Квелт" with its menu, toolbar and status bar. Before the frame
// shows it reads the option flags, stores the print-menu template and runs the start-up
// preparation and the splash; once the frame is open (position from section "Main") it runs
// the login and enables what the user's rights allow. Its loop starts each chosen procedure
// on a thread of its own, forwards the shared record buttons to the active child window's
// thread, and writes weekday, date and time into the status bar every second.

#include "core/mainwindow/main_menu.h"

#include <functional>

namespace core {

// The main window's own toolbar buttons (after the record buttons 2000..2012).
namespace MainTool {
inline constexpr int Receipts = 2013, Sales = 2014, Cash = 2015, Invoices = 2016;
}

// The start-up steps Main runs on its thread, in its order.
struct MainSteps {
    std::function<void()> getConstants;    // before the frame
    std::function<void()> splash;          // before the frame
    std::function<void()> verifyPassword;  // once the frame is open; returns only after a login
    std::function<void()> about;           // "О программе..."
};

// The procedure name each menu entry or toolbar button starts (nullptr: none).
const char* startedBy(int control);

// Main with Get_Constants, Splash, Verify_Password and _About.
void Main();
void Main(const MainSteps& steps);

}  // namespace core
