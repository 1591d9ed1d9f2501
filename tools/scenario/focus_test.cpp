// The focus command: the current window hears that it gained the focus.

#include "tools/scenario/scenario_runner.h"

#include "platform/text/cp1251.h"
#include "platform/window/events.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace scenario {
namespace {

using namespace rt::literals;

TEST(ScenarioFocus, TheCurrentWindowGainsTheFocus) {
    rt::test::Ui ui;
    int gained = 0;
    // The lambda counts through a reference to gained, so the window is closed before the test
    // ends.
    rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "Список"_cp);
        w.button(1, "OK"_cp);
        w.open();
        while (auto ev = w.accept())
            if (ev->event == rt::Ev::GainFocus) ++gained;
    });
    // Lets the window open and take whatever focus events that brings, so the count read next is a
    // baseline.
    ui.settle();
    const int before = gained;
    Runner runner(ui);
    runner.run(Line{1, {"window", std::string("Список"_cp)}});
    runner.run(Line{2, {"focus"}});
    ui.settle();
    EXPECT_EQ(gained, before + 1);
    // The extra word is refused with "wrong number of words: focus OK", which holds the text
    // looked for.
    EXPECT_NONFATAL_FAILURE(runner.run(Line{3, {"focus", "OK"}}), "focus");
    runner.run(Line{4, {"close"}});
    ui.settle();
}

}  // namespace
}  // namespace scenario
