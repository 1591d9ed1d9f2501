// The picture wizard's 23 pages under the Qt face, offscreen, in both languages: every page
// is reached through "Дальше" from the type page, grabbed into a PNG (kept in the folder named
// by QUELT_SHOT_DIR, else in a temporary one removed afterwards) and checked for texts shown
// whole: every prompt, option, check box, button and list row of the page is as wide as its
// text, and the page stands inside the window. Beside them, a spin step on screen reaching the
// model and coming back.
#include "designer/wizard/mask_wizard.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "designer/wizard/mask_wizard_controls.h"
#include "platform/qtface/test_application.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/pictures/wizard_model.h"

namespace designer {
namespace {

using namespace mask_wizard;
using rt::test::turnUntil;
using rt::test::turns;

class MaskWizardShots : public rt::test::QtFaceFixture {
protected:
    void SetUp() override {
        QtFaceFixture::SetUp();
        const char* dir = std::getenv("QUELT_SHOT_DIR");
        keep = dir != nullptr;
        shots = keep ? std::filesystem::path(dir)
                     : std::filesystem::temp_directory_path() / ("quelt_mask_wizard_" + std::to_string(::getpid()));
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        if (!keep) std::filesystem::remove_all(shots);
        reportengine::ReportLanguage = "English";
        reportengine::rememberedMaskSettings() = {};
        QtFaceFixture::TearDown();
    }

    // The wizard on its own program thread over picture; null when it did not open.
    rt::Window* open(std::string opening) {
        picture = std::move(opening);
        done = false;
        const int thread = rt::start([this] {
            MaskWizard(picture, 20);
            done = true;
        });
        rt::Window* w = nullptr;
        EXPECT_TRUE(turnUntil([&] { return (w = rt::topWindow(thread)) != nullptr; }));
        turns(20);
        return w;
    }

    // Opens the wizard on the picture and grabs its pages from the type page to the type's last.
    void shootPages(const std::string& opening, const std::string& name) {
        rt::Window* w = open(opening);
        ASSERT_NE(w, nullptr);
        for (;;) {
            const int page = w->selected(kSheet);
            const QImage shot = rt::test::shoot(face().widgetOf(*w), shots / (name + "_page" + std::to_string(page) + ".png"));
            expectWhole(*w, page, shot);
            shown.insert(page);
            if (!w->enabled(kNext)) break;
            rt::face::report(w->id(), rt::Ev::Accepted, kNext);
            ASSERT_TRUE(turnUntil([&] { return w->selected(kSheet) != page; }));
        }
        rt::face::report(w->id(), rt::Ev::Accepted, kCancel);
        ASSERT_TRUE(turnUntil([&] { return done; }));
    }

    void expectWhole(const rt::Window& w, int page, const QImage& shot) {
        QWidget* top = face().widgetOf(w);
        auto* sheet = qobject_cast<QTabWidget*>(face().controlWidget(w, kSheet));
        ASSERT_NE(sheet, nullptr);
        QWidget* shown = sheet->currentWidget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(sheet->currentIndex(), page - 1);
        EXPECT_LE(sheet->mapTo(top, QPoint(sheet->width(), sheet->height())).x(), shot.width()) << page;
        for (const rt::Control* c : w.controls()) {
            QWidget* widget = face().controlWidget(w, c->number);
            if (!widget || !widget->isVisible() || (widget != shown && !shown->isAncestorOf(widget) && c->parent != 0))
                continue;
            int needed = 0;
            if (auto* view = widget->findChild<QTableView*>()) {
                // The format lists: every row whole.
                for (int row = 0; row < view->model()->rowCount(); ++row) {
                    const QString t = view->model()->index(row, 0).data().toString();
                    EXPECT_GE(view->columnWidth(0), view->fontMetrics().horizontalAdvance(t)) << "page " << page << ", row " << row + 1;
                }
                EXPECT_GE(view->viewport()->width(), view->columnWidth(0)) << "page " << page;
                continue;
            }
            if (auto* label = qobject_cast<QLabel*>(widget))
                needed = label->sizeHint().width();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                needed = button->sizeHint().width();
            else
                continue;
            EXPECT_GE(widget->width(), needed) << "page " << page << ", control " << c->number << " is cut";
            const QPoint right = widget->mapTo(top, QPoint(widget->width(), 0));
            EXPECT_LE(right.x(), top->width()) << "page " << page << ", control " << c->number << " stands outside";
        }
    }

    std::string picture;
    bool done = false;
    std::filesystem::path shots;
    bool keep = false;  // QUELT_SHOT_DIR names a folder to look at the pages in
    std::set<int> shown;
};

TEST_F(MaskWizardShots, EveryPageInBothLanguagesShowsItsTextsWhole) {
    for (const char* language : {"Russian", "English"}) {
        reportengine::ReportLanguage = language;
        shown.clear();
        for (const char* opening : {"@N-14.2", "@E12.1", "@D6", "@T1", "@P<#-##P", "@S20"})
            ASSERT_NO_FATAL_FAILURE(shootPages(opening, language));
        // A trailing minus: the grouping page says why hyphen grouping is not offered.
        ASSERT_NO_FATAL_FAILURE(shootPages("@N14.2-", std::string(language) + "_trailing_minus"));
        EXPECT_EQ(shown.size(), 23u) << language;
    }
}

// A step down of the total width on screen lowers the leading digits and their bound at once.
TEST_F(MaskWizardShots, AStepOfTheWidthLowersTheLeadingDigitsOnScreen) {
    rt::Window* w = open("@E12.5");
    ASSERT_NE(w, nullptr);
    rt::face::report(w->id(), rt::Ev::Accepted, kNext);
    ASSERT_TRUE(turnUntil([&] { return w->selected(kSheet) == 9; }));
    auto* width = qobject_cast<QSpinBox*>(face().controlWidget(*w, controlOf(reportengine::MaskField::ScientificNumberOfCharacters)));
    auto* leading = qobject_cast<QSpinBox*>(face().controlWidget(*w, controlOf(reportengine::MaskField::ScientificLeadingDigits)));
    ASSERT_TRUE(width && leading);
    EXPECT_EQ(leading->maximum(), 5);
    width->stepDown();
    ASSERT_TRUE(turnUntil([&] { return leading->maximum() == 4; }));
    EXPECT_EQ(leading->cleanText(), "4");
    rt::face::report(w->id(), rt::Ev::Accepted, kFinish);
    ASSERT_TRUE(turnUntil([&] { return done; }));
    EXPECT_EQ(picture, "@E11.4");
}

}  // namespace
}  // namespace designer
