// The property box under the Qt face, offscreen, beside the designer in the program's frame:
// a frame selected and typed into through Qt's keys reaches the designer's drawing by the
// box's own timer; the box is grabbed into a PNG (box.png in the test's folder, or in the
// folder QUELT_SHOTS names) with each tab's text shown whole.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <optional>
#include <variant>

#include "designer/propertybox/property_box_test_util.h"
#include "designer/window/designer_window.h"
#include "reportengine/model/builder_texts.h"
#include "platform/qtface/test_application.h"
#include "platform/report/page_file.h"
#include "platform/qtface/qt_text.h"
#include "platform/text/cp1251.h"

namespace designer::propertybox {
namespace {

using namespace rt::literals;
using rt::test::turnUntil;

class PropertyBoxShot : public testing::PricesReportTest {
protected:
    // One application serves the whole suite, while the Qt session below is made anew for every
    // test.
    static void SetUpTestSuite() { rt::test::TestApplication::start(); }
    static void TearDownTestSuite() { rt::test::TestApplication::stop(); }
    void SetUp() override {
        PricesReportTest::SetUp();
        reportengine::ReportLanguage = "Russian";  // as the report managers set it
        qt.emplace();
    }
    void TearDown() override {
        // The session ends before the language is put back and before the base fixture takes the
        // settings file away, the reverse of the order in SetUp.
        qt.reset();
        reportengine::ReportLanguage = "English";
        PricesReportTest::TearDown();
    }

    rt::Window* designerWindow() {
        for (rt::Window* w : rt::openWindows())
            if (w->kind() != rt::WindowKind::Frame && w->caption() == designerCaption(opened)) return w;  // the frame shows it too
        return nullptr;
    }

    // Looks for the text inside single drawn items, so words that were wrapped onto two lines
    // would not be found. A window, surface or drawing that is not there yet counts as not drawn,
    // which lets turnUntil ask again.
    bool drawn(std::string_view text) {
        rt::Window* w = designerWindow();
        const rt::Control* s = w ? w->find(kSurfaceControl) : nullptr;
        if (!s || !s->drawing) return false;
        for (const auto& item : s->drawing->items)
            if (const auto* t = std::get_if<rt::PageText>(&item); t && t->text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Optional, so that its life runs from SetUp to TearDown and not with the fixture object.
    std::optional<rt::test::QtSession> qt;
};

TEST_F(PropertyBoxShot, TypedIntoUnderQtAndGrabbed) {
    rt::start([this] {
        rt::Window frame(rt::WindowKind::Frame, "Квелт"_cp);
        frame.setSize(1200, 800);
        frame.open();
        rt::start([this] { runDesignerWindow(opened); });
        // The frame is a local of this program thread: the empty loop keeps it open, and leaving
        // the loop would destroy it.
        while (auto ev = frame.accept()) {
        }
    });
    // Both windows open on other program threads, so their pointers may be followed only after
    // this wait.
    ASSERT_TRUE(turnUntil([&] { return designerWindow() && boxWindow(); }));
    rt::Window& box = *boxWindow();
    QWidget* top = qt->face.widgetOf(box);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->windowFlags() & Qt::FramelessWindowHint) << "no caption bar";

    const int designer = designerWindow()->id();
    rt::face::mouse(designer, kSurfaceControl, rt::Ev::MouseDown, 82, 62, rt::Key::MouseLeft);
    rt::face::mouse(designer, kSurfaceControl, rt::Ev::MouseUp, 82, 62, rt::Key::MouseLeft);
    auto* contents = qobject_cast<QPlainTextEdit*>(qt->face.controlWidget(box, kContents));
    ASSERT_NE(contents, nullptr);
    // The click takes effect on other threads. Typing before the field is enabled and filled would
    // lose keys or mix with the old text.
    ASSERT_TRUE(turnUntil([&] { return contents->isEnabled() && contents->toPlainText() == rt::toQString("Итого"_cp); }));

    // A newly selected frame has its cursor at the start of the text; without this move " 2026"
    // would land before the word.
    contents->moveCursor(QTextCursor::End);
    QTest::keyClicks(contents, " 2026");
    EXPECT_TRUE(turnUntil([&] { return drawn("Итого 2026"_cp); })) << "the box's timer asks for the redraw";

    const char* shots = std::getenv("QUELT_SHOTS");
    const auto shot = [&](const char* name) {
        return shots ? std::filesystem::path(shots) / name : std::filesystem::path(path(name));
    };
    // every control of the tab shown stands whole inside the box
    const auto inside = [&](std::initializer_list<int> controls) {
        for (int n : controls) {
            QWidget* c = qt->face.controlWidget(box, n);
            ASSERT_NE(c, nullptr) << n;
            EXPECT_TRUE(top->rect().contains(QRect(c->mapTo(top, QPoint(0, 0)), c->size()))) << "control " << n;
        }
    };
    auto* sheet = qobject_cast<QTabWidget*>(qt->face.controlWidget(box, kSheet));
    ASSERT_NE(sheet, nullptr);
    for (int i = 0; i < sheet->count(); ++i) {
        // The '&' marks a shortcut letter and takes no room on the tab, so it is left out of the
        // width compared below.
        const QString shown = sheet->tabText(i).remove('&');
        EXPECT_GE(sheet->tabBar()->tabRect(i).width(), sheet->tabBar()->fontMetrics().horizontalAdvance(shown))
            << "tab " << i + 1;
    }
    rt::test::shoot(top, shot("box.png"));
    inside({kStrip, kSheet, kContents, kSearch});
    // Qt counts tabs from 0, so this is the second one. The picture controls are checked only
    // after the switch, as they stand on that tab.
    sheet->setCurrentIndex(1);
    rt::test::shoot(top, shot("box_picture.png"));
    inside({kPicture, kWizard});
}

}  // namespace
}  // namespace designer::propertybox
