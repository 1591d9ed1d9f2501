// The band and report dialogs opened from the designer's window, edited, and saved into the
// report file; Cancel and a close change nothing.
#include <gtest/gtest.h>

#include <string>

#include "designer/dialogs/band_properties_rules.h"
#include "designer/dialogs/report_properties_rules.h"
#include "designer/model/designer.h"
#include "designer/model/designer_test_util.h"
#include "designer/window/designer_window_test_util.h"
#include "platform/report/page_file.h"
#include "platform/window/test_ui.h"
#include "reportengine/file/file_test_util.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;
using reportengine::ReportDocument;
using rt::test::WindowDriver;
namespace bd = band_dialog;
namespace rd = report_dialog;

// Points of the design surface: the Page Header's rectangle, the Detail band's title bar and
// rectangle, and the paper below the bands.
constexpr WindowDriver::Point kPageHeader{200, 28}, kDetailTitle{200, 42}, kDetail{200, 80}, kPaper{200, 500};

// Each test drives the designer's window on a report with a Page Header and a Detail band, and
// ends by comparing the file with what was typed or with the report as it was first opened.
class PropertiesDialogsTest : public test::DesignerWindowFixture {
protected:
    void SetUp() override {
        DesignerWindowFixture::SetUp();
        Report r = test::report({test::band(BandType::PageHeader, 20), test::band(BandType::Detail, 40)});
        r.REPORTTYPE = "TVK:PriceList", r.REPORTNAME = "Prices";
        saveAndOpen(r);
        // This copy is taken before the designer starts, so closedUnchanged has something to
        // compare with that no edit can reach.
        stored = opened.report;
    }

    // The language is global and one test below switches it to Russian, so it is put back for
    // those that follow.
    void TearDown() override {
        reportengine::ReportLanguage = "English";
        DesignerWindowFixture::TearDown();
    }

    // File / Save, File / Exit, and the report as the file holds it.
    Report savedAndClosed(WindowDriver& w) {
        // Saving first means that the exit must not ask anything; a question would show up as an
        // answer missing. The report is read from the file, so the result also covers writing it.
        w.menu(4);
        w.menu(10);
        ui.settle();
        EXPECT_FALSE(w.exists()) << "the designer closed";
        ui.expectAllAnswered();
        return reportengine::readReportFile(opened.FILENAME.clip(), messages(), 1).report;
    }

    // File / Exit with no question: nothing was changed.
    void closedUnchanged(WindowDriver& w) {
        w.menu(10);
        ui.settle();
        EXPECT_FALSE(w.exists()) << "closed without a question";
        // The flag and the file are both checked: a dialog could mark the report modified without
        // altering it, or the other way round.
        EXPECT_FALSE(opened.MODIFIEDFLAG);
        EXPECT_EQ(reportengine::readReportFile(opened.FILENAME.clip(), messages(), 1).report, stored);
    }

    Report stored;
};

TEST_F(PropertiesDialogsTest, ABandsPropertiesFromTheBandMenuAreSaved) {
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, kDetail);
    w.menu(Cmd::BandProperties);
    WindowDriver d = ui.window("Band properties");
    // The ids from kPageOverflow to kTrailingSearch follow one another, so the loop covers every
    // control between them; the page header test uses the same range to find them all disabled.
    for (int c = bd::kPageOverflow; c <= bd::kTrailingSearch; ++c) EXPECT_TRUE(d.enabled(c)) << c;
    d.type(bd::kExpression, "1 = 1");
    // Keeping a band with the prior one and starting a page before it exclude each other, so
    // ticking one disables the other and clearing it gives it back. Page after and keep with next
    // are paired in the same way below.
    d.check(bd::kWithPrior, true);
    EXPECT_FALSE(d.enabled(bd::kPageBefore));
    d.check(bd::kWithPrior, false);
    EXPECT_TRUE(d.enabled(bd::kPageBefore));
    d.check(bd::kPageAfter, true);
    EXPECT_FALSE(d.enabled(bd::kWithNext));
    d.type(bd::kTrailing, "'end'");
    d.press(bd::kSave);
    EXPECT_FALSE(d.exists());

    const Report back = savedAndClosed(w);
    const ReportBand& detail = back.bands[1];
    EXPECT_EQ(detail.BANDEXPRESSION.clip(), "1 = 1");
    EXPECT_EQ(detail.TRAILINGTEXT.clip(), "'end'");
    EXPECT_EQ(detail.PAGEAFTER, 1);
    // WITHPRIOR was ticked and cleared again, so this checks that the last state is saved and not
    // the first.
    EXPECT_EQ(detail.WITHPRIOR, 0);
    EXPECT_EQ(detail.WITHNEXT, 0);
}

TEST_F(PropertiesDialogsTest, CancelAndTheCloseButtonLeaveTheBandAsItWas) {
    WindowDriver w = start();
    w.doubleClickAt(kSurfaceControl, kDetail);
    WindowDriver d = ui.window("Band properties");
    d.type(bd::kExpression, "2");
    d.check(bd::kPageBefore, true);
    d.press(bd::kCancel);
    EXPECT_FALSE(d.exists());
    w.key(0, rt::Key::Enter);  // the band is still selected
    WindowDriver again = ui.window("Band properties");
    // The "2" typed before Cancel must not come back when the window is opened again, which shows
    // that the edits were made on a copy.
    EXPECT_EQ(rt::clip(again.text(bd::kExpression)), "");
    again.type(bd::kExpression, "3");
    again.close();
    EXPECT_FALSE(again.exists());
    closedUnchanged(w);
}

TEST_F(PropertiesDialogsTest, APageHeaderOffersOnlyItsConditionAndSavesABlankOneUntried) {
    reportengine::ReportLanguage = "Russian";
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, kPageHeader);
    // The popup's answer is queued before the right click, because the popup is answered while the
    // click is being handled.
    ui.answerPopup(3);  // the band's popup: its properties
    w.clickAt(kSurfaceControl, kPageHeader, rt::Key::MouseRight);
    WindowDriver d = ui.window("Свойства секции"_cp);
    EXPECT_EQ(d.model().text(bd::kExpressionPrompt), "Печатать секцию, если выполняется условие:"_cp);
    EXPECT_EQ(d.model().text(bd::kSave), " Сохранить"_cp);
    EXPECT_TRUE(d.enabled(bd::kExpression));
    for (int c = bd::kPageOverflow; c <= bd::kTrailingSearch; ++c) EXPECT_FALSE(d.enabled(c)) << c;
    d.press(bd::kSave);  // nothing to evaluate: no box
    EXPECT_FALSE(d.exists());
    // Unlike the report's window, the band's Save counts as a change even when nothing was typed,
    // so the exit asks. No is answered here, and no file is compared afterwards.
    ui.answer(rt::Button::No, "Файл был изменен"_cp);  // a save marks the report changed
    w.menu(10);
    ui.settle();
    EXPECT_FALSE(w.exists());
    ui.expectAllAnswered();
}

TEST_F(PropertiesDialogsTest, SaveTriesTheExpressionsAndKeepsThemWithinTheFilesField) {
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, kDetail);
    w.menu(Cmd::BandProperties);
    WindowDriver d = ui.window("Band properties");
    d.type(bd::kExpression, "NoSuchName + 1");
    // Abort stops the save and keeps the window open with the text as typed. Ignore, used in the
    // group break test, goes on and saves the faulty expression.
    ui.answer(rt::Button::Abort, "There is an error in expression: NoSuchName + 1");
    d.press(bd::kSave);
    ASSERT_TRUE(d.exists()) << "stopped there";

    const std::string condition = "'" + std::string(198, 'a') + "'";  // 200 characters
    d.type(bd::kExpression, condition);
    // The 53 letters and two quotes make 55, and with the 200 of the condition the total is 255,
    // which is already refused. With 52 letters the total is 254 and is saved, so the two texts
    // together must stay below 255.
    d.type(bd::kTrailing, "'" + std::string(53, 'b') + "'");
    ui.answer(rt::Button::Ok, "The total length of two expressions exceed the limit of 255 bytes: \"'aaa");
    d.press(bd::kSave);
    ASSERT_TRUE(d.exists());
    // The condition is left as it is and the focus goes to the trailing text, the one to be
    // shortened.
    EXPECT_EQ(d.focused(), bd::kTrailing);
    EXPECT_EQ(ui.messages().back().caption, "Warning");
    d.type(bd::kTrailing, "'" + std::string(52, 'b') + "'");
    d.press(bd::kSave);
    EXPECT_FALSE(d.exists());

    const Report back = savedAndClosed(w);
    const ReportBand& detail = back.bands[1];
    EXPECT_EQ(detail.BANDEXPRESSION.clip(), condition);
    // The 52 letters and their two quotes come back uncut.
    EXPECT_EQ(detail.TRAILINGTEXT.clip().size(), 54u);
}

TEST_F(PropertiesDialogsTest, AConditionLongerThanItsFieldIsRefusedNotCut) {
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, kDetail);
    w.menu(Cmd::BandProperties);
    WindowDriver d = ui.window("Band properties");
    // Each refusal takes one queued answer. The first comes while the 256 characters are being
    // typed and the second when Save is pressed on the same text, so both have to be queued, each
    // before the step that raises it.
    ui.answer(rt::Button::Ok, "The text is too long. Characters allowed: 255");
    d.type(bd::kExpression, std::string(256, '1'));
    EXPECT_EQ(d.focused(), bd::kExpression);
    ui.answer(rt::Button::Ok, "Characters allowed: 255");
    d.press(bd::kSave);
    ASSERT_TRUE(d.exists());
    d.press(bd::kCancel);
    closedUnchanged(w);
}

TEST_F(PropertiesDialogsTest, ANewGroupBreakAsksForItsSortExpression) {
    WindowDriver w = start();
    // This command followed by a click on the Detail band's title adds a group break in front of
    // that band. The new band is therefore at index 1, between the header and the detail.
    w.menu(15);
    w.clickAt(kSurfaceControl, kDetailTitle);
    WindowDriver d = ui.window("Sort Expression");
    EXPECT_EQ(d.model().find(bd::kPageBefore), nullptr) << "the sort expression alone";
    d.type(bd::kExpression, "NoSuchName");
    ui.answer(rt::Button::Ignore, "NoSuchName");
    d.press(bd::kSave);
    EXPECT_FALSE(d.exists()) << "going on saves the expression as typed";
    const Report back = savedAndClosed(w);
    ASSERT_EQ(back.bands.size(), 3u);
    EXPECT_EQ(back.bands[1].BANDTYPE, BandType::GroupBreak);
    EXPECT_EQ(back.bands[1].BANDEXPRESSION.clip(), "NoSuchName");
}

// Cancel here refuses only the sort expression. The band was added before the window opened, so
// the report is changed, the exit asks, and the file ends with three bands.
TEST_F(PropertiesDialogsTest, ANewGroupBreakKeepsItsBlankExpressionOnCancel) {
    WindowDriver w = start();
    w.menu(15);
    w.clickAt(kSurfaceControl, kDetailTitle);
    ui.window("Sort Expression").press(bd::kCancel);
    ui.answer(rt::Button::Yes, "file has been changed");  // the band stays added
    w.menu(10);
    ui.settle();
    EXPECT_FALSE(w.exists());
    const Report back = reportengine::readReportFile(opened.FILENAME.clip(), messages(), 1).report;
    ASSERT_EQ(back.bands.size(), 3u);
    EXPECT_EQ(back.bands[1].BANDTYPE, BandType::GroupBreak);
    EXPECT_EQ(back.bands[1].BANDEXPRESSION.clip(), "");
}

TEST_F(PropertiesDialogsTest, TheReportsTitleAndPageInMillimetres) {
    WindowDriver w = start();
    // The width of the drawing is taken before the edit, to show later that a saved paper size
    // makes the designer lay the page out again.
    const int before = w.surface(kSurfaceControl).drawing->width;
    w.menu(8);
    WindowDriver d = ui.window("Report properties");
    EXPECT_TRUE(d.hidden(rd::inchEntry(rd::kWidth)));
    EXPECT_EQ(d.text(rd::metricEntry(rd::kWidth)), "210");
    EXPECT_EQ(d.text(rd::metricEntry(rd::kHeight)), "297");
    EXPECT_EQ(d.text(rd::metricEntry(2)), "20");
    d.type(rd::kTitle, "Stock");
    d.type(rd::metricEntry(rd::kWidth), "211");
    // Turning to landscape swaps the two sizes, so 211 by 297 is shown as 297 by 211, and clearing
    // the box swaps them back. The typed 211 must survive both turns.
    d.check(rd::kLandscape, true);
    EXPECT_EQ(d.text(rd::metricEntry(rd::kWidth)), "297");
    EXPECT_EQ(d.text(rd::metricEntry(rd::kHeight)), "211");
    d.check(rd::kLandscape, false);
    EXPECT_EQ(d.text(rd::metricEntry(rd::kWidth)), "211");
    d.type(rd::metricEntry(3), "16");
    d.press(rd::kSave);
    EXPECT_FALSE(d.exists());
    EXPECT_EQ(w.caption(), "Report Formatter \"TVK:PriceList\" (PRICES.RPT) - Stock");
    EXPECT_GT(w.surface(kSurfaceControl).drawing->width, before) << "the page laid out again";

    const Report back = savedAndClosed(w);
    EXPECT_EQ(back.REPORTNAME.clip(), "Stock");
    // The report holds half millimetres: 211 mm is stored as 422, 297 mm as 594 and the right
    // margin of 16 mm as 32.
    EXPECT_EQ(back.PAPERWIDTH, 422);
    EXPECT_EQ(back.PAPERHEIGHT, 594);
    EXPECT_EQ(back.RIGHTINDENT, 32);
    EXPECT_EQ(back.LANDSCAPEFLAG, 0);
}

TEST_F(PropertiesDialogsTest, ThePageInInchesAnd48ths) {
    // The setting is written before the designer is started, so the report window opens with
    // inches.
    reportengine::putBuilderSetting(reportengine::kBuilderSection, "Metrics", "No");
    WindowDriver w = start();
    ui.answerPopup(1);  // nothing selected: the report's popup, its properties
    w.clickAt(kSurfaceControl, kPaper, rt::Key::MouseRight);
    WindowDriver d = ui.window("Report properties");
    EXPECT_TRUE(d.hidden(rd::metricEntry(rd::kWidth)));
    // In this mode one unit counts as 1/48 of an inch: 8 * 48 + 36 = 420.
    EXPECT_EQ(d.text(rd::inchEntry(rd::kWidth)), " 8  36/48\"") << "420 units";
    // The picture reads 850 as 8 inches and 50 forty-eighths, which is 8 * 48 + 50 = 434 units.
    // Landscape then swaps the sizes, so 434 is saved as the width and 420 as the height.
    d.type(rd::inchEntry(rd::kHeight), "850");
    d.check(rd::kLandscape, true);
    d.press(rd::kSave);
    const Report back = savedAndClosed(w);
    EXPECT_EQ(back.LANDSCAPEFLAG, 1);
    EXPECT_EQ(back.PAPERWIDTH, 434);
    EXPECT_EQ(back.PAPERHEIGHT, 420);
}

TEST_F(PropertiesDialogsTest, ValuesThatDoNotFitAreRefusedWhereTyped) {
    WindowDriver w = start();
    w.menu(8);
    WindowDriver d = ui.window("Report properties");
    // A size whose stored units would not fit is refused on entry with a beep and no message box,
    // and the text stays in the field. Save then has to refuse as well, as the value behind the
    // field is not the one shown.
    d.type(rd::metricEntry(rd::kWidth), "2000000000");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(d.text(rd::metricEntry(rd::kWidth)), "2000000000") << "kept to be mended";
    d.press(rd::kSave);
    ASSERT_TRUE(d.exists()) << "not saved with the value refused";
    ui.answer(rt::Button::Ok, "Characters allowed: 64");
    // One character over the limit of 64 for the title, and below one over 1024 for the filter,
    // gives the nearest length that must be refused.
    d.type(rd::kTitle, std::string(65, 'T'));
    ui.answer(rt::Button::Ok, "Characters allowed: 1024");
    d.type(rd::kFilter, std::string(1025, 'F'));
    d.press(rd::kCancel);
    EXPECT_FALSE(d.exists());
    closedUnchanged(w);
}

// The same title and width are typed again, so the controls are accepted but the values match the
// stored ones. Save compares values, not keystrokes, so the report is not marked modified and the
// exit asks nothing.
TEST_F(PropertiesDialogsTest, SavingTheReportUnchangedLeavesItUnmodified) {
    WindowDriver w = start();
    w.menu(8);
    WindowDriver d = ui.window("Report properties");
    d.type(rd::kTitle, "Prices");
    d.type(rd::metricEntry(rd::kWidth), "210");
    d.press(rd::kSave);
    EXPECT_FALSE(d.exists());
    closedUnchanged(w);
}

}  // namespace
}  // namespace designer
