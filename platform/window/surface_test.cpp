// Drawing surfaces on the headless face: the display list recorded, the mouse reported with
// its points, buttons and modifiers, the scroll offset and the pointer.

#include "platform/report/page_file.h"
#include "platform/window/test_ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace rt::literals;
namespace Ev = rt::Ev;
namespace Key = rt::Key;
using Point = rt::test::WindowDriver::Point;

// The number of the button appears in the failure text expected in the last test.
constexpr int kSurface = 1;
constexpr int kButton = 2;

// One record serves both kinds of report: for a scroll, x and y hold the offset and key stays 0.
struct Mouse {
    int event = 0, x = 0, y = 0, key = 0;
    bool operator==(const Mouse&) const = default;
};

// Lets gtest print readable values when two lists of reports differ.
std::ostream& operator<<(std::ostream& out, const Mouse& m) {
    return out << '{' << m.event << ' ' << m.x << ',' << m.y << " key " << m.key << '}';
}

// A band with a caption, as a designer paints one: 400 x 300 units of content.
std::shared_ptr<const rt::PageData> band() {
    rt::PageData page;
    page.width = 400;
    page.height = 300;
    // Text items refer to a font by its index in the page, so the font is registered before the
    // text is added.
    const int font = page.fontIndex(rt::ReportFont{.name = "Arial", .size = 9, .bold = true});
    page.items.emplace_back(rt::PageBox{0, 0, 400, 40, 0, rt::kBlack, true, 0xE0E0FF});
    page.items.emplace_back(rt::PageLine{0, 40, 400, 40, 1, rt::kBlack});
    page.items.emplace_back(rt::PageText{font, 6, 26, 6, 0, rt::Align::Left, false, std::string("Заголовок"_cp)});
    page.items.emplace_back(rt::PageBox{20, 60, 100, 30, 1, rt::kBlack, false, rt::kWhite});
    return std::make_shared<const rt::PageData>(std::move(page));
}

// The designer's loop in small: every mouse event is noted (and a scroll with the offset); a drag's release draws a frame
// where the drag went, a double click sets the move pointer.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda is the program under test. It captures the fixture and notes events in seen,
        // which the tests read after driving the window.
        rt::start([this] {
            rt::Window w(rt::WindowKind::Child, "Поверхность"_cp);
            w.setSize(300, 200);
            w.surface(kSurface, 280, 160);
            w.button(kButton, "OK"_cp);
            // Set before the window opens, so the first showing already has the drawing and counts
            // as one paint.
            w.setDrawing(kSurface, band());
            w.open();
            Point from;
            while (auto ev = w.accept()) {
                // The offset comes from the window, since the event has no coordinates of its own.
                if (ev->event == Ev::Scrolled) seen.push_back({ev->event, w.scrollX(kSurface), w.scrollY(kSurface)});
                // The range test relies on the mouse events having neighbouring numbers from
                // MouseDown to DoubleClick. Scrolled must lie outside it, or a scroll would be
                // noted twice.
                if (ev->event < Ev::MouseDown || ev->event > Ev::DoubleClick) continue;
                seen.push_back({ev->event, ev->x, ev->y, ev->key});
                // The press point is kept across turns of the loop, so the release can tell a drag
                // from a click.
                if (ev->event == Ev::MouseDown) from = {ev->x, ev->y};
                if (ev->event == Ev::MouseUp && (ev->x != from.x || ev->y != from.y)) {
                    // Works on a fresh copy of the band, as the drawing on show is shared and
                    // constant. Each drag therefore replaces the frame of the one before instead
                    // of adding to it.
                    auto page = std::make_shared<rt::PageData>(*band());
                    page->items.emplace_back(rt::PageBox{from.x, from.y, ev->x - from.x, ev->y - from.y, 2, rt::kBlack, false, rt::kWhite});
                    w.setDrawing(kSurface, page);
                }
                if (ev->event == Ev::DoubleClick) w.setPointer(kSurface, rt::PointerShape::Move);
            }
        });
        // Gives the program time to open its window and wait for events before a test looks for
        // it.
        ui.settle();
    }

    rt::test::WindowDriver window() { return ui.window("Поверхность"_cp); }

    rt::test::Ui ui;
    std::vector<Mouse> seen;
};

TEST_F(SurfaceTest, ShowsItsDisplayListAndPaintsAgainWhenItChanges) {
    auto w = window();
    const auto& shown = w.surface(kSurface);
    ASSERT_NE(shown.drawing, nullptr);
    EXPECT_EQ(shown.paints, 1);
    // Compares contents, not pointers: each call of band() builds a new page.
    EXPECT_EQ(*shown.drawing, *band());
    EXPECT_EQ(shown.pointer, rt::PointerShape::Arrow);

    w.drag(kSurface, {{30, 50}, {60, 70}, {130, 90}});
    // The moves of the drag change nothing on the surface; only the release sets a new drawing,
    // hence one more paint.
    EXPECT_EQ(w.surface(kSurface).paints, 2);
    const auto& items = w.surface(kSurface).drawing->items;
    ASSERT_EQ(items.size(), band()->items.size() + 1);
    // The frame runs from the press at 30,50 to the release at 130,90, so it is 100 wide and 40
    // high; the point between has no effect.
    EXPECT_EQ(std::get<rt::PageBox>(items.back()), (rt::PageBox{30, 50, 100, 40, 2, rt::kBlack, false, rt::kWhite}));

    // A click draws nothing new.
    w.clickAt(kSurface, {5, 5});
    EXPECT_EQ(w.surface(kSurface).paints, 2);
}

TEST_F(SurfaceTest, ReportsTheMouseWithItsPointsButtonsAndModifiers) {
    const int left = Key::MouseLeft, right = Key::MouseRight;
    const struct {
        const char* name;
        std::function<void(rt::test::WindowDriver&)> act;
        std::vector<Mouse> expected;
    } cases[] = {
        {"a drag with Shift held",
         [](auto& w) { w.drag(kSurface, {{10, 20}, {15, 22}, {40, 60}}, Key::MouseLeft | Key::Shift); },
         {{Ev::MouseDown, 10, 20, left | Key::Shift},
          {Ev::MouseMove, 15, 22, left | Key::Shift},
          {Ev::MouseMove, 40, 60, left | Key::Shift},
          {Ev::MouseUp, 40, 60, left | Key::Shift}}},
        {"a Ctrl click", [](auto& w) { w.clickAt(kSurface, {7, 8}, Key::MouseLeft | Key::Ctrl); },
         {{Ev::MouseDown, 7, 8, left | Key::Ctrl}, {Ev::MouseUp, 7, 8, left | Key::Ctrl}}},
        {"a right click", [](auto& w) { w.clickAt(kSurface, {390, 290}, Key::MouseRight); },
         {{Ev::MouseDown, 390, 290, right}, {Ev::MouseUp, 390, 290, right}}},
        {"a double click", [](auto& w) { w.doubleClickAt(kSurface, {3, 4}); },
         {{Ev::MouseDown, 3, 4, left}, {Ev::MouseUp, 3, 4, left}, {Ev::DoubleClick, 3, 4, left}, {Ev::MouseUp, 3, 4, left}}},
        // Moves that wait one after another come as the last; a press or release between
        // them keeps them apart.
        {"moves while the program is busy",
         [](auto& w) {
             // These reports go straight to the face functions, without the driver, so they can
             // pile up in the queue. The moves to 2,2 up to 5,5 are expected as one at 5,5, while
             // the move to 9,9 stays apart because the release stands between.
             const int id = w.model().id();
             rt::face::mouse(id, kSurface, Ev::MouseDown, 1, 1, Key::MouseLeft);
             for (int i = 2; i <= 5; ++i) rt::face::mouse(id, kSurface, Ev::MouseMove, i, i, Key::MouseLeft);
             rt::face::mouse(id, kSurface, Ev::MouseUp, 5, 5, Key::MouseLeft);
             rt::face::mouse(id, kSurface, Ev::MouseMove, 9, 9, 0);
             rt::face::mouse(id, kButton, Ev::MouseDown, 1, 1, Key::MouseLeft);  // not a surface
         },
         {{Ev::MouseDown, 1, 1, left}, {Ev::MouseMove, 5, 5, left}, {Ev::MouseUp, 5, 5, left}, {Ev::MouseMove, 9, 9, 0}}},
    };
    // The cases share one window, so the drawing and the pointer left by one case remain for the
    // next; only the notes are cleared.
    auto w = window();
    for (const auto& c : cases) {
        seen.clear();
        c.act(w);
        ui.settle();
        EXPECT_EQ(seen, c.expected) << c.name;
    }
    EXPECT_EQ(w.surface(kSurface).pointer, rt::PointerShape::Move);  // after the double click
}

TEST_F(SurfaceTest, KeepsTheScrollOffsetAndRefusesTheMouseElsewhere) {
    auto w = window();
    // An offset set by the program posts no event, which is why the list below starts with the
    // driver's scroll. The -3 is raised to 0.
    w.model().setScroll(kSurface, 50, -3);
    EXPECT_EQ(w.model().scrollX(kSurface), 50);
    EXPECT_EQ(w.model().scrollY(kSurface), 0);
    w.scroll(kSurface, {120, 140});
    w.scroll(kSurface, {120, 140});  // no move
    // The second scroll asks for the offset already stored, so one report is expected.
    EXPECT_EQ(seen, (std::vector<Mouse>{{Ev::Scrolled, 120, 140}}));
    seen.clear();

    // The macro passes when the driver itself reports one non-fatal failure containing this text,
    // so refusing the mouse is the expected result.
    EXPECT_NONFATAL_FAILURE(w.drag(kButton, {{1, 1}}), "no surface 2");
    w.model().setEnabled(kSurface, false);
    EXPECT_NONFATAL_FAILURE(w.drag(kSurface, {{1, 1}}), "takes no input");
    // Neither refused drag may have reached the program, not even with its press.
    EXPECT_TRUE(seen.empty());
}

}  // namespace
