// The property box beside the designer, each on its own program thread: it follows the
// selection, copies each keystroke into the frame and asks for a redraw at most every ten
// ticks of its timer (stepped here by hand), hands the designer its keys, and closes before
// the designer does, keeping its place.
#include "designer/propertybox/property_box.h"

#include <gtest/gtest.h>

#include "designer/model/designer.h"
#include "designer/propertybox/property_box_test_util.h"
#include "designer/window/designer_window.h"
#include "platform/report/page_file.h"
#include "platform/window/test_ui.h"

namespace designer::propertybox {
namespace {

using namespace rt::literals;
using rt::test::WindowDriver;
namespace re = reportengine;

// Item numbers of the designer's menu, as menu() takes them.
constexpr int kExit = 10, kSave = 4, kShowBox = 31;
// Points on the surface that hit one thing each. The frames cover x 60 to 80, y 51 to 61 and x 65
// to 215, y 54 to 64: (62, 52) is left of the second, (82, 62) is right of the first, and (200,
// 80) is below both.
constexpr WindowDriver::Point kFirst{62, 52}, kSecond{82, 62}, kDetailBand{200, 80};

class PropertyBoxTest : public testing::PricesReportTest {
protected:
    // The designer runs on a program thread of its own, so the window can be looked up by caption
    // only after settle(). A test may call this again once the designer has closed.
    WindowDriver start() {
        rt::start([this] { runDesignerWindow(opened); });
        ui.settle();
        return ui.window(designerCaption(opened));
    }

    bool designerOpen() const { return ui.isOpen(designerCaption(opened)); }

    // Looks the box up afresh on each call. A driver keeps the id it was made with, so one taken
    // earlier still points at a closed box after another has opened. With no box the id is 0 and
    // exists() is false.
    WindowDriver box() {
        rt::Window* w = boxWindow();
        return WindowDriver(ui, w ? w->id() : 0);
    }

    static bool drawn(const WindowDriver& w, std::string_view text) {
        for (const auto& item : w.surface(kSurfaceControl).drawing->items)
            if (const auto* t = std::get_if<rt::PageText>(&item); t && t->text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Reads the file from disk again, so it shows what was saved and not what the designer holds.
    // Band 1 is the Detail band. The reference points into `back`, which the next call overwrites:
    // use one result before asking for another.
    const ReportFrame& savedFrame(std::size_t n) {
        back = re::readReportFile(file, messages(), 1).report;
        return back.bands.at(1).frames.at(n);
    }

    rt::test::Ui ui;
    Report back;
};

TEST_F(PropertyBoxTest, FollowsTheSelectionAndCopiesEachKeystrokeWithRedrawsThrottled) {
    WindowDriver d = start();
    WindowDriver b = box();
    ASSERT_TRUE(b.exists()) << "shown when the setting is missing";
    EXPECT_NE(b.thread(), d.thread());
    for (int n : {kContents, kSearch, kPicture, kWizard}) EXPECT_FALSE(b.enabled(n)) << n;
    EXPECT_EQ(b.text(kContents), "");

    d.clickAt(kSurfaceControl, kFirst);
    EXPECT_TRUE(b.enabled(kContents));
    EXPECT_TRUE(b.enabled(kWizard));
    EXPECT_EQ(b.text(kContents), "=Price");
    EXPECT_EQ(b.text(kPicture), "@n9.2");
    EXPECT_EQ(b.focused(), kContents);
    // Cursor places count from 1, so 2 stands between the "=" and the "P"; a text without "=" gets
    // 1, as the next frame shows.
    EXPECT_EQ(b.model().at(kContents).cursor, 2) << "after the leading =";

    d.clickAt(kSurfaceControl, kSecond);
    EXPECT_EQ(b.text(kContents), "Итого"_cp);
    EXPECT_EQ(b.model().at(kContents).cursor, 1);

    // The count so far is the base for the redraws below: one is added on the first tick, the
    // second ten ticks later.
    const int paints = d.surface(kSurfaceControl).paints;
    b.typeEach(kContents, " за"_cp);
    EXPECT_EQ(d.surface(kSurfaceControl).paints, paints) << "no redraw before the timer ticks";
    b.timer();
    EXPECT_EQ(d.surface(kSurfaceControl).paints, paints + 1) << "three keystrokes, one redraw";
    EXPECT_TRUE(drawn(d, "Итого за"_cp));

    b.typeEach(kContents, " день"_cp);
    for (int i = 0; i < 9; ++i) b.timer();
    EXPECT_EQ(d.surface(kSurfaceControl).paints, paints + 1) << "nine ticks after a redraw: none yet";
    EXPECT_FALSE(drawn(d, "Итого за день"_cp));
    b.timer();
    EXPECT_EQ(d.surface(kSurfaceControl).paints, paints + 2);
    EXPECT_TRUE(drawn(d, "Итого за день"_cp));
    // Twelve ticks are more than the spacing of ten, so a redraw still owed would have shown by
    // now.
    for (int i = 0; i < 12; ++i) b.timer();
    EXPECT_EQ(d.surface(kSurfaceControl).paints, paints + 2) << "nothing typed, nothing asked";

    b.tab(kSheet, 2);
    EXPECT_EQ(b.focused(), kPicture);
    b.typeEach(kPicture, "@s20");
    // No tick comes between typing and saving: the picture reaches the file because keystrokes go
    // straight into the frame, with no need of a redraw.
    d.menu(kSave);
    EXPECT_EQ(savedFrame(1).CONTENTS, "Итого за день"_cp);
    EXPECT_EQ(savedFrame(1).PICTURE, "@s20");
    EXPECT_EQ(savedFrame(0).CONTENTS, "=Price") << "the other frame is left alone";

    d.clickAt(kSurfaceControl, kDetailBand);  // a band: no frame selected
    for (int n : {kContents, kSearch, kPicture, kWizard}) EXPECT_FALSE(b.enabled(n)) << n;
    EXPECT_EQ(b.text(kContents), "");
    EXPECT_EQ(b.text(kPicture), "");
}

TEST_F(PropertyBoxTest, AnEditIsAChangeAtOnceThoughNotYetDrawn) {
    WindowDriver d = start();
    WindowDriver b = box();
    d.clickAt(kSurfaceControl, kSecond);
    b.typeEach(kContents, "!");
    // The answer is laid ready before the menu call, since the question comes up while Exit is
    // being carried out. Yes saves, so the file can be read back below.
    ui.answer(rt::Button::Yes, "file has been changed");  // closed before any timer tick
    d.menu(kExit);
    EXPECT_FALSE(designerOpen());
    ui.expectAllAnswered();
    EXPECT_EQ(savedFrame(1).CONTENTS, "Итого!"_cp);
}

TEST_F(PropertyBoxTest, ClosingTheDesignerClosesTheBoxFirstWhichKeepsItsPlace) {
    WindowDriver d = start();
    WindowDriver b = box();
    const int x = b.model().x(), y = b.model().y();
    // The pointer moves from (10, 5) to (60, 25), so the box should move by 50 across and 20 down.
    b.drag(kStrip, {{10, 5}, {60, 25}});
    EXPECT_EQ(b.model().x(), x + 50);
    EXPECT_EQ(b.model().y(), y + 20);
    d.clickAt(kSurfaceControl, kSecond);
    b.typeEach(kContents, "!");

    // Cancel at the question: the designer stays and the box is shown again
    ui.answer(rt::Button::Cancel, "file has been changed");
    d.menu(kExit);
    EXPECT_TRUE(designerOpen());
    EXPECT_EQ(setting("PropertyBoxXpos"), std::to_string(x + 50)) << "kept when it closed";
    EXPECT_EQ(setting("PropertyBoxYpos"), std::to_string(y + 20));
    // A new driver is needed: the box shown after Cancel is another window than the one `b` was
    // made for.
    WindowDriver again = box();
    ASSERT_TRUE(again.exists());
    EXPECT_EQ(again.model().x(), x + 50) << "opens where it was";
    EXPECT_EQ(again.text(kContents), "Итого!"_cp);

    // the question comes once the box has gone
    ui.leaveShown();
    d.menu(kExit);
    EXPECT_FALSE(again.exists());
    EXPECT_TRUE(designerOpen());
    ASSERT_EQ(ui.shownBoxes(), 1);
    ui.answerShown(rt::Button::No);
    EXPECT_FALSE(designerOpen());
    // Closing along with the designer does not count as switching the box off, so it will be shown
    // next time.
    EXPECT_EQ(setting("ShowPropertyBox"), "1");
}

TEST_F(PropertyBoxTest, SwitchedOffItClosesWithoutKeepingItsPlaceAndStaysOff) {
    WindowDriver d = start();
    box().drag(kStrip, {{10, 5}, {60, 25}});
    d.menu(kShowBox);
    EXPECT_FALSE(box().exists());
    // Compare the test above: a box closed by the menu item writes no place, one closed with the
    // designer does.
    EXPECT_EQ(setting("PropertyBoxXpos"), "<missing>");
    d.menu(kExit);
    EXPECT_FALSE(designerOpen());
    EXPECT_EQ(setting("ShowPropertyBox"), "0");

    // A second run over the same settings file, where "0" now stands.
    WindowDriver again = start();
    EXPECT_FALSE(box().exists()) << "the setting keeps it off";
    again.clickAt(kSurfaceControl, kFirst);
    again.menu(kShowBox);
    WindowDriver b = box();
    ASSERT_TRUE(b.exists());
    EXPECT_EQ(b.text(kContents), "=Price") << "it opens on the selected frame";

    // off and on again before the box had its turn: a new box, and one only
    rt::face::report(again.model().id(), rt::Ev::Accepted, kShowBox);
    rt::face::report(again.model().id(), rt::Ev::Accepted, kShowBox);
    ui.settle();
    int boxes = 0;
    // Counts the windows boxWindow() would accept; that function stops at the first and could not
    // show a second box.
    for (rt::Window* w : rt::openWindows()) boxes += w->kind() == rt::WindowKind::Dialog && w->caption().empty();
    EXPECT_EQ(boxes, 1);
    // The old driver's window has gone, and the one box counted is the new one.
    EXPECT_FALSE(b.exists());
    ASSERT_TRUE(box().exists());
    EXPECT_EQ(box().text(kContents), "=Price");
    again.menu(kExit);
    EXPECT_FALSE(designerOpen());
    EXPECT_EQ(boxWindow(), nullptr);
    EXPECT_EQ(setting("ShowPropertyBox"), "1");
}

TEST_F(PropertyBoxTest, HandsTheDesignerItsKeysAndItsOwnCloseClosesTheDesigner) {
    WindowDriver d = start();
    WindowDriver b = box();
    d.clickAt(kSurfaceControl, kFirst);
    b.key(0, rt::Key::Tab);  // the designer's next frame
    EXPECT_EQ(b.text(kContents), "Итого"_cp);
    b.key(0, rt::Key::Esc);
    // Function keys follow one another, so F1 + 3 is F4.
    b.key(0, rt::Key::Ctrl | (rt::Key::F1 + 3));
    EXPECT_TRUE(b.exists()) << "Esc and Ctrl+F4 do not close the box";
    b.close();  // Alt+F4
    EXPECT_FALSE(b.exists());
    EXPECT_FALSE(designerOpen());
    EXPECT_NE(setting("PropertyBoxXpos"), "<missing>") << "a close-down keeps the place";
}

TEST_F(PropertyBoxTest, TheDesignerStaysActiveUnlessTheBoxHasTheKeyboard) {
    WindowDriver d = start();
    WindowDriver b = box();
    const int designer = d.model().id();
    d.focus();
    // The box gets the focus before the designer loses it. In the other order the designer's blur
    // would find no box holding the keyboard.
    b.focus();  // the user goes to the box
    d.blur();
    EXPECT_TRUE(ui.face.activated.empty()) << "the box keeps the keyboard";
    b.blur();  // and from the box to another window
    // `activated` gathers the ids of the windows made active, in order: one entry when the box
    // loses the keyboard, a second when the designer does.
    EXPECT_EQ(ui.face.activated, std::vector<int>{designer});
    EXPECT_EQ(rt::activeWindowId(), designer);
    d.blur();  // from the designer to another window
    EXPECT_EQ(ui.face.activated, (std::vector<int>{designer, designer}));
}

}  // namespace
}  // namespace designer::propertybox
