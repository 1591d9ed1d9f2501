#pragma once
// The main frame started as the program starts it, for tests of the windows it opens under the
// Qt face (for test programs only). FrameTest runs in the data folder and finds, starts and
// opens windows; FrameShots adds the Qt application and face and grabs windows into PNGs in the
// directory the test started in.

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

#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core::testing {

// The open window with the caption, or null.
inline rt::Window* openWindow(std::string_view caption) {
    for (rt::Window* w : rt::openWindows())
        if (w->caption() == caption) return w;
    return nullptr;
}

class FrameTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        shots_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        setRussianLocale();
        blankParameterGlobals();
        installIntegrityRoutines();
        sharedToolbar().reset();
        registerParameterList();
    }
    void TearDown() override {
        clearNamedProcedures();
        blankParameterGlobals();
        std::filesystem::current_path(shots_);
        DataTest::TearDown();
    }

    // Every file of the folder into the data folder.
    void copyFiles(const std::filesystem::path& from) {
        for (const auto& e : std::filesystem::directory_iterator(from))
            std::filesystem::copy_file(e.path(), dir / e.path().filename());
    }

    // The main frame, started by a user with every right.
    rt::Window& startFrame() {
        MainSteps steps;
        steps.getConstants = Get_Constants;
        steps.verifyPassword = [] {
            Usr = "Петрова А.А."_cp;
            for (std::size_t r = 1; r <= 8; ++r) UserAccess[r] = 1;
        };
        rt::start([steps] { Main(steps); });
        EXPECT_TRUE(rt::test::turnUntil([] { return rt::frameWindow() != nullptr; }));
        rt::test::turns(settle_);
        return *rt::frameWindow();
    }
    // Waits for the window with the caption.
    rt::Window* waitFor(std::string_view caption) {
        EXPECT_TRUE(rt::test::turnUntil([&] { return openWindow(caption) != nullptr; })) << rt::toUtf8(caption);
        rt::test::turns(settle_);
        return openWindow(caption);
    }
    // Starts the menu entry and waits for its window.
    rt::Window* menu(rt::Window& frame, int entry, std::string_view caption) {
        rt::face::report(frame.id(), rt::Ev::Accepted, entry);
        return waitFor(caption);
    }
    // Presses the toolbar's insert for the list and waits for the form over it.
    rt::Window* insertForm(rt::Window& list) {
        const int thread = list.thread();
        forwardToolbarPress(Tool::Insert, thread);
        EXPECT_TRUE(rt::test::turnUntil([&] { return rt::topWindow(thread) && rt::topWindow(thread) != &list; }));
        rt::test::turns(settle_);
        return rt::topWindow(thread);
    }

    std::filesystem::path shots_;  // the directory the test started in
    int settle_ = 0;               // scheduler turns given a window to lay itself out once it is there
};

class FrameShots : public FrameTest {
protected:
    static void SetUpTestSuite() { rt::test::TestApplication::start(); }
    static void TearDownTestSuite() { rt::test::TestApplication::stop(); }
    void SetUp() override {
        FrameTest::SetUp();
        qt.emplace();
    }
    void TearDown() override {
        qt.reset();
        FrameTest::TearDown();
    }

    // Grabs the window into the PNG file `name` and checks that it is drawn at least that large.
    void shoot(const rt::Window* w, const std::string& name, QSize least = {200, 100}) {
        ASSERT_NE(w, nullptr) << name;
        const QImage shot = rt::test::shoot(qt->face.widgetOf(*w), shots_ / name);
        EXPECT_GE(shot.width(), least.width()) << name;
        EXPECT_GE(shot.height(), least.height()) << name;
    }
    // Starts the menu entry, shoots its list into `list` and the insert form over it into `form`.
    void shootListAndForm(rt::Window& frame, int entry, std::string_view caption, const std::string& list,
                          const std::string& form) {
        rt::Window* w = menu(frame, entry, caption);
        ASSERT_NE(w, nullptr) << list;
        shoot(w, list);
        shoot(insertForm(*w), form);
    }

    std::optional<rt::test::QtSession> qt;
};

}  // namespace core::testing
