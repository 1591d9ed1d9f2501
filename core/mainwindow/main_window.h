#pragma once
// Main: the program's frame "Квелт" with its menu, toolbar and status bar. Before the frame
// shows it reads the option flags, stores the print-menu template and runs the start-up
// preparation and the splash; once the frame is open (position from section "Main") it runs
// the login and enables what the user's rights allow. Its loop starts each chosen procedure
// on a thread of its own, forwards the shared record buttons to the active child window's
// thread, and writes weekday, date and time into the status bar every second.

#include <functional>

namespace core {

// Control numbers of the frame.
namespace MainMenu {
// Menus.
inline constexpr int File = 1, Edit = 2, Books = 3, Operations = 4, Reports = 5, BuiltIn = 6,
                     Archives = 7, Windows = 8, Help = 9;
// "Файл"
inline constexpr int Users = 101, ChangePassword = 102, Printers = 103, Constants = 104,
                     PreviewReports = 105, ExportWord = 106, Exit = 107;
// "Правка"
inline constexpr int Cut = 201, Copy = 202, Paste = 203;
// "Справочники"
inline constexpr int Clients = 301, GoodsTypes = 302, Goods = 303;
// "Операции"
inline constexpr int Receipts = 401, Sales = 402, Cash = 403, Invoices = 404, Moves = 405,
                     Fictions = 406, Notepad = 407, Critical = 408;
// "Отчеты" and its submenu
inline constexpr int Selections = 501, CustomReports = 502;
inline constexpr int PriceList = 601, Stock = 602, SalesReport = 603, ReceiptsReport = 604,
                     CashReports = 605, SalesRegister = 606, ReceiptsRegister = 607,
                     ClientCard = 608, GoodsCard = 609, Managers = 610, Profit = 611;
// "Архивы"
inline constexpr int Backup = 701, Restore = 702;
// "Окно"
inline constexpr int Tile = 801, Cascade = 802, Arrange = 803;
// "&?"
inline constexpr int Contents = 901, Search = 902, UsingHelp = 903, About = 904;
}  // namespace MainMenu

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
