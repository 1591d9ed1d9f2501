// The band and report dialogs under the Qt face, offscreen, in both languages: each grabbed
// into a PNG in a folder of the test's own (kept, and named, when QUELT_KEEP_SHOTS is set),
// and every prompt, check box, button, group title and tab as wide as its text needs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "designer/dialogs/band_properties.h"
#include "designer/dialogs/report_properties.h"
#include "designer/dialogs/report_properties_rules.h"
#include "designer/model/designer.h"
#include "designer/model/designer_test_util.h"
#include "platform/qtface/test_application.h"
#include "platform/text/cp1251.h"
#include "platform/window/face.h"
#include "reportengine/model/builder_texts.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;

// The dialogs run on a program thread while the test turns the Qt event loop, so each step here
// waits for a condition instead of expecting it at once.
class DialogShots : public rt::test::QtFaceFixture {
protected:
    void SetUp() override {
        QtFaceFixture::SetUp();
        // mkdtemp replaces the six X characters in the buffer it is given, so the path is held in
        // a modifiable string and becomes the real folder name only after the call.
        std::string folder = (std::filesystem::temp_directory_path() / "designer_dialogs_XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        shots_ = folder;
    }

    void TearDown() override {
        reportengine::ReportLanguage = "English";
        QtFaceFixture::TearDown();
        // With an error code passed, a folder that cannot be removed does not throw out of
        // TearDown.
        std::error_code ec;
        if (std::getenv("QUELT_KEEP_SHOTS"))
            std::cout << "the dialogs' pictures: " << shots_.string() << "\n";
        else
            std::filesystem::remove_all(shots_, ec);
    }

    // Opens the dialog on a program thread, grabs it (on its tab), checks its texts fit and
    // closes it.
    void shoot(const std::string& name, const std::string& caption, std::function<void()> open, int tab = 0) {
        bool done = false;
        // open() returns only when its dialog has closed, so done turning true means the dialog is
        // gone. The thread uses done and open by reference, which is why shoot waits for it before
        // returning.
        rt::start([&] {
            open();
            done = true;
        });
        ASSERT_TRUE(rt::test::turnUntil([&] { return window(caption) != nullptr; })) << name;
        rt::Window& w = *window(caption);
        QWidget* top = face().widgetOf(w);
        // Tab 0 leaves the sheet as it opened, and also serves the band dialogs, where no sheet is
        // looked up. Other values need the report dialog's kSheet control.
        if (tab) {
            auto* tabs = qobject_cast<QTabWidget*>(face().controlWidget(w, report_dialog::kSheet));
            ASSERT_NE(tabs, nullptr);
            tabs->setCurrentIndex(tab);
        }
        rt::test::shoot(top, shots_ / (name + ".png"));
        expectTextsFit(top, name);
        // This takes the same way as a user closing the window: the dialog's own loop ends and
        // open() returns without anything being saved.
        rt::face::report(w.id(), rt::Ev::CloseRequest);
        EXPECT_TRUE(rt::test::turnUntil([&] { return done; })) << name;
    }

    static void expectTextsFit(QWidget* top, const std::string& name) {
        const auto fits = [&](QWidget* c, const QString& text) {
            // Widgets on a tab that is not in front are not visible and are passed over, so a
            // dialog with tabs has to be shot once for each tab to be checked in full.
            if (!c->isVisible()) return;
            // For these widgets Qt works out the minimum size hint from the text and its font, so
            // a narrower widget would cut its text.
            EXPECT_GE(c->width(), c->minimumSizeHint().width()) << name << ": \"" << text.toStdString() << "\"";
        };
        for (auto* l : top->findChildren<QLabel*>()) fits(l, l->text());
        for (auto* b : top->findChildren<QAbstractButton*>()) fits(b, b->text());
        for (auto* g : top->findChildren<QGroupBox*>()) fits(g, g->title());
        // The tabs of a bar are not widgets of their own; each one's rectangle is measured against
        // the width of its text instead.
        for (auto* bar : top->findChildren<QTabBar*>())
            for (int i = 0; i < bar->count(); ++i)
                EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
                    << name << ": tab " << i;
    }

    std::filesystem::path shots_;
    // One band of each kind is enough for the three forms of the band dialog: all the properties,
    // a page header's condition alone, and a group break's sort expression.
    Designer designer{test::report({test::band(BandType::PageHeader, 20), test::band(BandType::GroupBreak, 8),
                                    test::band(BandType::Detail, 40)})};
};

TEST_F(DialogShots, TheBandAndReportDialogsInBothLanguages) {
    for (const char* language : {"English", "Russian"}) {
        reportengine::ReportLanguage = language;
        const bool ru = std::string(language) == "Russian";
        const std::string suffix = ru ? "_ru" : "_en";
        // The dialogs are given copies of the bands, so the designer's report stays the same from
        // one language to the next.
        ReportBand detail = designer.report().bands[2], groupBreak = designer.report().bands[1],
                   header = designer.report().bands[0];
        shoot("band_properties" + suffix, ru ? std::string("Свойства секции"_cp) : "Band properties",
              [&] { EditProperties(detail, designer); });
        shoot("page_header_properties" + suffix, ru ? std::string("Свойства секции"_cp) : "Band properties",
              [&] { EditProperties(header, designer); });
        shoot("sort_expression" + suffix, ru ? std::string("Выражение сортировки"_cp) : "Sort Expression",
              [&] { EditProperties(groupBreak, designer); });
        const std::string report = ru ? std::string("Свойства отчета"_cp) : "Report properties";
        shoot("report_properties_general" + suffix, report, [&] { EditProperties(designer, true); });
        // The page tab is shot in millimetres and again in inches because each unit shows its own
        // set of entries. The general tab has no sizes, so one picture serves both.
        shoot("report_properties_page_mm" + suffix, report, [&] { EditProperties(designer, true); }, 1);
        shoot("report_properties_page_inch" + suffix, report, [&] { EditProperties(designer, false); }, 1);
    }
}

}  // namespace
}  // namespace designer
