// The cash book's windows under the Qt face, offscreen, as the main window starts them: the
// cash operations list over a few operations with the cash operation form over it, the
// fictitious operations list with its form. Each is grabbed into a PNG in the directory the
// test started in and checked for being drawn at all.

#include "core/data/data_test_util.h"
#include "core/framework/procedure_table.h"
#include "core/framework/shared_toolbar.h"
#include "core/integrity/install_routines.h"
#include "core/login/login_state.h"
#include "core/mainwindow/main_window.h"
#include "core/mainwindow/program_start.h"
#include "core/params/browse_stp.h"
#include "core/params/get_constants.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/qtface/test_application.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"
#include "cash/register_cash.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "platform/datetime/date.h"
#include "refbooks/register_refbooks.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace cash::testing {
namespace {

using namespace rt::literals;
namespace M = core::MainMenu;
using rt::test::turnUntil;

rt::Window* openWindow(std::string_view caption) {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == caption) return w;
    return nullptr;
}

class CashShots : public core::testing::DataTest {
protected:
    static void SetUpTestSuite() { rt::test::TestApplication::start(); }
    static void TearDownTestSuite() { rt::test::TestApplication::stop(); }
    void SetUp() override {
        DataTest::SetUp();
        shots_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        core::setRussianLocale();
        core::blankParameterGlobals();
        core::installIntegrityRoutines();
        core::sharedToolbar().reset();
        core::registerParameterList();
        refbooks::registerRefbooks();
        registerCash();
        qt.emplace();
    }
    void TearDown() override {
        qt.reset();
        core::clearNamedProcedures();
        core::blankParameterGlobals();
        std::filesystem::current_path(shots_);
        DataTest::TearDown();
    }

    rt::Window& startFrame() {
        core::MainSteps steps;
        steps.getConstants = core::Get_Constants;
        steps.verifyPassword = [] {
            core::Usr = "Петрова А.А."_cp;
            for (std::size_t r = 1; r <= 8; ++r) core::UserAccess[r] = 1;
        };
        rt::start([steps] { core::Main(steps); });
        EXPECT_TRUE(turnUntil([] { return rt::frameWindow() != nullptr; }));
        return *rt::frameWindow();
    }
    // Starts the menu entry and waits for its window.
    rt::Window* menu(rt::Window& frame, int entry, std::string_view caption) {
        rt::face::report(frame.id(), rt::Ev::Accepted, entry);
        EXPECT_TRUE(turnUntil([&] { return openWindow(caption) != nullptr; })) << rt::toUtf8(caption);
        return openWindow(caption);
    }
    // Presses the toolbar's insert for the list and waits for the form over it.
    rt::Window* insertForm(rt::Window& list) {
        const int thread = list.thread();
        core::forwardToolbarPress(core::Tool::Insert, thread);
        EXPECT_TRUE(turnUntil([&] { return rt::topWindow(thread) && rt::topWindow(thread) != &list; }));
        return rt::topWindow(thread);
    }

    void shoot(const rt::Window* w, const std::string& name) {
        ASSERT_NE(w, nullptr) << name;
        const QImage shot = rt::test::shoot(qt->face.widgetOf(*w), shots_ / name);
        EXPECT_GE(shot.width(), 200) << name;
        EXPECT_GE(shot.height(), 100) << name;
    }

    std::optional<rt::test::QtSession> qt;
    std::filesystem::path shots_;
};

// Clients and operations of each kind, one posted, one made from a sale.
void fillCashBook() {
    using core::CLI;
    using core::KAS;
    for (rt::FileBase* f : {static_cast<rt::FileBase*>(&CLI), static_cast<rt::FileBase*>(&KAS)}) {
        f->open(rt::FileBase::kReadWriteDenyNone, true);
        f->close();
    }
    core::FileUse use{CLI, KAS};
    const char* names[] = {"ООО \"Альфа\"", "ЗАО \"Бета-Трейд\""};
    for (int i = 0; i < 2; ++i) {
        CLI.clear();
        CLI->ID = 100 * (i + 1);
        CLI->Name = rt::fromUtf8(names[i]);
        CLI.add();
    }
    struct Op {
        rt::Long id;
        rt::Byte nal, prov;
        long many;
        rt::Long in, out;
    } ops[] = {{10, 0, 1, 15000, 1, 100}, {11, 0, 0, -2300, 200, 1}, {12, 1, 2, 48250, 1, 200}, {13, 0, 0, 720, 3, 200}};
    rt::Decimal cash{0}, bank{0};
    for (const Op& o : ops) {
        KAS.clear();
        KAS->ID = o.id;
        KAS->Nal = o.nal;
        KAS->Prov = o.prov;
        KAS->Many = o.many;
        KAS->ID_IN = o.in;
        KAS->ID_OUT = o.out;
        KAS->CHECK = 2;
        KAS->Date = KAS->Date_Kas = rt::today() - static_cast<rt::Long>(13 - o.id);
        KAS->Time = 3600000 + 1000 * o.id;
        KAS.add();
        (o.nal == 0 ? cash : bank) += rt::Decimal(o.many);
    }
    rt::Decimal totals[] = {cash, bank, cash + bank};
    for (rt::Long id = 1; id <= 3; ++id) {
        KAS.clear();
        KAS->ID = id;
        KAS->Many = totals[id - 1];
        KAS.add();
    }
}

TEST_F(CashShots, TheCashBookAndTheFictitiousOperations) {
    fillCashBook();
    rt::Window& frame = startFrame();
    rt::Window* book = menu(frame, M::Cash, "Кассовые операции"_cp);
    ASSERT_NE(book, nullptr);
    shoot(book, "cash_list.png");
    shoot(insertForm(*book), "cash_form.png");

    rt::Window* fictions = menu(frame, M::Fictions, "Просмотр фиктивных операций"_cp);
    ASSERT_NE(fictions, nullptr);
    shoot(fictions, "fiction_list.png");
    shoot(insertForm(*fictions), "fiction_form.png");
}

}  // namespace
}  // namespace cash::testing
