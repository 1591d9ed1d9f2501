// The designer driven through its window: a report opened, a frame dragged, a frame and a
// group added, saved and read back; the wait for a target band left by Esc or a close.
#include "designer/window/designer_window.h"

#include <gtest/gtest.h>

#include "designer/model/designer.h"
#include "designer/model/designer_test_util.h"
#include "designer/model/surface_geometry.h"
#include "designer/window/designer_window_test_util.h"
#include "platform/window/test_ui.h"
#include "platform/profile/profile.h"
#include "platform/report/page_file.h"
#include "platform/report/print_sink.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/frame_defaults.h"
#include "reportengine/file/file_test_util.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;
using reportengine::ReportDocument;
using rt::test::WindowDriver;

// Drives the designer through its own window and checks what comes out of it. SetUp saves the
// price report and reads it back into `opened`; start() runs the designer over that same document
// on a program thread, and the test then plays clicks, keys and menu numbers. Results are read
// from the caption, the buttons, `opened` and the saved file. Answers to questions and popups are
// queued before the action that raises them. Clicks are in surface coordinates: the Detail
// rectangle starts at (50, 46), so a frame at XPOSITION 10, YPOSITION 5 stands at (60, 51).
class DesignerWindowTest : public test::DesignerWindowFixture {
protected:
    void SetUp() override {
        DesignerWindowFixture::SetUp();
        saveAndOpen(pricesReport());
    }
};

TEST_F(DesignerWindowTest, EditsAreSavedAndReadBack) {
    WindowDriver w = start();
    EXPECT_EQ(w.caption(), "Report Formatter \"TVK:PriceList\" (PRICES.RPT) - Prices");
    ASSERT_TRUE(w.surface(kSurfaceControl).drawing);
    EXPECT_FALSE(w.enabled(Cmd::FrameDelete));

    // From (62, 52) to (140, 52) is 78 across and 0 down, so XPOSITION goes from 10 to 88 and
    // YPOSITION stays 5; the 3 down at the middle point leave no trace.
    w.drag(kSurfaceControl, {{62, 52}, {100, 55}, {140, 52}});  // the Detail band's first frame
    EXPECT_TRUE(w.enabled(Cmd::FrameDelete));
    w.clickAt(kSurfaceControl, {200, 80});  // the Detail band
    // Made from the menu, the frame lands at XPOSITION 0 of the selected band with the default
    // size; the popup's new frame goes to the mouse instead.
    w.menu(Cmd::FrameCreate);
    w.menu(15);  // Band / New / Group Break, then the Detail band's title bar
    w.clickAt(kSurfaceControl, {200, 42});
    ui.window("Sort Expression").press(14);  // its properties, left as they are
    w.menu(4);
    w.menu(10);
    ui.settle();
    EXPECT_FALSE(ui.isOpen(designerCaption(opened)));
    ui.expectAllAnswered();

    // The file is read afresh, so the checks cover what was written and not what the designer held
    // in memory.
    const Report back = reportengine::readReportFile(file, messages(), 1).report;
    ASSERT_EQ(back.bands.size(), 3u);
    // The group break goes in between the page header and the Detail band, which moves from index
    // 1 to 2; its PARENTID 2 equals the group's place counted from one.
    EXPECT_EQ(back.bands[1].BANDTYPE, BandType::GroupBreak);
    const ReportBand& detail = back.bands[2];
    EXPECT_EQ(detail.PARENTID, 2);
    EXPECT_EQ(detail.BREAKLEVEL, 2);
    ASSERT_EQ(detail.frames.size(), 3u);
    EXPECT_EQ(detail.frames[0].XPOSITION, 88);
    EXPECT_EQ(detail.frames[0].YPOSITION, 5);
    EXPECT_EQ(detail.frames[2].XPOSITION, 0);
    ReportFrame defaults;
    reportengine::LoadDefaults(defaults, 1);
    EXPECT_EQ(detail.frames[2].WIDTH, defaults.WIDTH) << "the default frame";
    EXPECT_EQ(back.bands[0], opened.report.bands[0]);
}

// The alignment and border buttons show the current frame's choices pressed (the face shows
// a checked button pressed), all of them disabled and raised with nothing selected.
TEST_F(DesignerWindowTest, TheGroupButtonsShowTheFramesChoicesPressed) {
    reportengine::Report r = pricesReport();
    reportengine::ReportFrame& f = r.bands[1].frames[0];
    f.ALIGNMENTH = 2, f.ALIGNMENTV = 3;
    f.LEFTBORDER = 1, f.RIGHTBORDER = f.TOPBORDER = f.BOTTOMBORDER = 0;
    // Replaces the report saved by SetUp; it has to come before start(), which runs the designer
    // over `opened`.
    saveAndOpen(r);
    WindowDriver w = start();
    // Collects the checked buttons among the odd control numbers 49 to 71, in rising order, so the
    // expected lists must be sorted too.
    auto pressed = [&] {
        std::vector<int> out;
        for (int region = 49; region <= 71; region += 2)
            if (w.checked(region)) out.push_back(region);
        return out;
    };
    EXPECT_EQ(pressed(), std::vector<int>{});
    EXPECT_FALSE(w.enabled(49));
    w.clickAt(kSurfaceControl, {62, 52});
    EXPECT_TRUE(w.enabled(49));
    EXPECT_EQ(pressed(), (std::vector<int>{51, 61, 65}));  // centre, bottom, left border
    // Alignment buttons exclude one another: 53 takes the place of 51. Border buttons are switches
    // of their own: 69 joins 65, and pressing 65 again releases it alone.
    w.press(53);
    w.press(69);
    EXPECT_EQ(pressed(), (std::vector<int>{53, 61, 65, 69}));
    w.press(65);
    EXPECT_EQ(pressed(), (std::vector<int>{53, 61, 69}));
}

// Esc outside a wait does nothing; during a wait it drops the pending group break, so the next
// click on the title bar is an ordinary one. A close during a wait ends both the wait and the
// designer. The file keeping two bands and the clear MODIFIEDFLAG show that neither wait touched
// the report.
TEST_F(DesignerWindowTest, TheWaitForATargetBandEndsWithEscOrAClose) {
    WindowDriver w = start();
    w.key(0, rt::Key::Esc);
    EXPECT_TRUE(ui.isOpen(designerCaption(opened))) << "Esc never closes the designer";
    w.menu(15);
    w.key(0, rt::Key::Esc);
    w.clickAt(kSurfaceControl, {200, 42});  // no band is added
    EXPECT_EQ(w.surface(kSurfaceControl).pointer, rt::PointerShape::Arrow);
    w.menu(15);
    w.close();
    ui.settle();
    EXPECT_FALSE(ui.isOpen(designerCaption(opened))) << "the close request is not swallowed";
    EXPECT_EQ(reportengine::readReportFile(file, messages(), 1).report.bands.size(), 2u);
    EXPECT_FALSE(opened.MODIFIEDFLAG);
}

// Ctrl+Right moves the selected frame by one, from 10 to 11, which is enough to raise the
// question. Cancel must leave the window open with the change still pending, so that the second
// close asks again; No then closes it with 10 still in the file.
TEST_F(DesignerWindowTest, ClosingAChangedReportAsksAndCancelKeepsTheWindow) {
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, {62, 52});
    w.key(0, rt::Key::Ctrl | rt::Key::Right);
    ui.answer(rt::Button::Cancel, "PRICES.RPT  file has been changed");
    w.menu(10);
    ui.settle();
    ASSERT_TRUE(ui.isOpen(designerCaption(opened)));
    ui.answer(rt::Button::No);
    w.close();
    ui.settle();
    EXPECT_FALSE(ui.isOpen(designerCaption(opened)));
    EXPECT_TRUE(opened.MODIFIEDFLAG) << "left unsaved";
    EXPECT_EQ(reportengine::readReportFile(file, messages(), 1).report.bands[1].frames[0].XPOSITION, 10);
    EXPECT_EQ(rt::getProfileString(rt::toDosPath(path("report_builder.ini")), "ReportBuilder", "ShowMask"), "1")
        << "the options are kept at the close";
}

TEST_F(DesignerWindowTest, RightClicksOfferWhatIsSelected) {
    WindowDriver w = start();
    // two frames: the alignment menu, its first item aligning on the current frame
    w.clickAt(kSurfaceControl, {62, 52});
    // The two frames overlap, so each click picks a point inside just one: (62, 52) lies left of
    // the second frame, (84, 63) right of and below the first. The frame clicked last is the
    // current one, hence XPOSITION 15 for both after aligning.
    w.clickAt(kSurfaceControl, {84, 63}, rt::Key::MouseLeft | rt::Key::Ctrl);
    ui.answerPopup(1);
    // The right click lands on a frame already selected and must keep both selected, or the
    // alignment menu would not come up.
    w.clickAt(kSurfaceControl, {84, 63}, rt::Key::MouseRight);
    ASSERT_EQ(ui.popups().size(), 1u);
    EXPECT_EQ(ui.popups()[0].substr(0, 22), "Align left|Align Right");
    // a band: a new frame where the mouse is
    ui.answerPopup(1);
    // The click is at (200, 80) and the band starts at (50, 46), so the new frame gets XPOSITION
    // 150 and YPOSITION 34.
    w.clickAt(kSurfaceControl, {200, 80}, rt::Key::MouseRight);
    EXPECT_EQ(ui.popups()[1], "New frame|Paste frame|Band Properties|Band Font|Delete Band");
    // nothing: the report's menu with its new bands
    ui.answerPopup(4);
    // The point lies below the last band. Item 4 adds a report header, which takes its place after
    // the page header and before the Detail band, not at the end.
    w.clickAt(kSurfaceControl, {200, 500}, rt::Key::MouseRight);
    EXPECT_EQ(ui.popups()[2].substr(0, 43), "Report Properties|Report Font|Page Header|R");
    w.menu(4);
    w.menu(10);
    ui.settle();
    ui.expectAllAnswered();
    const Report back = reportengine::readReportFile(file, messages(), 1).report;
    ASSERT_EQ(back.bands.size(), 3u);
    EXPECT_EQ(back.bands[1].BANDTYPE, BandType::ReportHeader);
    const auto& frames = back.bands[2].frames;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].XPOSITION, 15) << "aligned left on the current frame";
    EXPECT_EQ(frames[2].XPOSITION, 150);
    EXPECT_EQ(frames[2].YPOSITION, 34);
}

// Keeps the texts of every printed page, read while the files still exist.
class PrintedTexts : public rt::PrintSink {
public:
    // Pages that cannot be read and items other than text are passed over, so `texts` holds just
    // the text, in page order. Returning true reports the job as printed.
    bool print(const std::vector<std::string>& pages, const rt::PrinterOptions&, const std::string& job) override {
        title = job;
        for (const std::string& f : pages)
            if (auto page = rt::readPageFile(f))
                for (const rt::PageItem& item : page->items)
                    if (auto* t = std::get_if<rt::PageText>(&item)) texts.push_back(t->text);
        ++jobs;
        return true;
    }
    int jobs = 0;
    std::string title;
    std::vector<std::string> texts;
};

// The layout prints the expression itself, "=HN:Total", and not a value. The frame is selected
// beforehand so that the disabled delete command proves the selection was dropped. The closing
// command must go through without a question, as no answer is queued for one.
TEST_F(DesignerWindowTest, FilePrintPrintsTheLayoutAndLeavesNothingSelected) {
    opened.report.bands[1].frames[0].CONTENTS = "=HN:Total";
    opened.report.bands[1].frames[0].WIDTH = 60;
    PrintedTexts sink;
    // The platform keeps a pointer to this local sink, so it is taken back once the page window
    // has been answered.
    rt::setDefaultPrintSink(&sink);
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, {62, 52});
    w.menu(6);
    ui.window("Печатать страницы"_cp).press("Все"_cp);
    rt::setDefaultPrintSink(nullptr);
    EXPECT_EQ(sink.jobs, 1);
    EXPECT_EQ(sink.title, "Prices");
    EXPECT_EQ(sink.texts, std::vector<std::string>{"=HN:Total"});
    EXPECT_FALSE(w.enabled(Cmd::FrameDelete));
    w.menu(10);
    ui.settle();
    EXPECT_FALSE(ui.isOpen(designerCaption(opened))) << "printing changes nothing";
}

TEST_F(DesignerWindowTest, OneDesignerRunsInTheProgram) {
    WindowDriver w = start();
    EXPECT_EQ(designerThread(), w.thread());
    // The second run gets a copy, so it shares no document with the designer already open.
    ReportDocument second = opened;
    // Empty until the call returns, which tells a refused run (false) from one still waiting in a
    // window.
    std::optional<bool> ran;
    rt::start([&] { ran = runDesignerWindow(second); });
    ui.settle();
    ASSERT_TRUE(ran);
    EXPECT_FALSE(*ran);
    EXPECT_EQ(ui.beeps(), 1);
    w.close();
    ui.settle();
    EXPECT_EQ(designerThread(), 0);
}

// The close request comes as an event posted to the designer's thread, not through its window, yet
// takes the same path: Yes saves the moved frame, 11 instead of 10, before the window goes.
TEST_F(DesignerWindowTest, AProgramCloseDownAsksWhetherToSaveFirst) {
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, {62, 52});
    w.key(0, rt::Key::Ctrl | rt::Key::Right);
    ui.answer(rt::Button::Yes, "file has been changed");
    rt::post(rt::Ev::CloseDown, 0, w.thread());
    ui.settle();
    EXPECT_FALSE(ui.isOpen(designerCaption(opened)));
    EXPECT_EQ(reportengine::readReportFile(file, messages(), 1).report.bands[1].frames[0].XPOSITION, 11);
    ui.expectAllAnswered();
}

// The opened report takes over the designer's type and loses its file name, shown by the empty
// brackets in the caption. Saving therefore has to ask for a name, and the source file keeps its
// own type "TVK:Cli"; the bands are carried over unchanged.
TEST_F(DesignerWindowTest, AReportOfAnotherKindOpensUnderTheKindNeededAndSavesUnderANewName) {
    ReportDocument other;
    other.report = test::report({test::band(BandType::Detail, 30)});
    other.report.REPORTTYPE = "TVK:Cli", other.report.REPORTNAME = "Clients";
    ASSERT_TRUE(reportengine::SaveAs(other, [&](const reportengine::SaveDialog&) { return rpt("clients"); },
                                     messages()));
    WindowDriver w = start();
    // Opening asks twice, first for the file and then with the notice about the type, so both
    // answers are queued before the command.
    ui.answerFile(rpt("clients.rpt"));
    ui.answer(rt::Button::Ok, "file contain report of type \"TVK:Cli\" . You can edit this report and save as "
                              "report of type \"TVK:PriceList\"");
    w.menu(3);
    EXPECT_EQ(w.caption(), "Report Formatter \"TVK:PriceList\" () - Clients");
    ui.answerFile(rpt("copy"));
    w.menu(4);  // no file name: Save As
    EXPECT_EQ(w.caption(), "Report Formatter \"TVK:PriceList\" (COPY.RPT) - Clients");
    const Report copy = reportengine::readReportFile(rpt("copy.rpt"), messages(), 1).report;
    EXPECT_EQ(copy.REPORTTYPE.clip(), "TVK:PriceList");
    EXPECT_EQ(copy.bands, other.report.bands);
    EXPECT_EQ(reportengine::readReportFile(rpt("clients.rpt"), messages(), 1).report.REPORTTYPE.clip(), "TVK:Cli");
    ui.expectAllAnswered();
}

// Ctrl+Down makes the change that raises the question. Cancel leaves the edited report in place,
// so the same command asks again; No drops the change and starts an empty report without a file
// name. With no band to hold a frame, the create command is disabled.
TEST_F(DesignerWindowTest, ANewReportAsksAboutTheChangesFirst) {
    WindowDriver w = start();
    w.clickAt(kSurfaceControl, {62, 52});
    w.key(0, rt::Key::Ctrl | rt::Key::Down);
    ui.answer(rt::Button::Cancel);
    w.menu(2);
    EXPECT_EQ(w.caption(), designerCaption(opened)) << "Cancel keeps the report";
    ui.answer(rt::Button::No);
    w.menu(2);
    EXPECT_EQ(w.caption(), "Report Formatter \"TVK:PriceList\" () - New Report");
    EXPECT_FALSE(w.enabled(Cmd::FrameCreate));
    w.menu(10);  // nothing changed since: no question
    ui.settle();
    EXPECT_FALSE(ui.isOpen("Report Formatter \"TVK:PriceList\" () - New Report"));
    ui.expectAllAnswered();
}

}  // namespace
}  // namespace designer
