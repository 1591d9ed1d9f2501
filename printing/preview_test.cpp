/*
 * Checks the print preview at two levels: the free functions for cell size, status text and popup
 * text get plain values, while the window itself is driven through a test user interface. For the
 * window tests PreviewRun runs View_Report over n sample pages on a program thread. The test then
 * finds the window by its caption, types, presses and picks menu entries, and reads back the
 * status zones, enabled flags and picture controls. Which page a picture shows is worked out from
 * the control's file. The Ui must exist before the PreviewRun, whose constructor uses it.
 */
#include "printing/preview.h"

#include "platform/window/test_ui.h"
#include "printing/test_pages.h"

#include <gtest/gtest.h>

namespace printing {
namespace {

using namespace rt::literals;
using namespace preview;
using testing_pages::Pages;

// Height over width, the direction fittedCellSize expects. The literals are floating point because
// 297 / 210 in integers would give 1.
constexpr double kA4 = 297.0 / 210.0;

// The spacing taken off each direction is 2 units for one cell, 5 for two and 8 for three, and the
// height loses a further 18. The tighter direction sets the size and the other side follows from
// the aspect, with fractions dropped: 577 / 2 gives 288, and 288 / 1.414 gives 203.
TEST(PreviewGeometry, FittedCellsKeepThePageAspectInsideTheirShare) {
    struct Case {
        int w, h, across, down;
        double aspect;
        CellSize expected;
    } cases[] = {
        {800, 600, 1, 1, kA4, {410, 580}},   // height bound: 580 / 1.414 = 410
        {800, 600, 2, 2, kA4, {203, 288}},   // (600 - 18 - 5) / 2 = 288 high
        {800, 2000, 1, 1, kA4, {798, 1128}}, // width bound: 798 x 1.414
        {800, 600, 3, 1, 1.0, {264, 264}},   // (800 - 8) / 3 wide
    };
    for (const Case& c : cases) {
        const CellSize s = fittedCellSize(c.w, c.h, c.across, c.down, c.aspect);
        EXPECT_EQ(s.width, c.expected.width) << c.w << "x" << c.h << " " << c.across << "x" << c.down;
        EXPECT_EQ(s.height, c.expected.height) << c.w << "x" << c.h << " " << c.across << "x" << c.down;
    }
}

// The range ends at current + perView - 1, cut to the page count: from page 3 with four per view
// that would be 6, so the text says 3-5 of 5. One page per view, or 0 for the other views, names a
// single page.
TEST(PreviewTexts, StatusNamesTheRangeOfAFittedViewUnlessOnTheLastPage) {
    struct Case {
        long current, count, perView;
        std::string_view expected;
    } cases[] = {
        {1, 5, 4, "Стр. 1-4 из 5"_cp}, {5, 5, 4, "Стр. 5 из 5"_cp}, {3, 5, 4, "Стр. 3-5 из 5"_cp},
        {2, 9, 1, "Стр. 2 из 9"_cp},   {2, 9, 0, "Стр. 2 из 9"_cp},
    };
    for (const Case& c : cases) EXPECT_EQ(pageStatus(c.current, c.count, c.perView), c.expected) << c.current;
}

TEST(PreviewTexts, ScalePopupMarksTheActiveView) {
    EXPECT_EQ(scalePopupText(ViewMode::Fitted), "+По высоте|-|-По ширине|-50%|-75%|-100%|-200%|-300%"_cp);
    EXPECT_EQ(scalePopupText(ViewMode::Scale200), "-По высоте|-|-По ширине|-50%|-75%|-100%|+200%|-300%"_cp);
}

// The preview of n A4 pages (794 x 1122 at 96 dpi) on its own program thread.
struct PreviewRun {
    // The thread reads p and writes response through the captured this, so the object must stay at
    // its address while the preview runs. Both members are initialised before the constructor body
    // starts the thread.
    explicit PreviewRun(rt::test::Ui& ui, int n) : p(n) {
        rt::start([this] { response = View_Report(p.list); });
        ui.settle();
    }
    Pages p;
    rt::Long response = 0;
};

constexpr std::string_view kCaption = "Просмотр документа перед печатью"_cp;

// Page numbers the cells show, 0 for a hidden cell.
std::vector<int> cellPages(rt::test::WindowDriver& w, int cells) {
    std::vector<int> out;
    for (int k = 0; k < cells; ++k) {
        // A cell that does not exist counts the same as a hidden one, and the null test has to
        // come before the control is read.
        const rt::Control* c = w.model().find(kCell + k);
        out.push_back(!c || c->hidden ? 0 : Pages::number(c->icon));
    }
    return out;
}

TEST(Preview, OnePageDisablesNavigationButPrints) {
    rt::test::Ui ui;
    PreviewRun run(ui, 1);
    auto w = ui.window(kCaption);
    EXPECT_FALSE(w.enabled(kViewMenu));
    // With a single page there is nothing to move to or arrange, so the entry fields are off along
    // with the view menu, yet printing must still return 1.
    for (int n : {kPage, kAcross, kDown}) EXPECT_FALSE(w.enabled(n)) << n;
    EXPECT_EQ(w.status(2), "Стр. 1 из 1"_cp);
    EXPECT_EQ(w.status(3), "По высоте"_cp);
    w.press(kToolPrint);
    EXPECT_EQ(run.response, 1);
}

TEST(Preview, ExitAndCloseBoxChooseNothing) {
    for (bool byClose : {false, true}) {
        rt::test::Ui ui;
        PreviewRun run(ui, 2);
        auto w = ui.window(kCaption);
        EXPECT_EQ(w.model().at(kPage).tooltip, "Укажите номер страницы от 1 до 2"_cp);
        if (byClose)
            w.close();
        else
            w.menu(kExit);
        // response starts at 0, so a 2 shows that View_Report really returned and did not merely
        // leave the field untouched.
        EXPECT_EQ(run.response, 2) << byClose;
        EXPECT_FALSE(ui.isOpen(kCaption));
    }
}

TEST(Preview, FittedTwoByTwoPagesThroughFivePages) {
    rt::test::Ui ui;
    PreviewRun run(ui, 5);
    auto w = ui.window(kCaption);
    w.type(kAcross, "2");
    w.type(kDown, "2");
    EXPECT_EQ(cellPages(w, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(w.status(2), "Стр. 1-4 из 5"_cp);
    EXPECT_FALSE(w.enabled(kPrevious));
    const rt::Control& second = w.model().at(kCell + 1);
    const rt::Control& third = w.model().at(kCell + 2);
    // One unit of margin, the first cell's width and a gap of 3 put the second cell at 207. Cells
    // are numbered row by row, so in a two by two view the third one opens the second row, at 1 +
    // 288 + 3 = 292.
    EXPECT_EQ(second.x, 1 + 203 + 3);
    EXPECT_EQ(third.y, 1 + 288 + 3);
    EXPECT_EQ(second.width, 203);

    // Next moves by a whole view, 1 + 4 = 5, and the three cells without a page are hidden.
    w.menu(kNext);
    EXPECT_EQ(cellPages(w, 4), (std::vector<int>{5, 0, 0, 0}));
    EXPECT_EQ(w.status(2), "Стр. 5 из 5"_cp);
    EXPECT_FALSE(w.enabled(kNext));
    EXPECT_TRUE(w.enabled(kPrevious));

    w.key(0, rt::Key::PgUp);
    EXPECT_EQ(cellPages(w, 4), (std::vector<int>{1, 2, 3, 4}));
    // A typed page becomes the first cell even when it is not on a boundary of four, so the view
    // shows 3, 4 and 5.
    w.type(kPage, "3");
    EXPECT_EQ(w.status(2), "Стр. 3-5 из 5"_cp);
    w.key(0, rt::Key::PgDn);  // 3 + 4 exceeds 5
    EXPECT_EQ(w.status(2), "Стр. 3-5 из 5"_cp);
}

TEST(Preview, PageEntryOutsideTheRangeTakesTheNearerBound) {
    rt::test::Ui ui;
    PreviewRun run(ui, 4);
    auto w = ui.window(kCaption);
    // The corrected number must also be written back into the field, not just used for the
    // picture. The entries run in one window, each starting from the page the previous one left.
    for (auto [typed, page] : {std::pair{"0", 1}, {"99", 4}, {"3", 3}}) {
        w.type(kPage, typed);
        EXPECT_EQ(w.text(kPage), std::to_string(page)) << typed;
        EXPECT_EQ(cellPages(w, 1), std::vector<int>{page}) << typed;
    }
}

// Fixed scales multiply the natural 794 x 1122, so 300% gives 2382 x 3366. By width, the height is
// 800 x 1122 / 794 = 1130 with the fraction dropped.
TEST(Preview, ScaledViewsShowOnePageAtTheirSize) {
    rt::test::Ui ui;
    PreviewRun run(ui, 3);
    auto w = ui.window(kCaption);
    struct Case {
        int item;
        std::string_view name;
        int width, height;
    } cases[] = {
        {kModeItem + 4, "100%"_cp, 794, 1122}, {kModeItem + 2, "50%"_cp, 397, 561},
        {kModeItem + 6, "300%"_cp, 2382, 3366}, {kModeItem + 1, "По ширине"_cp, 800, 1130},
    };
    for (const Case& c : cases) {
        w.menu(c.item);
        const rt::Control* single = w.model().find(kSingle);
        ASSERT_TRUE(single);
        // Leaving the fitted view removes the cell controls altogether, so the lookup finds
        // nothing rather than a hidden control.
        EXPECT_EQ(w.model().find(kCell), nullptr);
        EXPECT_EQ(single->width, c.width) << rt::toUtf8(c.name);
        EXPECT_EQ(single->height, c.height) << rt::toUtf8(c.name);
        EXPECT_EQ(w.status(3), c.name);
    }
    // One page at a time: next stops on the last page.
    w.menu(kNext);
    w.menu(kNext);
    EXPECT_EQ(Pages::number(w.model().at(kSingle).icon), 3);
    EXPECT_EQ(w.status(2), "Стр. 3 из 3"_cp);
    EXPECT_FALSE(w.enabled(kNext));
}

TEST(Preview, ScaleButtonOffersTheViewsWithTheActiveOneMarked) {
    rt::test::Ui ui;
    PreviewRun run(ui, 2);
    auto w = ui.window(kCaption);
    // The separator is not counted: fitted is 1, by width 2, 50% 3, 75% 4, 100% 5 and 200% 6. The
    // answer is set before the press that opens the popup.
    ui.answerPopup(6);  // 200%
    w.press(kToolScale);
    EXPECT_EQ(w.status(3), "200%"_cp);
    ui.answerPopup(0);  // dismissed
    w.press(kToolScale);
    EXPECT_EQ(w.status(3), "200%"_cp);
    // Both presses opened a popup, so the unchanged view after the second comes from the dismissal
    // and not from a button that did nothing.
    EXPECT_EQ(ui.popups().size(), 2u);
}

TEST(Preview, ClickingACellShowsItsPageByWidthAndClickingBackFits) {
    rt::test::Ui ui;
    PreviewRun run(ui, 6);
    auto w = ui.window(kCaption);
    w.type(kAcross, "3");
    // With three cells from page 1, the cell at offset 2 holds page 3. Clicking back keeps that
    // page as the first cell, so the fitted view shows 3, 4, 5 and not 1, 2, 3.
    w.key(kCell + 2, rt::Key::MouseLeft);
    EXPECT_EQ(w.status(3), "По ширине"_cp);
    EXPECT_EQ(Pages::number(w.model().at(kSingle).icon), 3);
    w.key(kSingle, rt::Key::MouseLeft);
    EXPECT_EQ(w.status(3), "По высоте"_cp);
    EXPECT_EQ(cellPages(w, 3), (std::vector<int>{3, 4, 5}));
}

TEST(Preview, JumpAndPagesWindows) {
    rt::test::Ui ui;
    PreviewRun run(ui, 9);
    auto w = ui.window(kCaption);

    w.menu(kJump);
    auto jump = ui.window("Переход на заданную страницу"_cp);
    jump.type("Стр.:"_cp, "7");
    jump.press("OK"_cp);
    EXPECT_EQ(w.status(2), "Стр. 7 из 9"_cp);
    w.menu(kJump);
    // Cancelling must drop the typed 2 and hand back the page that was current, 7.
    ui.window("Переход на заданную страницу"_cp).type("Стр.:"_cp, "2");
    ui.window("Переход на заданную страницу"_cp).press("Отменить"_cp);
    EXPECT_EQ(w.status(2), "Стр. 7 из 9"_cp);

    // Pages changed in a scaled view take effect when the fitted view comes back.
    w.menu(kModeItem + 4);
    w.menu(kChange);
    auto pages = ui.window("Смена представления"_cp);
    pages.type("По горизонтали"_cp, "2");
    pages.type("По вертикали"_cp, "12");
    // The upper bound of 10 is applied as soon as the number is typed, before the window is
    // confirmed.
    EXPECT_EQ(pages.text(pages_window::kDown), "10");
    pages.type("По вертикали"_cp, "2");
    pages.press("OK"_cp);
    EXPECT_EQ(w.status(3), "100%"_cp);
    EXPECT_EQ(w.text(kAcross), "2");
    w.menu(kModeItem);
    // The fitted view resumes at page 7 with the new two by two layout; the fourth cell would need
    // page 10 of 9 and stays hidden.
    EXPECT_EQ(cellPages(w, 4), (std::vector<int>{7, 8, 9, 0}));
    EXPECT_EQ(w.status(2), "Стр. 7-9 из 9"_cp);
}

// The cells fit the client area, which a face may report smaller than the window, and fit it
// again on every change of either.
TEST(Preview, CellsFitTheClientArea) {
    rt::test::Ui ui;
    PreviewRun run(ui, 6);
    auto w = ui.window(kCaption);
    w.type(kAcross, "2");
    struct Case {
        bool wholeWindow;
        int width, height;
        CellSize cell;
    } cases[] = {
        {true, 800, 2000, {397, 561}},   // width bound: (800 - 5) / 2
        {false, 700, 500, {339, 480}},   // height bound: 500 - 18 - 2
        {false, 600, 1200, {297, 419}},
        {true, 900, 400, {268, 380}},    // the window's new size is its client area
    };
    // The cases build on each other. The last one follows a reported client area of 600 x 1200, so
    // it also shows that a new window size replaces the older client area: 400 - 18 - 2 = 380
    // high.
    for (const Case& c : cases) {
        if (c.wholeWindow)
            w.resize(c.width, c.height);
        else
            w.resizeClient(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const rt::Control& second = w.model().at(kCell + 1);
        EXPECT_EQ(second.width, c.cell.width);
        EXPECT_EQ(second.height, c.cell.height);
        // The second cell must end inside the client area. At 600 wide it starts at 1 + 297 + 3 =
        // 301 and ends at 598.
        EXPECT_LE(second.x + second.width, c.width);
        EXPECT_LE(second.y + second.height, c.height);
    }
    w.resizeClient(600, 1200);
    w.menu(kModeItem + 1);  // by width: as wide as the client area
    EXPECT_EQ(w.model().at(kSingle).width, 600);
    // The window is still 900 wide from the last case, so a picture width of 600 can only have
    // come from the client area.
    EXPECT_EQ(w.model().width(), 900);
}

}  // namespace
}  // namespace printing
