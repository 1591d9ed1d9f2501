// The frame properties window, the default frame and the font and colour choices, driven
// through the designer's window: edits saved into the report, Cancel changing nothing, the
// default frame kept apart from the report, values that do not fit refused where typed.
#include "designer/dialogs/frame_properties.h"

#include <gtest/gtest.h>

#include "designer/dialogs/frame_properties_texts.h"
#include "designer/window/designer_window_test_util.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/model/frame_defaults.h"

namespace designer {
namespace {

using namespace rt::literals;
using namespace frame_properties;
using reportengine::BandType;
using reportengine::ReportDocument;
using rt::test::WindowDriver;

// Each test opens the same price report in Russian, with "Цена" in the first frame of band 1 and
// that frame's line width blank. Tests edit this frame through the window, close the designer and
// compare what the file then holds, so they cover the way from a control through the dialog and
// the designer to the saved report.
class FramePropertiesTest : public test::DesignerWindowFixture {
protected:
    // The blank LINEWIDTH is set here on purpose: two tests below check that it stays blank, one
    // when the width is not touched and one when 0 is typed over it. Contents and width must be
    // changed before saveAndOpen, which puts the report into the file.
    void SetUp() override {
        reportengine::ReportLanguage = "Russian";
        DesignerWindowFixture::SetUp();
        Report r = pricesReport();
        r.bands[1].frames[0].CONTENTS = "Цена"_cp;
        r.bands[1].frames[0].LINEWIDTH = "";
        saveAndOpen(r);
    }
    // ReportLanguage is a global, so it goes back to English here; otherwise the next fixture in
    // the same process would start in Russian.
    void TearDown() override {
        DesignerWindowFixture::TearDown();
        reportengine::ReportLanguage = "English";
    }

    // Exits the designer, answering the save question when one is expected.
    void exit(WindowDriver& w, std::optional<int> answer = std::nullopt) {
        // The answer is queued before the menu command because the question comes up while that
        // command runs. With no answer given, a question would be unexpected, so exit(w) also
        // states that nothing was left unsaved.
        if (answer) ui.answer(*answer, "Файл был изменен"_cp);
        w.menu(10);
        ui.settle();
        EXPECT_FALSE(ui.isOpen(designerCaption(opened)));
        ui.expectAllAnswered();
    }

    // Reading the file again shows what was really written, which the designer's own copy in
    // memory would not.
    Report stored() { return reportengine::readReportFile(file, messages(), 1).report; }

    WindowDriver dialog() { return ui.window("Свойства кадра"_cp); }
};

TEST_F(FramePropertiesTest, ADoubleClickOpensTheFrameAndSaveWritesItIntoTheReport) {
    WindowDriver w = start();
    // The point {62, 52} falls on the first frame of band 1; the edits below are looked for in
    // bands[1].frames[0].
    w.doubleClickAt(kSurfaceControl, {62, 52});
    WindowDriver d = dialog();
    EXPECT_EQ(d.text(kContents), "Цена"_cp);
    EXPECT_EQ(d.model().at(kImageFrame).text, "Содержание - имя графического файла"_cp);
    EXPECT_EQ(d.model().at(kSave).text, " Сохранить"_cp);
    EXPECT_EQ(d.rows(kAlignV), 3) << "no spread without word wrap";
    EXPECT_FALSE(d.enabled(kFillColor));

    d.type(kContents, "=STV:Price_R"_cp);
    d.type(kPicture, "@n12.2");
    // Word wrap has to be ticked before row 4 can be picked: the vertical list has three rows
    // without it and gains the spread row with it.
    d.check(kSplitEnable, true);
    ASSERT_EQ(d.rows(kAlignV), 4);
    EXPECT_EQ(d.cell(kAlignV, 4, 0), "Равномерно"_cp);
    d.pick(kAlignV, 4);
    d.pick(kAlignH, 3);
    d.type(kOffsetLeft, "-5");
    d.type(kOffsetBetween, "2");
    d.check(kTopBorder, false);
    d.type(kLineWidth, "3");
    ui.answerColour(0x0000FF);
    d.press(kBorderColor);
    // The fill colour button was disabled when the window opened, so the box is ticked before the
    // button is pressed. The border colour above needs no such step.
    d.check(kFill, true);
    ui.answerColour(0x00FFFF);
    d.press(kFillColor);
    ui.answerFont(rt::FontChoice{"Arial", 14, 0xFF0000, rt::FontStyle::Bold});
    d.press(kFont);
    // back() is the latest dialog shown. Two colour dialogs were opened, border first and fill
    // second, so the title expected on the next line is the fill one.
    EXPECT_EQ(ui.face.shownFontDialogs.back().title, "Выбор шрифта"_cp);
    EXPECT_EQ(ui.face.shownColourDialogs.back().title, "Выбор цвета заполнения"_cp);
    d.press(kSave);
    EXPECT_FALSE(ui.isOpen("Свойства кадра"_cp));
    exit(w, rt::Button::Yes);  // Save marked the report modified

    const Report r = stored();
    const ReportFrame& f = r.bands[1].frames[0];
    EXPECT_EQ(f.CONTENTS.clip(), "=STV:Price_R"_cp);
    EXPECT_EQ(f.PICTURE.clip(), "@n12.2");
    EXPECT_EQ(f.SPLITENABLE, 1);
    EXPECT_EQ(f.ALIGNMENTH, 3);
    EXPECT_EQ(f.ALIGNMENTV, 4);
    EXPECT_EQ(f.OFFSETLEFT, -5);
    EXPECT_EQ(f.OFFSETBETWEEN, 2);
    EXPECT_EQ(f.TOPBORDER, 0);
    EXPECT_EQ(f.LEFTBORDER, 1);
    EXPECT_EQ(f.LINEWIDTH.clip(), "3");
    EXPECT_EQ(f.BORDERCOLOR, 0x0000FF);
    EXPECT_EQ(f.FILLCOLOR, 0x00FFFF);
    EXPECT_EQ(f.FONT.NAME.clip(), "Arial");
    EXPECT_EQ(f.FONT.SIZE, 14);
    EXPECT_EQ(f.FONT.STYLE, rt::FontStyle::Bold);
    EXPECT_EQ(f.XPOSITION, 10) << "the frame stays where it was";
    // The neighbouring frame is compared whole, to catch an edit that spills over from the frame
    // being changed.
    EXPECT_EQ(r.bands[1].frames[1], opened.report.bands[1].frames[1]);
}

TEST_F(FramePropertiesTest, CancelChangesNothingInEnglishToo) {
    reportengine::ReportLanguage = "English";
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, {62, 52});
    w.menu(Cmd::FrameProperties);
    WindowDriver d = ui.window("Frame properties");
    EXPECT_EQ(d.model().at(kOffsetGroup).text, "Margins (step=0.5mm)");
    EXPECT_EQ(d.cell(kAlignH, 4, 0), "Both");
    d.check(kImageFrame, true);
    // Ticking the image box turns the contents into a file name, so the picture, its wizard and
    // word wrap are all closed to input.
    EXPECT_FALSE(d.enabled(kPicture));
    EXPECT_FALSE(d.enabled(kMaskWizard));
    EXPECT_FALSE(d.enabled(kSplitEnable));
    EXPECT_TRUE(d.checked(kSplitEnable)) << "an image is stretched as word wrap";
    d.type(kOffsetTop, "7");
    // A colour is chosen and a margin typed before Cancel, so there are real edits to throw away.
    // The empty font answer below stands for a font dialog that was itself cancelled.
    ui.answerColour(0x123456);
    d.press(kBorderColor);
    ui.answerFont(std::nullopt);
    d.press(kFont);
    d.press(kCancel);
    EXPECT_FALSE(ui.isOpen("Frame properties"));
    ui.answerPopup(1);  // the frame popup's Properties, then the close box
    w.clickAt(kSurfaceControl, {62, 52}, rt::Key::MouseRight);
    WindowDriver again = ui.window("Frame properties");
    again.type(kContents, "changed");
    again.close();
    EXPECT_FALSE(ui.isOpen("Frame properties"));
    exit(w);  // nothing changed: no question
    EXPECT_EQ(stored(), opened.report);
}

TEST_F(FramePropertiesTest, ClearingWordWrapTakesSpreadAwayAndSavesMiddle) {
    // These values go into the report in memory after SetUp has written the file. The dialog has
    // to start from them, as the selected row 4 below confirms.
    opened.report.bands[1].frames[0].SPLITENABLE = 1;
    opened.report.bands[1].frames[0].ALIGNMENTV = 4;
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, {62, 52});
    w.key(0, rt::Key::Enter);
    WindowDriver d = dialog();
    EXPECT_EQ(d.selected(kAlignV), 4);
    d.check(kSplitEnable, false);
    EXPECT_EQ(d.rows(kAlignV), 3);
    // Row 4 no longer exists once word wrap is off, and the choice falls back to row 2, Middle,
    // not to row 3, which is the nearest one left.
    EXPECT_EQ(d.selected(kAlignV), 2);
    d.check(kFill, true);
    d.press(kSave);  // fill ticked, no colour chosen: still no fill
    // The report is saved by its menu command first, so the exit that follows must raise no
    // question.
    w.menu(4);
    exit(w);
    const Report r = stored();
    const ReportFrame& f = r.bands[1].frames[0];
    EXPECT_EQ(f.ALIGNMENTV, 2);
    EXPECT_EQ(f.SPLITENABLE, 0);
    // -1 is the value of a frame without a fill; ticking the box alone must not replace it with a
    // colour.
    EXPECT_EQ(f.FILLCOLOR, -1);
    EXPECT_TRUE(f.LINEWIDTH.blank()) << "an untouched blank width stays blank";
}

TEST_F(FramePropertiesTest, MarginsAndWidthsThatDoNotFitAreRefusedWhereTyped) {
    WindowDriver w = start();
    w.doubleClickAt(kSurfaceControl, {62, 52});
    WindowDriver d = dialog();
    // Each pair is just or well outside what its control takes. Margins of 99 and -99 are accepted
    // further down, so -100 misses by one; a width of 12 or -1 is refused as well.
    for (const auto& [control, typed] : {std::pair{kOffsetRight, "150"}, std::pair{kOffsetBottom, "-100"},
                                         std::pair{kLineWidth, "12"}, std::pair{kLineWidth, "-1"}}) {
        d.write(control, typed);
        d.press(kSave);
        EXPECT_TRUE(ui.isOpen("Свойства кадра"_cp)) << typed;
        // Save must leave the window open and put the focus on the control at fault. The 0 typed
        // next mends it, so that the following pair meets its own refusal and not a leftover one.
        EXPECT_EQ(d.model().focused(), control) << typed;
        d.type(control, "0");
    }
    d.type(kOffsetRight, "99");
    d.type(kOffsetBottom, "-99");
    d.press(kSave);
    w.menu(4);
    exit(w);
    const Report r = stored();
    const ReportFrame& f = r.bands[1].frames[0];
    EXPECT_EQ(f.OFFSETRIGHT, 99);
    EXPECT_EQ(f.OFFSETBOTTOM, -99);
    EXPECT_EQ(f.LINEWIDTH.clip(), "") << "0 typed over a blank width";
}

// The default frame is edited in the same window as a frame of the report but is stored apart from
// it. The first session changes only the default; the second one creates a frame and finds the
// default in it.
TEST_F(FramePropertiesTest, TheDefaultFrameGoesToNewFramesAndNotIntoTheReport) {
    WindowDriver w = start();
    w.menu(34);
    WindowDriver d = dialog();
    d.type(kContents, "Итого"_cp);
    d.check(kLeftBorder, false);
    d.press(kSave);
    exit(w);  // the report is not modified: no question
    EXPECT_EQ(stored(), opened.report);
    ReportFrame kept;
    // Loading the defaults directly shows that they were stored outside the designer session that
    // has just ended.
    reportengine::LoadDefaults(kept, 1);
    EXPECT_EQ(kept.CONTENTS.clip(), "Итого"_cp) << "kept for the next designer";

    WindowDriver again = start();
    again.clickAt(kSurfaceControl, {200, 80});  // the Detail band
    again.menu(Cmd::FrameCreate);
    again.menu(4);
    exit(again);
    const Report r = stored();
    const auto& frames = r.bands[1].frames;
    // The new frame is added after the two that were there, so it is looked for at index 2.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2].CONTENTS.clip(), "Итого"_cp);
    EXPECT_EQ(frames[2].LEFTBORDER, 0);
    EXPECT_EQ(frames[0], opened.report.bands[1].frames[0]) << "existing frames stay";
}

// The same font command acts on whatever is selected: first the frame, then the band. The dialog's
// title tells which one it took, and the values read back at the end show that each font went to
// its own place.
TEST_F(FramePropertiesTest, FontsAndColoursOfTheSelection) {
    WindowDriver w = start();
    const rt::FontChoice bold{"Arial", 12, 0, rt::FontStyle::Bold};
    w.clickAt(kSurfaceControl, {62, 52});
    ui.answerFont(bold);
    w.menu(Cmd::ToolFont);
    EXPECT_EQ(ui.face.shownFontDialogs.back().title, "Выбор шрифта кадра"_cp);
    EXPECT_EQ(ui.face.shownFontDialogs.back().initial, (rt::FontChoice{"Arial Cyr", 10, 0, 400}))
        << "the font the frame is drawn with";
    ui.answerColour(0x00FF00);
    w.menu(Cmd::ToolFillColor);
    // An empty answer is a cancelled colour dialog; the border colour is compared with the opened
    // report below to show that it was left alone.
    ui.answerColour(std::nullopt);
    w.menu(Cmd::ToolBorderColor);
    EXPECT_EQ(ui.face.shownColourDialogs.back().title, "Цвет обрамления"_cp);
    w.clickAt(kSurfaceControl, {200, 80});  // the Detail band
    ui.answerFont(rt::FontChoice{"Courier New", 9, 0, 400});
    w.menu(Cmd::ToolFont);
    EXPECT_EQ(ui.face.shownFontDialogs.back().title, "Выбор шрифта группы"_cp);
    ui.answerFont(rt::FontChoice{"Times New Roman", 11, 0, 400});
    w.menu(9);  // File / Font: the report's, whatever is selected
    EXPECT_EQ(ui.face.shownFontDialogs.back().title, "Выбор шрифта отчета"_cp);
    exit(w, rt::Button::Yes);
    const Report r = stored();
    const ReportFrame& f = r.bands[1].frames[0];
    EXPECT_EQ(f.FONT.NAME.clip(), "Arial");
    EXPECT_EQ(f.FONT.SIZE, 12);
    EXPECT_EQ(f.FONT.STYLE, rt::FontStyle::Bold);
    EXPECT_EQ(f.FILLCOLOR, 0x00FF00);
    EXPECT_EQ(f.BORDERCOLOR, opened.report.bands[1].frames[0].BORDERCOLOR);
    EXPECT_EQ(r.bands[1].FONT.NAME.clip(), "Courier New");
    EXPECT_EQ(r.FONT.NAME.clip(), "Times New Roman");
    // Neither the band's font nor the report's may reach the other band, so band 0 is compared
    // whole.
    EXPECT_EQ(r.bands[0], opened.report.bands[0]);
}

}  // namespace
}  // namespace designer
