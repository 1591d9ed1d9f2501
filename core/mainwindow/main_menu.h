#pragma once
// The main menu as one table of rows: the frame builds its menus from it, starts the named
// procedure of the chosen row on a thread of its own and enables the rows the user's rights
// allow; the names it starts head the list of the procedure table's names.

#include "platform/window/binding.h"

#include <span>
#include <string_view>
#include <vector>

namespace core {

// Control numbers of the frame's menus.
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

struct MenuRow {
    enum Kind { Menu, Item, Check, Separator };

    Kind kind;
    int id;                           // control number (separators: 0)
    int parent;                       // 0: the menu bar
    std::string_view text = {};       // cp1251
    const char* procedure = nullptr;  // started on a thread of its own; nullptr: the frame acts
    int right = 0;                    // UserAccess index that enables the row; 0: always on
    std::string_view helpLine = {};
    const char* shortcut = nullptr;
    rt::Binding (*flag)() = nullptr;  // check entries: the variable they show and flip
};

// Every row in the order of the menus.
std::span<const MenuRow> mainMenuRows();
// The row with the control number; nullptr when none.
const MenuRow* mainMenuRow(int id);

// Every name the procedure table holds from the start: the procedures the menu starts, in
// its order, then those that only other procedures call.
const std::vector<std::string_view>& namedProcedureNames();

}  // namespace core
