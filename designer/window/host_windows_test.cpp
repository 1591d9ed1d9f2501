// The designer inside the program's main frame: the host's windows stepping aside under the
// overlay and coming back, the frame's title, the frame's close while the designer runs, and
// the help commands.
#include "designer/window/host_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/mainwindow/frame_actions.h"
#include "core/login/login_state.h"
#include "core/mainwindow/main_window.h"
#include "core/service_globals.h"
#include "designer/model/designer_test_util.h"
#include "designer/model/designer_texts.h"
#include "designer/window/designer_window.h"
#include "platform/profile/profile.h"
#include "platform/report/page_file.h"
#include "platform/window/test_ui.h"
#include "reportengine/file/file_test_util.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/pictures/mask_sample.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;
using rt::test::WindowDriver;

// Runs the designer beside the program's real main frame and plain child windows, each on a thread
// of its own, and checks how they are moved, covered and put back. The order matters:
// startFrame(), then child(), then startDesigner(), since the windows moved aside are those found
// open when the designer starts. The fixture's `doc` is handed over by reference and `ran` is
// filled when the designer returns. Without a frame the designer runs uncovered, as the help and
// picture tests have it. This caption is the frame's title without a child's name.
const std::string_view kFrame = "Квелт"_cp;

// The cut needs both " - [" inside and "]" as the last character, so a bracket followed by more
// text, or a lone "]", leaves the title whole.
TEST(HostWindows, TheFramesTitleLosesTheMaximizedChildsCaption) {
    EXPECT_EQ(withoutChildCaption("Квелт - [Клиенты]"_cp), "Квелт"_cp);
    EXPECT_EQ(withoutChildCaption("Квелт - [Клиенты] (2)"_cp), "Квелт - [Клиенты] (2)"_cp) << "no ] at the end";
    EXPECT_EQ(withoutChildCaption("Квелт]"_cp), "Квелт]"_cp);
    EXPECT_EQ(withoutChildCaption(""), "");
}

// `ui` is optional so that TearDown can end it first, before the handler, the settings file and
// the working folder its windows use are taken back.
class HostWindowsTest : public reportengine::testing::ReportFileTest {
protected:
    void SetUp() override {
        ReportFileTest::SetUp();
        // The working folder belongs to the whole process, so it is remembered here and put back
        // in TearDown.
        cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);  // the main frame keeps its place in the folder
        reportengine::setBuilderSettingsFile(rt::toDosPath(path("report_builder.ini")));
        reportengine::putBuilderSetting(reportengine::kBuilderSection, "Metrics", "Yes");
        // This report lives in memory alone: it has no file name, and Detail is its first band, so
        // its frame stands higher on the surface than in the price report.
        doc.report = test::report({test::band(BandType::Detail, 40, {test::frame(10, 5, 20, 10)})});
        doc.report.REPORTTYPE = "TVK:PriceList", doc.report.REPORTNAME = "Prices";
        doc.SEARCHPATH = rt::toDosPath(dir.string());
        // Static, because the frame's thread sets it without holding the fixture; it therefore
        // outlives a test and must be cleared for the next.
        frameEnded = false;
    }
    void TearDown() override {
        ui.reset();
        core::setFrameActionHandler(nullptr);
        reportengine::setBuilderSettingsFile({});
        reportengine::MetricUnits = 1;
        std::filesystem::current_path(cwd);
        ReportFileTest::TearDown();
    }

    // The password step is replaced by one that grants rights 1 to 8, so no login window stands in
    // the way. The steps are captured by value because this method returns while core::Main is
    // still running.
    WindowDriver startFrame() {
        core::MainSteps steps;
        steps.verifyPassword = [] {
            for (std::size_t r = 1; r <= 8; ++r) core::UserAccess[r] = 1;
        };
        rt::start([steps] {
            core::Main(steps);
            // Reached when core::Main returns, that is, once the frame has really closed.
            frameEnded = true;
        });
        ui->settle();
        return ui->window(kFrame);
    }
    // A child window of a thread of its own.
    void child(std::string_view caption, int x, int y, bool maximized) {
        // The caption is copied into the thread's own string, as the caller's view need not last
        // as long as the window.
        rt::start([caption = std::string(caption), x, y, maximized] {
            rt::Window w(rt::WindowKind::Child, caption);
            w.setPosition(x, y);
            w.setSize(300, 200);
            w.setMaximized(maximized);
            w.open();
            while (w.accept()) {
            }
        });
        ui->settle();
    }
    WindowDriver startDesigner() {
        rt::start([this] { ran = runDesignerWindow(doc); });
        ui->settle();
        return ui->window(designerCaption(doc));
    }
    // The blank window over the host's windows, or null.
    static rt::Window* overlay() {
        // The overlay is known by its empty caption, so child windows opened by a test need a
        // caption of their own.
        for (rt::Window* w : rt::openWindows())
            if (w->kind() == rt::WindowKind::Child && w->caption().empty()) return w;
        return nullptr;
    }

    std::filesystem::path cwd;
    std::optional<rt::test::Ui> ui{std::in_place};
    reportengine::ReportDocument doc;
    std::optional<bool> ran;
    static inline bool frameEnded = false;
};

TEST_F(HostWindowsTest, TheHostsWindowsStepAsideWhileTheDesignerRunsAndComeBack) {
    WindowDriver frame = startFrame();
    child("Клиенты"_cp, 30, 40, true);
    child("Товары"_cp, -20, -15, false);
    // These references stay good through the whole test, since both child threads keep their
    // windows open while the designer comes and goes.
    rt::Window& clients = ui->window("Клиенты"_cp).model();
    rt::Window& goods = ui->window("Товары"_cp).model();
    // The shown title carries the maximized child's name. The survey has to strip it, or restoring
    // would make "[Клиенты]" part of the frame's own caption.
    ASSERT_EQ(rt::shownCaption(frame.model()), "Квелт - [Клиенты]"_cp);

    WindowDriver d = startDesigner();
    EXPECT_EQ(core::DesignerThread, d.thread());
    EXPECT_FALSE(clients.maximized()) << "shown normal";
    EXPECT_EQ(std::pair(clients.x(), clients.y()), std::pair(30, 40));
    EXPECT_EQ(std::pair(goods.x(), goods.y()), std::pair(0, 0)) << "moved into the frame's area";
    const rt::Window* cover = overlay();
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover->thread(), d.thread());
    // Clients at (30, 40) and 300 by 200 reaches 330 and 240; goods, moved from (-20, -15) to (0,
    // 0), reaches 300 and 200. The area around both is 0, 0, 330, 240.
    EXPECT_EQ(std::vector({cover->x(), cover->y(), cover->width(), cover->height()}), std::vector({0, 0, 330, 240}))
        << "over every window moved";
    EXPECT_EQ(frame.caption(), designerCaption(doc)) << "the frame names the report";
    // The wait window goes away when the overlay, once open, posts a close to the designer's
    // thread.
    EXPECT_FALSE(ui->isOpen("Wait..."));

    d.menu(10);
    ui->settle();
    ASSERT_TRUE(ran.value_or(false));
    EXPECT_TRUE(clients.maximized()) << "maximized again";
    EXPECT_EQ(std::pair(clients.x(), clients.y()), std::pair(30, 40)) << "at its old place";
    EXPECT_EQ(std::pair(goods.x(), goods.y()), std::pair(-20, -15)) << "back where it was dragged";
    EXPECT_EQ(frame.caption(), kFrame);
    EXPECT_EQ(rt::shownCaption(frame.model()), "Квелт - [Клиенты]"_cp);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(core::DesignerThread, 0);
    EXPECT_EQ(reportengine::ShowMaskFlag, 0) << "frames print values outside the designer";
    EXPECT_EQ(rt::getProfileString(rt::toDosPath(path("report_builder.ini")), "TVKdefaults", "Width"), "50")
        << "the default frame is saved at the end";
}

// Three closes of the frame are needed. The first is stopped by Cancel in the designer's question,
// the second ends the designer without saving but leaves the frame standing with its title
// restored, and the third ends the program's main procedure.
TEST_F(HostWindowsTest, ClosingTheFrameAsksTheDesignersSaveQuestionFirst) {
    WindowDriver frame = startFrame();
    child("Клиенты"_cp, 10, 10, false);
    WindowDriver d = startDesigner();
    // The Detail band comes first here, so its frame starts at (60, 23) and this point falls
    // inside it.
    d.clickAt(kSurfaceControl, {62, 26});
    d.key(0, rt::Key::Ctrl | rt::Key::Right);
    ui->answer(rt::Button::Cancel, designerText(DText::SaveAndExitMessage));
    frame.close();
    ui->settle();
    ASSERT_TRUE(ui->isOpen(designerCaption(doc))) << "Cancel keeps the report open";
    EXPECT_EQ(core::DesignerThread, d.thread());
    ui->answer(rt::Button::No, designerText(DText::SaveAndExitMessage));
    frame.close();
    ui->settle();
    ui->expectAllAnswered();
    EXPECT_FALSE(ui->isOpen(designerCaption(doc)));
    EXPECT_TRUE(frame.exists()) << "the frame stays until it is closed again";
    EXPECT_FALSE(frameEnded);
    EXPECT_EQ(frame.caption(), kFrame);
    EXPECT_EQ(overlay(), nullptr);
    frame.close();
    ui->settle();
    EXPECT_TRUE(frameEnded);
}

TEST_F(HostWindowsTest, HelpIsTheProgramsHelp) {
    std::vector<core::FrameAction> asked;
    // The handler fills a local list, so the designer is closed before the test ends.
    core::setFrameActionHandler([&](core::FrameAction a) { asked.push_back(a); });
    WindowDriver d = startDesigner();  // no frame: nothing to move aside
    EXPECT_EQ(overlay(), nullptr);
    d.menu(36);
    d.menu(37);
    d.menu(38);
    d.key(0, rt::Key::F1);
    EXPECT_EQ(asked, (std::vector{core::FrameAction::HelpContents, core::FrameAction::HelpSearch,
                                  core::FrameAction::HelpOnHelp, core::FrameAction::HelpContents}));
    d.menu(10);
    ui->settle();
    EXPECT_TRUE(ran.value_or(false));
}

TEST_F(HostWindowsTest, ShowPicturesPaintsTheSamplesOrTheExpressions) {
    ReportFrame& f = doc.report.bands[0].frames[0];
    // At a width of 150 the frame runs from x 60 to 210, within the range that `shown` looks at.
    f.CONTENTS = "=NAK:Sum", f.PICTURE = "@N9.2", f.WIDTH = 150;
    // Reads the surface's drawing anew at each call, so it sees the result of the latest repaint.
    const auto shown = [](const WindowDriver& d) {
        std::vector<std::string> texts;
        for (const auto& t : test::only<rt::PageText>(d.surface(kSurfaceControl).drawing->items))
            if (t.baseline > 18 && t.x > 50 && t.x < 300) texts.push_back(t.text);  // not the rulers
        return texts;
    };
    WindowDriver d = startDesigner();
    ASSERT_TRUE(d.checked(32)) << "samples shown when the settings say nothing";
    EXPECT_EQ(shown(d), std::vector{reportengine::FormatPictureSample("@N9.2")});
    // The same command switches both ways: the first call shows the expression, the second brings
    // the sample back.
    d.menu(32);
    EXPECT_EQ(shown(d), std::vector<std::string>{"=NAK:Sum"});
    d.menu(32);
    EXPECT_EQ(shown(d), std::vector{reportengine::FormatPictureSample("@N9.2")});
    d.menu(10);
    ui->settle();
}

}  // namespace
}  // namespace designer
