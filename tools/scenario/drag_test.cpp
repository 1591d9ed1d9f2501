// The drag command: its words, and the gesture it makes on a window's surface.

#include "tools/scenario/gesture.h"
#include "tools/scenario/scenario_runner.h"

#include "platform/text/cp1251.h"
#include "platform/window/events.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace scenario {
namespace {

using namespace rt::literals;
namespace Ev = rt::Ev;
namespace Key = rt::Key;

std::vector<std::string> words(std::initializer_list<const char*> w) { return {w.begin(), w.end()}; }

TEST(ScenarioDrag, ReadsPointsAndKeys) {
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::optional<int> key;  // nullopt: refused
        std::size_t points = 0;
    } cases[] = {
        {"one point: a click", words({"drag", "#1", "10,20"}), Key::MouseLeft, 1},
        {"a drag with Shift", words({"drag", "#1", "10,20", "30,40", "50,60", "Shift"}), Key::MouseLeft | Key::Shift, 3},
        {"the right button with Ctrl", words({"drag", "#1", "1,2", "Ctrl+MouseRight"}), Key::MouseRight | Key::Ctrl, 1},
        {"no point", words({"drag", "#1", "Shift"}), std::nullopt},
        {"a point without y", words({"drag", "#1", "10,"}), std::nullopt},
        {"a word after the keys", words({"drag", "#1", "1,1", "Shift", "2,2"}), std::nullopt},
        {"an unknown key", words({"drag", "#1", "1,1", "Shift+Meta"}), std::nullopt},
        {"a trailing plus", words({"drag", "#1", "1,1", "Shift+"}), std::nullopt},
    };
    for (const auto& c : cases) {
        // The 2 is the index of the first point, after the command and the control's name.
        const auto g = parseGesture(c.words, 2);
        // Must stop the test on a mismatch: past this line either both the gesture and the
        // expected key exist or neither does, so both can be dereferenced below.
        ASSERT_EQ(g.has_value(), c.key.has_value()) << c.name;
        if (!g) continue;
        EXPECT_EQ(g->key, *c.key) << c.name;
        EXPECT_EQ(g->points.size(), c.points) << c.name;
    }
    // A minus sign is part of a coordinate: "-5,7" reads as x -5 and y 7.
    const auto g = parseGesture(words({"drag", "#1", "10,20", "-5,7"}), 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->points[1].x, -5);
    EXPECT_EQ(g->points[1].y, 7);
}

TEST(ScenarioDrag, DragsOnTheWindowsSurface) {
    rt::test::Ui ui;
    // Filled by the window's thread through a reference, so it must outlive that thread's loop.
    std::vector<std::vector<int>> seen;  // event, x, y, key
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Эскиз"_cp);
        w.surface(1, 200, 100);
        w.button(2, "OK"_cp);
        w.open();
        while (auto ev = w.accept())
            if (ev->event >= Ev::MouseDown && ev->event <= Ev::DoubleClick) seen.push_back({ev->event, ev->x, ev->y, ev->key});
    });
    // Lets the new thread open its window and wait for events before the runner looks for it.
    ui.settle();
    Runner runner(ui);
    // Picks the window by its title; the drag commands that follow act on its controls.
    runner.run(Line{1, {"window", std::string("Эскиз"_cp)}});
    runner.run(Line{2, words({"drag", "surface", "10,20", "40,50", "Shift"})});
    // Shift alone implies the left button. The two points make three events: a press at 10,20, a
    // move to 40,50 and a release at that same last point, each carrying the same key.
    const int shift = Key::MouseLeft | Key::Shift;
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{
                        {Ev::MouseDown, 10, 20, shift}, {Ev::MouseMove, 40, 50, shift}, {Ev::MouseUp, 40, 50, shift}}));
    // A point without y makes no gesture, so the runner answers with the command's usage.
    EXPECT_NONFATAL_FAILURE(runner.run(Line{3, words({"drag", "surface", "10"})}), "drag <surface>");
    // The button is found, as control 2, but a gesture needs a surface.
    EXPECT_NONFATAL_FAILURE(runner.run(Line{4, words({"drag", "OK", "1,1"})}), "no surface 2");
}

}  // namespace
}  // namespace scenario
