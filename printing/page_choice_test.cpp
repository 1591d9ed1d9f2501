/*
 * Checks the list editing directly on small page files, then through the real window. In the
 * window tests SELECTPAGE runs on a program thread started by ChoiceRun, while the test finds the
 * window and presses its controls. The Ui object comes first, then the run, and settle has to
 * return before the window is looked up.
 */
#include "printing/page_choice.h"

#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/window/test_ui.h"
#include "printing/test_pages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace printing {
namespace {

using namespace rt::literals;
using testing_pages::Pages;
using V = std::vector<int>;

// The input is a list of pages numbered from 1; listed is the expected list after the copies, kept
// the files expected to survive. They differ because a copy adds an entry but no file.
struct RangeCase {
    int pages;
    long from, to, copies;
    V listed;
    V kept;  // files still on disk
};

TEST(PageChoice, RangeAndCopiesEditTheList) {
    const RangeCase cases[] = {
        {5, 2, 3, 2, {2, 3, 2, 3}, {2, 3}},
        {2, 1, 2, 3, {1, 2, 1, 2, 1, 2}, {1, 2}},
        {5, 3, 2, 1, {}, {}},                   // From above To: nothing is left
        {3, 1, 9, 1, {1, 2, 3}, {1, 2, 3}},     // To past the end removes nothing
        {3, 4, 9, 2, {}, {}},                   // From past the end removes all
        {4, 1, 1, 0, {1}, {1}},                 // copies below 2 add nothing
    };
    for (const RangeCase& c : cases) {
        Pages p(c.pages);
        // Same order as in SELECTPAGE: range first, copies second.
        keepPageRange(p.list, c.from, c.to);
        makeCopies(p.list, c.copies);
        EXPECT_EQ(p.numbers(), c.listed) << c.from << ".." << c.to << " x" << c.copies;
        EXPECT_EQ(p.onDisk(c.pages), c.kept) << c.from << ".." << c.to;
    }
}

TEST(PageChoice, AFileNamedLongerThanTheDeleteNameStaysOnDisk) {
    Pages p(0);
    // The file name alone has 70 + 4 = 74 characters, so the path passes the limit of 64 whatever
    // the directory is.
    const std::string longName = p.dir + "/" + std::string(70, 'x') + ".qpg";
    rt::PageData blank;
    blank.width = blank.height = 100;
    // The file must really exist, otherwise its presence at the end would prove nothing.
    rt::writePageFile(longName, blank);
    p.list.add(longName);
    keepPageRange(p.list, 2, 1);
    EXPECT_TRUE(p.list.empty());
    EXPECT_TRUE(std::filesystem::exists(longName));
}

// The window on its own program thread; the list is read after it closes.
struct ChoiceRun {
    // The thread works on this object through the captured pointer, so a ChoiceRun must stay in
    // place until the window has closed.
    explicit ChoiceRun(int pages, rt::Short copies = 1, rt::Byte oneCopy = 0) : p(pages) {
        rt::start([this, copies, oneCopy] {
            SELECTPAGE(p.list, copies, oneCopy);
            done = true;
        });
    }
    Pages p;
    // Set after SELECTPAGE returns, so true means that the list is final.
    bool done = false;
};

TEST(PageChoice, WindowStartsWithTheWholeListAndTheDefaultCopies) {
    rt::test::Ui ui;
    ChoiceRun run(4, 3);
    ui.settle();
    auto w = ui.window("Печатать страницы"_cp);
    EXPECT_EQ(w.text(page_choice::kFrom), "1");
    EXPECT_EQ(w.text(page_choice::kTo), "4");
    EXPECT_EQ(w.text(page_choice::kCopies), "3");
    w.press("Все"_cp);
    EXPECT_TRUE(run.done);
    // Four pages times three copies.
    EXPECT_EQ(run.p.list.size(), 12u);
}

TEST(PageChoice, OneCopyFlagStartsAtOneCopy) {
    rt::test::Ui ui;
    ChoiceRun run(2, 5, 1);
    ui.settle();
    auto w = ui.window("Печатать страницы"_cp);
    EXPECT_EQ(w.text(page_choice::kCopies), "1");
    // The close box still goes through makeCopies; a single copy leaves the list as it was.
    w.close();
    EXPECT_EQ(run.p.numbers(), (V{1, 2}));
}

TEST(PageChoice, ChooseKeepsTheTypedRangeWithCopies) {
    rt::test::Ui ui;
    ChoiceRun run(5);
    ui.settle();
    auto w = ui.window("Печатать страницы"_cp);
    w.type("От:"_cp, "2");
    w.type("До:"_cp, "3");
    w.write(page_choice::kCopies, "2");  // not yet accepted: the button takes it
    w.press("Выбрать"_cp);
    EXPECT_TRUE(run.done);
    EXPECT_EQ(run.p.numbers(), (V{2, 3, 2, 3}));
    EXPECT_EQ(run.p.onDisk(5), (V{2, 3}));
}

TEST(PageChoice, AllAndCloseIgnoreTheRangeButMakeCopies) {
    for (bool byClose : {false, true}) {
        rt::test::Ui ui;
        ChoiceRun run(2);
        ui.settle();
        auto w = ui.window("Печатать страницы"_cp);
        // A typed From of 2 would drop page 1 if the range were applied; the expected six entries,
        // two pages times three, show that it is not.
        w.type("От:"_cp, "2");
        w.type("Копий:"_cp, "3");
        if (byClose)
            w.close();
        else
            w.press("Все"_cp);
        EXPECT_EQ(run.p.numbers(), (V{1, 2, 1, 2, 1, 2})) << byClose;
    }
}

TEST(PageChoice, TheBlankButtonRemovesEveryPage) {
    rt::test::Ui ui;
    ChoiceRun run(3);
    ui.settle();
    auto w = ui.window("Печатать страницы"_cp);
    EXPECT_EQ(w.model().text(page_choice::kNone), "");
    // Pressed by number, as the button has no text to find it by.
    w.press(page_choice::kNone);
    EXPECT_TRUE(run.p.list.empty());
    EXPECT_TRUE(run.p.onDisk(3).empty());
}

TEST(PageChoice, WindowKeepsItsPosition) {
    // Written before the window opens, since the position is read while it is being built.
    rt::putProfileInt(core::kIniFile, "SELECTPAGE", "XPosit", 30);
    rt::putProfileInt(core::kIniFile, "SELECTPAGE", "YPosit", 40);
    rt::test::Ui ui;
    ChoiceRun run(1);
    ui.settle();
    auto w = ui.window("Печатать страницы"_cp);
    EXPECT_EQ(w.model().x(), 30);
    EXPECT_EQ(w.model().y(), 40);
    // The move comes from the window system's side; settle lets the window take it in before the
    // button closes it.
    rt::face::geometry(w.model().id(), 55, 66, 300, 200);
    ui.settle();
    w.press("Все"_cp);
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "SELECTPAGE", "XPosit"), 55);
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "SELECTPAGE", "YPosit"), 66);
    // The checks above do not stop the test on failure, so the section is removed either way and
    // later tests start without it.
    rt::removeProfileSection(core::kIniFile, "SELECTPAGE");
}

}  // namespace
}  // namespace printing
