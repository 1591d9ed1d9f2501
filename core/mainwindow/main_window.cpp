#include "core/mainwindow/main_window.h"

#include "core/framework/procedure.h"
#include "core/framework/shared_toolbar.h"
#include "core/login/login_state.h"
#include "core/mainwindow/frame_actions.h"
#include "core/mainwindow/procedure_table.h"
#include "core/mainwindow/service_globals.h"
#include "core/mainwindow/status_clock.h"
#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/preview_reports.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/events.h"

#include <string_view>

namespace core {

using namespace rt::literals;

namespace {

namespace M = MainMenu;

struct Started {
    int control;
    const char* procedure;
};

constexpr Started kStarted[] = {
    {M::Users, Proc::Browse_USR},         {M::ChangePassword, Proc::Change_Password},
    {M::Constants, Proc::Browse_STP},     {M::Clients, Proc::Browse_CLI},
    {M::GoodsTypes, Proc::Browse_TTV},    {M::Goods, Proc::Browse_STV},
    {M::Receipts, Proc::Browse_In},       {M::Sales, Proc::Browse_Out},
    {M::Cash, Proc::Browse_Kas},          {M::Invoices, Proc::Browse_Fac},
    {M::Moves, Proc::Move_STV},           {M::Fictions, Proc::Browse_Fiction},
    {M::Notepad, Proc::Browse_Memo},      {M::Critical, Proc::Browse_OOP},
    {M::Selections, Proc::Select_HS},     {M::PriceList, Proc::Print_PriceList},
    {M::Stock, Proc::Print_Ost},          {M::SalesReport, Proc::Check_Out},
    {M::ReceiptsReport, Proc::Check_In},  {M::CashReports, Proc::Check_Kassa_Day},
    {M::SalesRegister, Proc::Reestr_Out}, {M::ReceiptsRegister, Proc::Reestr_In},
    {M::ClientCard, Proc::Print_Cli_Card}, {M::GoodsCard, Proc::Print_STV_Card},
    {M::Managers, Proc::Check_MN},        {M::Profit, Proc::Check_Prib},
    {M::CustomReports, Proc::TVK_Manager}, {M::Backup, Proc::Browse_Backup},
    {M::Restore, Proc::Browse_Restore},
    {MainTool::Receipts, Proc::Browse_In}, {MainTool::Sales, Proc::Browse_Out},
    {MainTool::Cash, Proc::Browse_Kas},   {MainTool::Invoices, Proc::Browse_Fac},
};

// What right n (1..6) enables.
struct RightRule {
    int right;
    int controls[2];
};
constexpr RightRule kRights[] = {
    {Right::Administration, {M::Users, 0}},
    {Right::Receipts, {M::Receipts, MainTool::Receipts}},
    {Right::Sales, {M::Sales, MainTool::Sales}},
    {Right::Cash, {M::Cash, MainTool::Cash}},
    {Right::Invoices, {M::Invoices, MainTool::Invoices}},
    {Right::Critical, {M::Books, 0}},
};

struct DesignedTool {
    int number;
    const char* icon;
    std::string_view tooltip;
};
constexpr DesignedTool kRecordTools[] = {
    {Tool::Insert, "INSERT.ICO", "Добавить новую запись"_cp},
    {Tool::Change, "EDIT.ICO", "Изменить эту запись"_cp},
    {Tool::Delete, "DELETE.ICO", "Удалить эту запись"_cp},
    {Tool::Select, "MARK.ICO", "Выбрать эту запись"_cp},
    {Tool::Ditto, "DITTO.ICO", "Предыдущее значение"_cp},
    {Tool::Help, "HELP.ICO", "Справка"_cp},
};

// Posted to the frame's thread when a list or form changed the shared record buttons.
constexpr int kToolbarChanged = rt::Ev::User + 1;

class MainWindow : public Procedure {
public:
    explicit MainWindow(const MainSteps& steps) : Procedure("Main", {}), steps_(steps) {
        setWindowKind(rt::WindowKind::Frame);
    }

private:
    bool beforeOpen() override {
        readPreviewReports(kIniFile);
        readExportWord(kIniFile);
        PrintMenuTemplate = printMenuTemplateText();
        if (steps_.getConstants) steps_.getConstants();
        if (steps_.splash) steps_.splash();
        return true;
    }

    void layout(rt::Window& w) override {
        w.setCaption("Квелт"_cp);
        w.setIcon("QUELT.ICO");
        w.setBackground("BACKGRND.BMP", true);
        // Maximised until the user's own position and size are kept.
        if (rt::getProfileInt(kIniFile, "Main", "XPosit", 0) == 0)
            w.setMaximized(true);
        else
            w.setSize(800, 560);

        w.menu(M::File, 0, "Файл"_cp);
        w.menuItem(M::Users, M::File, "Настройка прав пользователей"_cp);
        w.menuItem(M::ChangePassword, M::File, "Смена пароля"_cp);
        w.menuItem(M::Printers, M::File, "Принтера..."_cp, "Выбор и настройка принтера"_cp);
        w.menuItem(M::Constants, M::File, "Константы программы"_cp);
        w.menuSeparator(M::File);
        w.menuCheck(M::PreviewReports, M::File, "Просмотр отчетов перед печатью"_cp, rt::bind(PreviewReports));
        w.menuCheck(M::ExportWord, M::File, "Экспортировать отчет в MSWord"_cp, rt::bind(ExportWord));
        w.menuSeparator(M::File);
        w.menuItem(M::Exit, M::File, "Выход"_cp, "Выход из программы"_cp);

        w.menu(M::Edit, 0, "Правка"_cp);
        w.menuItem(M::Cut, M::Edit, "Вырезать"_cp, "Удаление выделенного фрагмента в буфер обмена"_cp).shortcut = "Ctrl+X";
        w.menuItem(M::Copy, M::Edit, "Копировать"_cp, "Копирование выделенного фрагмента в буфер обмена"_cp).shortcut = "Ctrl+C";
        w.menuItem(M::Paste, M::Edit, "Вставить"_cp, "Вставка содержимого буфера обмена в позицию курсора"_cp).shortcut = "Ctrl+V";

        w.menu(M::Books, 0, "Справочники"_cp);
        w.menuItem(M::Clients, M::Books, "Справочник клиентов"_cp);
        w.menuItem(M::GoodsTypes, M::Books, "Справочник типов товаров"_cp);
        w.menuItem(M::Goods, M::Books, "Справочник товаров"_cp);

        w.menu(M::Operations, 0, "Операции"_cp);
        w.menuItem(M::Receipts, M::Operations, "Поступление товаров"_cp);
        w.menuItem(M::Sales, M::Operations, "Отпуск товаров"_cp);
        w.menuItem(M::Cash, M::Operations, "Кассовые операции"_cp);
        w.menuItem(M::Invoices, M::Operations, "Счет - фактуры"_cp);
        w.menuItem(M::Moves, M::Operations, "Внутренние перемещения товаров"_cp);
        w.menuItem(M::Fictions, M::Operations, "Фиктивные операции"_cp);
        w.menuSeparator(M::Operations);
        w.menuItem(M::Notepad, M::Operations, "Блокнот"_cp);
        w.menuItem(M::Critical, M::Operations, "Критичные операции"_cp);

        w.menu(M::Reports, 0, "Отчеты"_cp);
        w.menuItem(M::Selections, M::Reports, "Настройка выборок"_cp);
        w.menu(M::BuiltIn, M::Reports, "Встроенные отчеты"_cp);
        w.menuItem(M::PriceList, M::BuiltIn, "Прайс-листы"_cp);
        w.menuItem(M::Stock, M::BuiltIn, "Отчет по остаткам"_cp);
        w.menuItem(M::SalesReport, M::BuiltIn, "Отчет продаж"_cp);
        w.menuItem(M::ReceiptsReport, M::BuiltIn, "Отчет поступлений"_cp);
        w.menuItem(M::CashReports, M::BuiltIn, "Кaсовые отчеты"_cp);  // the second letter is a Latin a
        w.menuItem(M::SalesRegister, M::BuiltIn, "Реестр продаж"_cp);
        w.menuItem(M::ReceiptsRegister, M::BuiltIn, "Реестр поступлений"_cp);
        w.menuItem(M::ClientCard, M::BuiltIn, "Карточка клиента"_cp);
        w.menuItem(M::GoodsCard, M::BuiltIn, "Карточка товара"_cp);
        w.menuItem(M::Managers, M::BuiltIn, "Отчет по менеджерам"_cp);
        w.menuItem(M::Profit, M::BuiltIn, "Отчет продаж по прибыли"_cp);
        w.menuItem(M::CustomReports, M::Reports, "Настраиваемые отчеты"_cp);

        w.menu(M::Archives, 0, "Архивы"_cp);
        w.menuItem(M::Backup, M::Archives, "Архивация данных"_cp);
        w.menuItem(M::Restore, M::Archives, "Восстановление данных"_cp);

        w.menu(M::Windows, 0, "Окно"_cp).helpLine =
            std::string("Размещение окон на экране и переход к указанному окну"_cp);
        w.menuItem(M::Tile, M::Windows, "Мозаика"_cp, "Показать все открытые окна"_cp);
        w.menuItem(M::Cascade, M::Windows, "Каскад"_cp, "Наложить окна друг на друга"_cp);
        w.menuItem(M::Arrange, M::Windows, "Упорядочить все"_cp, "Упорядочивание значков всех окон"_cp);

        w.menu(M::Help, 0, "&?").helpLine = std::string("Получение справочных сведенией о программе"_cp);
        w.menuItem(M::Contents, M::Help, "Содержание"_cp, "Просмотр оглавления справочника"_cp);
        w.menuItem(M::Search, M::Help, "Поиск справки о..."_cp, "Поиск справки по ключевым словам"_cp);
        w.menuItem(M::UsingHelp, M::Help, "Работа со справкой"_cp, "Как пользоваться справочной системой в Windows"_cp);
        w.menuSeparator(M::Help);
        w.menuItem(M::About, M::Help, "О программе..."_cp,
                   "Вывод сведений о программе, ее версии и авторских правах"_cp);

        for (const DesignedTool& t : kRecordTools) w.toolButton(t.number, t.icon, t.tooltip).enabled = false;
        w.toolSeparator();
        w.toolButton(MainTool::Receipts, "Files10.ico", "Поступление товаров"_cp);
        w.toolButton(MainTool::Sales, "Folder05.ico", "Отпуск товаров"_cp);
        w.toolButton(MainTool::Cash, "Book04.ico", "Кассовые операции"_cp);
        w.toolButton(MainTool::Invoices, "Mail02b.ico", "Счет - фактуры"_cp);

        w.setStatusZones({0, 60, 200, 60});
    }

    void setup() override {
        rt::Window& w = window();
        frameThread_ = rt::currentThread();
        sharedToolbar().reset();
        setToolbarDisplay([thread = frameThread_](const SharedToolbar&) {
            rt::post(kToolbarChanged, 0, thread);
        });

        if (steps_.verifyPassword) steps_.verifyPassword();

        for (const RightRule& r : kRights)
            for (int n : r.controls)
                if (n) w.setEnabled(n, UserAccess[static_cast<std::size_t>(r.right)] != 0);

        if (w.timer() < 1 || w.timer() > 100) w.setTimer(100);
        showClock();
    }

    void onReturn() override {
        setToolbarDisplay(nullptr);
        sharedToolbar().reset();
    }

    void onEvent(const rt::WindowEvent& ev) override {
        rt::Window& w = window();
        switch (ev.event) {
        case rt::Ev::CloseRequest:
            if (DesignerThread != 0) {
                rt::post(rt::Ev::CloseDown, 0, DesignerThread);
                w.refuse();
            }
            return;
        case rt::Ev::Timer:
            showClock();
            return;
        case kToolbarChanged:
            showToolbar();
            return;
        case rt::Ev::Accepted:
            accepted(ev.control);
            return;
        default:
            return;
        }
    }

    void accepted(int n) {
        if (isForwardedToolButton(n)) return forwardRecordButton(n);
        if (const char* name = startedBy(n)) {
            startNamed(name);
            return;
        }
        switch (n) {
        case M::PreviewReports: writePreviewReports(kIniFile); break;
        case M::ExportWord: writeExportWord(kIniFile); break;
        case M::Printers: rt::printerSetup(); break;
        case M::Exit: window().post(rt::Ev::CloseRequest); break;
        case M::Cut: runFrameAction(FrameAction::Cut); break;
        case M::Copy: runFrameAction(FrameAction::Copy); break;
        case M::Paste: runFrameAction(FrameAction::Paste); break;
        case M::Tile: runFrameAction(FrameAction::Tile); break;
        case M::Cascade: runFrameAction(FrameAction::Cascade); break;
        case M::Arrange: runFrameAction(FrameAction::ArrangeIcons); break;
        case M::Contents: runFrameAction(FrameAction::HelpContents); break;
        case M::Search: runFrameAction(FrameAction::HelpSearch); break;
        case M::UsingHelp: runFrameAction(FrameAction::HelpOnHelp); break;
        case M::About:
            if (steps_.about) steps_.about();
            showToolbar();  // changes posted meanwhile reached the About window
            break;
        default: break;
        }
    }

    // The press goes to the thread whose list or form set the buttons up last, while that
    // thread still has a window; otherwise the buttons are stale and go off.
    void forwardRecordButton(int n) {
        SharedToolbar& t = sharedToolbar();
        const int owner = t.owner();
        if (owner != 0 && owner != frameThread_ && rt::topWindow(owner) != nullptr) {
            forwardToolbarPress(n, owner);
            return;
        }
        t.reset();
        showToolbar();
    }

    void showToolbar() {
        rt::Window& w = window();
        const SharedToolbar& t = sharedToolbar();
        for (const DesignedTool& d : kRecordTools) {
            w.setEnabled(d.number, t.enabled(d.number));
            const std::string& tip = t.tooltip(d.number);
            w.setTooltip(d.number, tip.empty() ? d.tooltip : std::string_view(tip));
        }
    }

    void showClock() {
        rt::Window& w = window();
        w.setStatusText(3, statusDateText(rt::today()));
        w.setStatusText(4, statusTimeText(rt::clockTime()));
    }

    const MainSteps& steps_;
    int frameThread_ = 0;
};

}  // namespace

const char* startedBy(int control) {
    for (const Started& s : kStarted)
        if (s.control == control) return s.procedure;
    return nullptr;
}

void Main(const MainSteps& steps) {
    MainWindow main(steps);
    main.run();
}

}  // namespace core
