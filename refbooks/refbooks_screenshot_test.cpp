// The reference books' windows under the Qt face, offscreen, as the main window starts them:
// the client list with the client form over it, the goods list with the goods form. Each is
// grabbed into a PNG in the directory the test started in and checked for being drawn at all.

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
#include "refbooks/register_refbooks.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace refbooks::testing {
namespace {

using namespace rt::literals;
namespace M = core::MainMenu;
using rt::test::turnUntil;

rt::Window* openWindow(std::string_view caption) {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == caption) return w;
    return nullptr;
}

class RefbookShots : public core::testing::DataTest {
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
        registerRefbooks();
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

TEST_F(RefbookShots, ClientsAndGoodsWithTheirForms) {
    rt::Window& frame = startFrame();
    rt::Window* clients = menu(frame, M::Clients, "Справочник клиентов"_cp);
    ASSERT_NE(clients, nullptr);
    shoot(clients, "client_list.png");
    shoot(insertForm(*clients), "client_form.png");

    rt::Window* goods = menu(frame, M::Goods, "Справочник товаров"_cp);
    ASSERT_NE(goods, nullptr);
    shoot(goods, "goods_list.png");
    shoot(insertForm(*goods), "goods_form.png");
}

}  // namespace
}  // namespace refbooks::testing
