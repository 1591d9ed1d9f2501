/*
 * Holds the main menu as constant rows and answers two lookups over them: the row with a given
 * control number, and the names the procedure table starts with. The frame walks the rows in order
 * to build its menus, so a menu's row stands above the rows that name it as parent. A row with a
 * procedure starts that procedure, while an item without one leaves the work to the frame. A new
 * item therefore needs a number of its own and, when it has no procedure, a case in the frame's
 * handler.
 */
#include "core/mainwindow/main_menu.h"

#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/preview_reports.h"
#include "core/service_globals.h"
#include "platform/text/cp1251.h"

#include <algorithm>

namespace core {

using namespace rt::literals;

namespace {

namespace M = MainMenu;
using R = MenuRow;

// The table stores pointers to these two functions, not bindings, so the binding to the global
// flag is made only when the frame adds the check entry. Choosing the entry then flips
// PreviewReports itself, with no copy to keep in step.
rt::Binding previewReportsFlag() { return rt::bind(PreviewReports); }
rt::Binding exportWordFlag() { return rt::bind(ExportWord); }

// kind, id, parent, text, procedure, right, help line, shortcut, flag
const MenuRow kRows[] = {
    {R::Menu, M::File, 0, "Файл"_cp},
    {R::Item, M::Users, M::File, "Настройка прав пользователей"_cp, Proc::Browse_USR, Right::Administration},
    {R::Item, M::ChangePassword, M::File, "Смена пароля"_cp, Proc::Change_Password},
    {R::Item, M::Printers, M::File, "Принтера..."_cp, nullptr, 0, "Выбор и настройка принтера"_cp},
    {R::Item, M::Constants, M::File, "Константы программы"_cp, Proc::Browse_STP},
    {R::Separator, 0, M::File},
    {R::Check, M::PreviewReports, M::File, "Просмотр отчетов перед печатью"_cp, nullptr, 0, {}, nullptr,
     previewReportsFlag},
    {R::Check, M::ExportWord, M::File, "Экспортировать отчет в MSWord"_cp, nullptr, 0, {}, nullptr,
     exportWordFlag},
    {R::Separator, 0, M::File},
    {R::Item, M::Exit, M::File, "Выход"_cp, nullptr, 0, "Выход из программы"_cp},

    {R::Menu, M::Edit, 0, "Правка"_cp},
    {R::Item, M::Cut, M::Edit, "Вырезать"_cp, nullptr, 0,
     "Удаление выделенного фрагмента в буфер обмена"_cp, "Ctrl+X"},
    {R::Item, M::Copy, M::Edit, "Копировать"_cp, nullptr, 0,
     "Копирование выделенного фрагмента в буфер обмена"_cp, "Ctrl+C"},
    {R::Item, M::Paste, M::Edit, "Вставить"_cp, nullptr, 0,
     "Вставка содержимого буфера обмена в позицию курсора"_cp, "Ctrl+V"},

    {R::Menu, M::Books, 0, "Справочники"_cp, nullptr, Right::Critical},
    {R::Item, M::Clients, M::Books, "Справочник клиентов"_cp, Proc::Browse_CLI},
    {R::Item, M::GoodsTypes, M::Books, "Справочник типов товаров"_cp, Proc::Browse_TTV},
    {R::Item, M::Goods, M::Books, "Справочник товаров"_cp, Proc::Browse_STV},

    {R::Menu, M::Operations, 0, "Операции"_cp},
    {R::Item, M::Receipts, M::Operations, "Поступление товаров"_cp, Proc::Browse_In, Right::Receipts},
    {R::Item, M::Sales, M::Operations, "Отпуск товаров"_cp, Proc::Browse_Out, Right::Sales},
    {R::Item, M::Cash, M::Operations, "Кассовые операции"_cp, Proc::Browse_Kas, Right::Cash},
    {R::Item, M::Invoices, M::Operations, "Счет - фактуры"_cp, Proc::Browse_Fac, Right::Invoices},
    {R::Item, M::Moves, M::Operations, "Внутренние перемещения товаров"_cp, Proc::Move_STV},
    {R::Item, M::Fictions, M::Operations, "Фиктивные операции"_cp, Proc::Browse_Fiction},
    {R::Separator, 0, M::Operations},
    {R::Item, M::Notepad, M::Operations, "Блокнот"_cp, Proc::Browse_Memo},
    {R::Item, M::Critical, M::Operations, "Критичные операции"_cp, Proc::Browse_OOP},

    {R::Menu, M::Reports, 0, "Отчеты"_cp},
    {R::Item, M::Selections, M::Reports, "Настройка выборок"_cp, Proc::Select_HS},
    {R::Menu, M::BuiltIn, M::Reports, "Встроенные отчеты"_cp},
    {R::Item, M::PriceList, M::BuiltIn, "Прайс-листы"_cp, Proc::Print_PriceList},
    {R::Item, M::Stock, M::BuiltIn, "Отчет по остаткам"_cp, Proc::Print_Ost},
    {R::Item, M::SalesReport, M::BuiltIn, "Отчет продаж"_cp, Proc::Check_Out},
    {R::Item, M::ReceiptsReport, M::BuiltIn, "Отчет поступлений"_cp, Proc::Check_In},
    {R::Item, M::CashReports, M::BuiltIn, "Кaсовые отчеты"_cp, Proc::Check_Kassa_Day},  // a Latin a
    {R::Item, M::SalesRegister, M::BuiltIn, "Реестр продаж"_cp, Proc::Reestr_Out},
    {R::Item, M::ReceiptsRegister, M::BuiltIn, "Реестр поступлений"_cp, Proc::Reestr_In},
    {R::Item, M::ClientCard, M::BuiltIn, "Карточка клиента"_cp, Proc::Print_Cli_Card},
    {R::Item, M::GoodsCard, M::BuiltIn, "Карточка товара"_cp, Proc::Print_STV_Card},
    {R::Item, M::Managers, M::BuiltIn, "Отчет по менеджерам"_cp, Proc::Check_MN},
    {R::Item, M::Profit, M::BuiltIn, "Отчет продаж по прибыли"_cp, Proc::Check_Prib},
    {R::Item, M::CustomReports, M::Reports, "Настраиваемые отчеты"_cp, Proc::TVK_Manager},

    {R::Menu, M::Archives, 0, "Архивы"_cp},
    {R::Item, M::Backup, M::Archives, "Архивация данных"_cp, Proc::Browse_Backup},
    {R::Item, M::Restore, M::Archives, "Восстановление данных"_cp, Proc::Browse_Restore},

    {R::Menu, M::Windows, 0, "Окно"_cp, nullptr, 0,
     "Размещение окон на экране и переход к указанному окну"_cp},
    {R::Item, M::Tile, M::Windows, "Мозаика"_cp, nullptr, 0, "Показать все открытые окна"_cp},
    {R::Item, M::Cascade, M::Windows, "Каскад"_cp, nullptr, 0, "Наложить окна друг на друга"_cp},
    {R::Item, M::Arrange, M::Windows, "Упорядочить все"_cp, nullptr, 0,
     "Упорядочивание значков всех окон"_cp},

    {R::Menu, M::Help, 0, "&?", nullptr, 0, "Получение справочных сведенией о программе"_cp},
    {R::Item, M::Contents, M::Help, "Содержание"_cp, nullptr, 0, "Просмотр оглавления справочника"_cp},
    {R::Item, M::Search, M::Help, "Поиск справки о..."_cp, nullptr, 0,
     "Поиск справки по ключевым словам"_cp},
    {R::Item, M::UsingHelp, M::Help, "Работа со справкой"_cp, nullptr, 0,
     "Как пользоваться справочной системой в Windows"_cp},
    {R::Separator, 0, M::Help},
    {R::Item, M::About, M::Help, "О программе..."_cp, nullptr, 0,
     "Вывод сведений о программе, ее версии и авторских правах"_cp},
};

// Not on the menu: called by lists and forms on their own thread.
constexpr std::string_view kCalledOnly[] = {
    Proc::Make_Fiction, Proc::Update_KAS, Proc::Print_Menu, Proc::TVK_Manager_Nakl,
    Proc::TVK_Manager_Kas,
};

}  // namespace

// The span views the static table, so it stays valid while the program runs, and its rows are
// read-only.
std::span<const MenuRow> mainMenuRows() { return kRows; }

// Searches from the top and returns a pointer into the static table, which the caller must not
// free. 401 gives the row of Receipts with its procedure and right; a toolbar number such as 2013
// is in no row and gives nullptr, so it has to be turned into its menu entry first.
const MenuRow* mainMenuRow(int id) {
    // Separators carry 0, so without this check a lookup of 0 would return the first separator
    // instead of nothing.
    if (id == 0) return nullptr;
    for (const MenuRow& r : kRows)
        if (r.id == id) return &r;
    return nullptr;
}

// The list is built on the first call, and later calls return the same object. Its views point at
// the name constants and own no text.
const std::vector<std::string_view>& namedProcedureNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        // Menus, separators and rows the frame handles itself have no procedure and are passed
        // over. The search compares text, not pointers, since the list holds string views, so a
        // procedure named by two rows would enter once, at its first place. The list begins with
        // Browse_USR, Change_Password, Browse_STP.
        for (const MenuRow& r : kRows)
            if (r.procedure && std::find(v.begin(), v.end(), r.procedure) == v.end())
                v.emplace_back(r.procedure);
        // These are appended without a check for repeats, so a name that moves onto the menu has
        // to leave kCalledOnly or it would appear twice.
        v.insert(v.end(), std::begin(kCalledOnly), std::end(kCalledOnly));
        return v;
    }();
    return names;
}

}  // namespace core
