/*
 * Runs the program's frame through the base class's run(): beforeOpen and layout prepare the
 * window, setup logs the user in once it is open, onEvent serves it, and onReturn cleans up. Menu
 * and toolbar presses both arrive as Accepted and are told apart by number: record buttons go to
 * the thread that owns them, numbers with a procedure start it, and the rest are handled here.
 * Lists and forms on other threads change the shared toolbar state, and a message posted to the
 * frame's thread makes it redraw the buttons.
 */
#include "core/mainwindow/main_window.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/login/login_state.h"
#include "core/mainwindow/frame_actions.h"
#include "core/mainwindow/status_clock.h"
#include "core/preview_reports.h"
#include "core/service_globals.h"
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

// The frame's own toolbar buttons, each the same as a menu entry: they start its procedure and
// go on and off with its right.
struct ToolEntry {
    int tool;
    int entry;
};
// Each entry named here must have a row in the menu table, because setup() reads that row's right
// without checking for null.
constexpr ToolEntry kToolEntries[] = {
    {MainTool::Receipts, M::Receipts},
    {MainTool::Sales, M::Sales},
    {MainTool::Cash, M::Cash},
    {MainTool::Invoices, M::Invoices},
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
        // Set before the constants step, which can already read the template.
        PrintMenuTemplate = printMenuTemplateText();
        if (steps_.getConstants) steps_.getConstants();
        if (steps_.splash) steps_.splash();
        return true;
    }

    // A missing XPosit and a stored 0 both read as 0 and open the frame maximised; another value
    // gives it 800 by 560.
    void layout(rt::Window& w) override {
        w.setCaption("Квелт"_cp);
        w.setIcon("QUELT.ICO");
        w.setBackground("BACKGRND.BMP", true);
        // Maximised until the user's own position and size are kept.
        if (rt::getProfileInt(kIniFile, "Main", "XPosit", 0) == 0)
            w.setMaximized(true);
        else
            w.setSize(800, 560);

        for (const MenuRow& r : mainMenuRows()) addMenuRow(w, r);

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
        // The callback may run on the thread of the list or form that changed the buttons, so it
        // only posts; the frame's thread then updates its own controls. The thread number is
        // copied, so the callback does not depend on this object.
        setToolbarDisplay([thread = frameThread_](const SharedToolbar&) {
            rt::post(kToolbarChanged, 0, thread);
        });

        // Must come before the rights are read below, since the login fills UserAccess.
        if (steps_.verifyPassword) steps_.verifyPassword();

        // Right 0 means always on and leaves the row alone; another value is the index into
        // UserAccess, which counts from 1.
        for (const MenuRow& r : mainMenuRows())
            if (r.right) w.setEnabled(r.id, UserAccess[static_cast<std::size_t>(r.right)] != 0);
        for (const ToolEntry& t : kToolEntries)
            if (const int right = mainMenuRow(t.entry)->right)
                w.setEnabled(t.tool, UserAccess[static_cast<std::size_t>(right)] != 0);

        // An interval from 1 to 100 stays; 0 or 250, say, becomes 100. The clock is then drawn at
        // once, so the bar does not wait for the first tick.
        if (w.timer() < 1 || w.timer() > 100) w.setTimer(100);
        showClock();
    }

    static void addMenuRow(rt::Window& w, const MenuRow& r) {
        switch (r.kind) {
        case MenuRow::Menu:
            w.menu(r.id, r.parent, r.text).helpLine = std::string(r.helpLine);
            return;
        // The item is created in the initialiser of the if, so it is added whether or not it has a
        // shortcut.
        case MenuRow::Item:
            if (rt::Control& c = w.menuItem(r.id, r.parent, r.text, r.helpLine); r.shortcut)
                c.shortcut = r.shortcut;
            return;
        case MenuRow::Check:
            w.menuCheck(r.id, r.parent, r.text, r.flag(), r.helpLine);
            return;
        case MenuRow::Separator:
            w.menuSeparator(r.parent);
            return;
        }
    }

    void onReturn() override {
        // The callback goes first, so that no later toolbar change is posted to a thread that is
        // ending.
        setToolbarDisplay(nullptr);
        sharedToolbar().reset();
    }

    void onEvent(const rt::WindowEvent& ev) override {
        rt::Window& w = window();
        switch (ev.event) {
        case rt::Ev::CloseRequest:
            // An open designer gets to close first: it is sent CloseDown and this request is
            // refused. Once DesignerThread is back at 0, the frame has to be asked to close again.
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
        // The toolbar's Sales, 2014, and the menu's, 402, both yield Browse_Out here.
        if (const char* name = startedBy(n)) {
            startNamed(name);
            return;
        }
        switch (n) {
        // The bound check entry has already flipped the flag, so only the writing is left.
        case M::PreviewReports: writePreviewReports(kIniFile); break;
        case M::ExportWord: writeExportWord(kIniFile); break;
        case M::Printers: rt::printerSetup(); break;
        // Posted as a request, so that Exit passes the same designer check in onEvent as closing
        // the window does.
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
            // An empty tooltip means the owner set none, and the button shows its designed text.
            const std::string& tip = t.tooltip(d.number);
            w.setTooltip(d.number, tip.empty() ? d.tooltip : std::string_view(tip));
        }
    }

    void showClock() {
        rt::Window& w = window();
        w.setStatusText(3, statusDateText(rt::today()));
        w.setStatusText(4, statusTimeText(rt::clockTime()));
    }

    // A reference, not a copy: the steps must outlive run(), and a step replaced meanwhile takes
    // effect.
    const MainSteps& steps_;
    int frameThread_ = 0;
};

}  // namespace

const char* startedBy(int control) {
    // Turns a toolbar number into its menu entry, so 2013 becomes 401. The loop may go on after a
    // match, because no menu entry's number equals a tool number.
    for (const ToolEntry& t : kToolEntries)
        if (t.tool == control) control = t.entry;
    const MenuRow* row = mainMenuRow(control);
    return row ? row->procedure : nullptr;
}

void Main(const MainSteps& steps) {
    MainWindow main(steps);
    main.run();
}

}  // namespace core
