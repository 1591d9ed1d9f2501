/*
 * Checks the frame by running Main on a thread of its own in a driven user interface, with
 * start-up steps that record their order and set the rights. Each frame test gets a fresh
 * temporary directory, a fixed clock and reset globals, then presses entries and buttons through
 * the driver and reads back controls, messages, settings and thread counts. Two plain tests cover
 * the status texts and the menu table without a frame. The child window below plays a list that
 * owns the shared record buttons.
 */
#include "core/mainwindow/main_window.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/login/login_state.h"
#include "core/mainwindow/status_clock.h"
#include "core/preview_reports.h"
#include "core/service_globals.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/datetime/time_of_day.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/test_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The login's rights until the login links in (its own definition wins then).
namespace core {
__attribute__((weak)) rt::Array1<rt::Byte, 8> UserAccess;
}

namespace core {
namespace {

using namespace rt::literals;
namespace M = MainMenu;

const std::string_view kFrame = "Квелт"_cp;
const std::string_view kChild = "Дочернее окно"_cp;

// A child window that serves the record buttons Insert and Help, and counts the presses of
// Insert that reach it.
struct ChildLog {
    int inserts = 0;
    int thread = 0;
};
// Global because callProcedure builds the child on its own thread, out of the test's reach; SetUp
// clears it.
ChildLog childLog;

class Child : public Procedure {
public:
    Child() : Procedure("Test:Child", {}) {}

private:
    void layout(rt::Window& w) override {
        w.setCaption(kChild);
        w.button(1, "OK");
    }
    // Claims the buttons for this thread: everything off, Insert on with its own text, then the
    // owner, and display() last, so that the frame is told about the finished state.
    void toolbarSetup() override {
        SharedToolbar& t = sharedToolbar();
        t.disableAll();
        t.setEnabled(Tool::Insert, true);
        t.setTooltip(Tool::Insert, "Вставить"_cp);
        t.setOwner(rt::currentThread());
        t.display();
        childLog.thread = rt::currentThread();
    }
    void onEvent(const rt::WindowEvent& ev) override {
        if (ev.event == rt::Ev::Accepted && ev.control == Tool::Insert) ++childLog.inserts;
        // Closing does not touch the shared toolbar, which the check for stale buttons relies on.
        if (ev.event == rt::Ev::Accepted && ev.control == 1) window().close();
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    // The globals outlive a test, so they are put back before the next frame starts. The interface
    // is created last, when directory, rights and clock are set.
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "core_main_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        PreviewReports = 0;
        ExportWord = 0;
        DesignerThread = 0;
        PrintMenuTemplate = "";
        rights(0xFF);
        childLog = {};
        rt::setClockOverride(rt::calendarDate(2001, 3, 5), rt::timeOf(9, 5));
        ui.emplace();
    }
    // The interface goes first, while the clock and the directory are still in place. Emptying the
    // named procedures drops lambdas that refer to a finished test's locals, and the old directory
    // is restored before the temporary one is deleted. An error while deleting is ignored.
    void TearDown() override {
        ui.reset();
        rt::clearClockOverride();
        for (std::string_view n : namedProcedureNames()) setNamedProcedure(n, {});
        std::filesystem::current_path(cwd);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Rights 1..8 from the bits of mask (bit 0: right 1).
    static void rights(unsigned mask) {
        // A mask of 4 sets right 3 alone: 4 >> 2 is 1, while the other shifts give 4, 2 or 0,
        // whose lowest bit is 0.
        for (std::size_t r = 1; r <= 8; ++r) UserAccess[r] = (mask >> (r - 1)) & 1u;
    }

    // Starts Main on a thread of its own and waits for its frame.
    rt::test::WindowDriver start(unsigned mask = 0xFF) {
        steps.getConstants = [this] {
            // At one byte per Cyrillic letter in cp1251, five bytes are five letters, enough to
            // prove that the template was set before this step ran.
            trail.push_back("constants:" + std::string(rt::clip(PrintMenuTemplate.view())).substr(0, 5));
        };
        steps.splash = [this] { trail.push_back(rt::frameWindow() ? "splash:frame" : "splash"); };
        steps.verifyPassword = [this, mask] {
            trail.push_back(rt::frameWindow() ? "login:frame" : "login");
            rights(mask);
        };
        steps.about = [this] { trail.push_back("about"); };
        // The window keeps a reference to the fixture's steps, so a test may still replace one
        // after this. The flag ended turns true only when Main has returned, which tells a real
        // close from a refused one.
        mainThread = rt::start([this] {
            Main(steps);
            ended = true;
        });
        ui->settle();
        return ui->window(kFrame);
    }

    std::filesystem::path dir, cwd;
    std::optional<rt::test::Ui> ui;
    MainSteps steps;
    std::vector<std::string> trail;
    int mainThread = 0;
    bool ended = false;
};

// Dates are compared as UTF-8 because the function yields cp1251. The cases cross the edge of a
// week and include a leap day; times are cut to the minute, so 9:05:59 shows as 09:05.
TEST(StatusClock, WeekdayDateAndTime) {
    struct Case {
        int year, month, day;
        const char* text;
    } cases[] = {
        {2001, 3, 5, "Понедельник, 05.03.2001"},
        {2001, 3, 4, "Воскресенье, 04.03.2001"},
        {2000, 12, 30, "Суббота, 30.12.2000"},
        {2024, 2, 29, "Четверг, 29.02.2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::toUtf8(statusDateText(rt::calendarDate(c.year, c.month, c.day))), c.text);
    EXPECT_EQ(statusTimeText(rt::timeOf(9, 5, 59)), "09:05");
    EXPECT_EQ(statusTimeText(rt::timeOf(23, 59)), "23:59");
    EXPECT_EQ(statusTimeText(rt::timeOf(0, 0)), "00:00");
}

// A row hangs under the menu bar or a menu above it, numbers are not reused, check entries
// have their variable, and every procedure the menu starts is a name of the procedure table.
TEST(MainMenu, TheRowsHangTogether) {
    // 0, the menu bar, counts as known from the start; other menus join as their rows come, so a
    // row placed above its parent fails.
    std::set<int> ids, menus = {0};
    const auto& names = namedProcedureNames();
    for (const MenuRow& r : mainMenuRows()) {
        SCOPED_TRACE(r.id);
        EXPECT_TRUE(menus.count(r.parent)) << "parent " << r.parent;
        // Separators share number 0 and would fail the check for reuse.
        if (r.kind == MenuRow::Separator) continue;
        EXPECT_TRUE(ids.insert(r.id).second);
        if (r.kind == MenuRow::Menu) menus.insert(r.id);
        EXPECT_EQ(r.flag != nullptr, r.kind == MenuRow::Check);
        if (r.procedure) {
            // Exactly 1 also catches a menu procedure repeated among the names that are only
            // called.
            EXPECT_EQ(std::count(names.begin(), names.end(), r.procedure), 1);
        }
    }
}

TEST_F(MainWindowTest, StartsInItsOrderAndReadsTheFlags) {
    // Written before start(), as the frame reads the flags before it opens.
    rt::putProfileInt(kIniFile, "Предпросмотр_отчетов"_cp, "Состояние"_cp, 1);
    auto frame = start();
    EXPECT_EQ(trail, (std::vector<std::string>{"constants:" + std::string("Встро"_cp), "splash", "login:frame"}));
    EXPECT_EQ(PrintMenuTemplate.clip(), printMenuTemplateText());
    EXPECT_EQ(PreviewReports, 1);
    EXPECT_TRUE(frame.checked(M::PreviewReports));
    EXPECT_FALSE(frame.checked(M::ExportWord));
    EXPECT_EQ(frame.model().timer(), 100);
    EXPECT_TRUE(printMenuTemplateText().ends_with("|-|-Копия"_cp));
}

// The first list in governed belongs to right 1, the last to right 6. Each round logs in with one
// right: for right 3 the mask is 4, so of the governed controls only the Sales entry and its
// button may be enabled.
TEST_F(MainWindowTest, RightsEnableTheirEntriesOnly) {
    // Controls each right governs; the others are enabled whatever the rights.
    const std::vector<std::vector<int>> governed = {
        {M::Users},
        {M::Receipts, MainTool::Receipts},
        {M::Sales, MainTool::Sales},
        {M::Cash, MainTool::Cash},
        {M::Invoices, MainTool::Invoices},
        {M::Books},
    };
    const int always[] = {M::ChangePassword, M::Constants, M::Moves,  M::Fictions, M::Critical,
                          M::Archives,       M::Reports,   M::Notepad, M::About};
    for (unsigned right = 1; right <= 6; ++right) {
        SCOPED_TRACE("only right " + std::to_string(right));
        auto frame = start(1u << (right - 1));
        for (unsigned g = 1; g <= 6; ++g)
            for (int n : governed[g - 1]) EXPECT_EQ(frame.enabled(n), g == right) << n;
        for (int n : always) EXPECT_TRUE(frame.enabled(n)) << n;
        // Each round needs the old frame gone, since start() opens another with the same caption.
        frame.close();
        EXPECT_TRUE(ended);
        ended = false;
    }
}

TEST_F(MainWindowTest, EveryEntryStartsItsProcedureOnANewThread) {
    auto frame = start();
    const int entries[] = {M::Users,    M::ChangePassword, M::Constants, M::Clients,  M::GoodsTypes,
                           M::Goods,    M::Receipts,       M::Sales,     M::Cash,     M::Invoices,
                           M::Moves,    M::Fictions,       M::Notepad,   M::Critical, M::Selections,
                           M::PriceList, M::Stock,         M::SalesReport, M::ReceiptsReport,
                           M::CashReports, M::SalesRegister, M::ReceiptsRegister, M::ClientCard,
                           M::GoodsCard, M::Managers,      M::Profit,    M::CustomReports,
                           M::Backup,   M::Restore,        MainTool::Receipts, MainTool::Sales,
                           MainTool::Cash, MainTool::Invoices};
    for (int n : entries) {
        // Each number listed must start something, as a string cannot be made from a null name.
        const std::string name = startedBy(n);
        SCOPED_TRACE(name);
        EXPECT_TRUE(isPlaceholder(name));
        ui->answer(rt::Button::Ok, "Процедура "_cp);
        frame.menu(n);
        ASSERT_FALSE(ui->messages().empty());
        EXPECT_EQ(ui->messages().back().text, std::string("Процедура "_cp) + name + std::string(" еще не разработана."_cp));
        EXPECT_EQ(ui->messages().back().caption, "Процедура не разработана"_cp);
    }
    EXPECT_EQ(rt::threadCount(), 2);  // every placeholder has ended
}

TEST_F(MainWindowTest, AStartedProcedureRunsBesideTheFrame) {
    int thread = 0;
    // -1 cannot be mistaken for the expected 0, so the check also proves that the procedure ran.
    rt::Long request = -1;
    setNamedProcedure("Browse:CLI", [&] {
        thread = rt::currentThread();
        request = RequestCode();
        procedureNotBuilt("Browse:CLI");
    });
    auto frame = start();
    // The message stays open, which keeps the procedure's thread alive while the frame is tried.
    ui->leaveShown();
    frame.menu(M::Clients);
    EXPECT_NE(thread, 0);
    EXPECT_NE(thread, mainThread);
    EXPECT_EQ(request, 0);
    EXPECT_TRUE(frame.takesInput());  // the frame goes on while the message waits
    frame.timer();
    ui->answerShown(rt::Button::Ok);
    EXPECT_EQ(rt::threadCount(), 2);
}

TEST_F(MainWindowTest, AboutRunsOnTheFramesThread) {
    int thread = 0;
    auto frame = start();
    steps.about = [&] { thread = rt::currentThread(); };
    frame.menu(M::About);
    EXPECT_EQ(thread, mainThread);
}

TEST_F(MainWindowTest, RecordButtonsGoToTheActiveChildsThread) {
    setNamedProcedure("Browse:In", [] { callProcedure<Child>(0); });
    auto frame = start();
    for (int n : kRecordButtons) EXPECT_FALSE(frame.enabled(n)) << n;

    frame.press(MainTool::Receipts);
    auto child = ui->window(kChild);
    EXPECT_TRUE(frame.enabled(Tool::Insert));
    EXPECT_FALSE(frame.enabled(Tool::Change));
    EXPECT_EQ(frame.model().find(Tool::Insert)->tooltip, "Вставить"_cp);
    // The child gave Help no text, so the designed one shows.
    EXPECT_EQ(frame.model().find(Tool::Help)->tooltip, "Справка"_cp);

    frame.press(Tool::Insert);
    frame.press(Tool::Insert);
    EXPECT_EQ(childLog.inserts, 2);
    EXPECT_NE(childLog.thread, mainThread);

    // Its window gone, a press left enabled is dropped and the buttons go off.
    child.press(1);
    // Still enabled, because closing the child told the frame nothing. The next press finds no
    // window on the owner's thread and clears the buttons.
    ASSERT_TRUE(frame.enabled(Tool::Insert));
    frame.press(Tool::Insert);
    EXPECT_EQ(childLog.inserts, 2);
    EXPECT_FALSE(frame.enabled(Tool::Insert));
}

TEST_F(MainWindowTest, StatusBarFollowsTheClock) {
    auto frame = start();
    EXPECT_EQ(frame.status(3), "Понедельник, 05.03.2001"_cp);
    EXPECT_EQ(frame.status(4), "09:05");
    rt::setClockOverride(rt::calendarDate(2001, 3, 5), rt::timeOf(23, 59, 59));
    frame.timer();
    EXPECT_EQ(frame.status(4), "23:59");
    rt::setClockOverride(rt::calendarDate(2001, 3, 6), rt::timeOf(0, 0, 1));
    frame.timer();
    EXPECT_EQ(frame.status(3), "Вторник, 06.03.2001"_cp);
    EXPECT_EQ(frame.status(4), "00:00");
}

TEST_F(MainWindowTest, CheckEntriesAreWrittenAtOnce) {
    struct Case {
        int entry;
        std::string_view section;
    } cases[] = {{M::PreviewReports, "Предпросмотр_отчетов"_cp}, {M::ExportWord, "Экспорт_MSWORD"_cp}};
    auto frame = start();
    for (const Case& c : cases) {
        frame.menu(c.entry);
        // The default -1 would show that the key had not been written.
        EXPECT_EQ(rt::getProfileInt(kIniFile, c.section, "Состояние"_cp, -1), 1);
        EXPECT_TRUE(frame.checked(c.entry));
        frame.menu(c.entry);
        EXPECT_EQ(rt::getProfileInt(kIniFile, c.section, "Состояние"_cp, -1), 0);
    }
    EXPECT_EQ(PreviewReports, 0);
    EXPECT_EQ(ExportWord, 0);
}

TEST_F(MainWindowTest, ClosingTheFrameEndsTheThreadsAndSavesItsPlace) {
    setNamedProcedure("Browse:Out", [] { callProcedure<Child>(0); });
    auto frame = start();
    frame.press(MainTool::Sales);
    frame.press(MainTool::Sales);
    // The test's thread, Main's and one for each press: choosing the same button twice starts its
    // procedure twice.
    EXPECT_EQ(rt::threadCount(), 4);
    frame.menu(M::Exit);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(ui->isOpen(kChild));
    EXPECT_EQ(rt::threadCount(), 1);
    EXPECT_FALSE(rt::getProfileString(kIniFile, "Main", "Maximize", "").empty());
}

TEST_F(MainWindowTest, TheDesignerClosesBeforeTheFrame) {
    int closeDowns = 0;
    // Plays the designer: it announces its thread in DesignerThread, counts each CloseDown, and
    // clears the number once its accept loop has ended.
    const int designer = rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Дизайнер"_cp);
        w.open();
        DesignerThread = rt::currentThread();
        while (auto ev = w.accept())
            if (ev->event == rt::Ev::CloseDown) ++closeDowns;
        DesignerThread = 0;
    });
    auto frame = start();
    ASSERT_EQ(DesignerThread, designer);
    // The first close is refused but makes the designer leave; the second, with DesignerThread
    // back at 0, ends Main.
    frame.close();
    EXPECT_EQ(closeDowns, 1);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(frame.exists());
    EXPECT_EQ(DesignerThread, 0);
    frame.close();
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace core
