/*
 * Puts a child window into a known place, restores or saves it through the settings file, and
 * compares position, size and maximized state as one value. The restore test runs a table of saved
 * keys against a starting geometry. The save test uses one section for three steps that build on
 * each other: a save while maximized, a restore into a second window, and a save while minimized
 * that must leave the first one's values alone.
 */
#include "core/framework/window_position.h"

#include "core/framework/framework_test_util.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"

#include <utility>

namespace core::testing {
namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

struct Geometry {
    int x, y, w, h;
    bool maximized;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

std::ostream& operator<<(std::ostream& os, const Geometry& g) {
    return os << g.x << "," << g.y << " " << g.w << "x" << g.h << (g.maximized ? " max" : "");
}

Geometry geometryOf(const rt::Window& w) { return {w.x(), w.y(), w.width(), w.height(), w.maximized()}; }

// The maximized state is set last, so the position and size given before it are the normal ones
// that a save reads back after taking the window out of that state.
void place(rt::Window& w, const Geometry& g) {
    w.setPosition(g.x, g.y);
    w.setSize(g.w, g.h);
    w.setMaximized(g.maximized);
}

using WindowPosition = FrameworkTest;

TEST_F(WindowPosition, RestoreAppliesOnlyWhatTheSavedValuesAllow) {
    const Geometry designed{5, 6, 100, 80, false};
    struct Case {
        const char* what;
        Keys saved;
        bool resizable;
        Geometry before, expected;
    } cases[] = {
        {"no section", {}, true, {5, 6, 100, 80, true}, {5, 6, 100, 80, true}},
        {"XPosit 0", {{"XPosit", "0"}, {"YPosit", "20"}, {"Maximize", "Yes"}}, true, designed, designed},
        {"blank XPosit", {{"XPosit", ""}, {"Maximize", "Yes"}}, true, designed, designed},
        {"YPosit 0 still maximizes",
         {{"Maximize", "Yes"}, {"XPosit", "10"}, {"YPosit", "0"}, {"Width", "300"}, {"Height", "200"}},
         true, designed, {5, 6, 100, 80, true}},
        {"everything",
         {{"Maximize", "No"}, {"XPosit", "10"}, {"YPosit", "20"}, {"Width", "300"}, {"Height", "200"}},
         true, designed, {10, 20, 300, 200, false}},
        {"maximized as saved",
         {{"Maximize", "Yes"}, {"XPosit", "10"}, {"YPosit", "20"}, {"Width", "300"}, {"Height", "200"}},
         true, designed, {10, 20, 300, 200, true}},
        {"not resizable: position only",
         {{"Maximize", "No"}, {"XPosit", "10"}, {"YPosit", "20"}, {"Width", "300"}, {"Height", "200"}},
         false, designed, {10, 20, 100, 80, false}},
        {"a zero size moves nothing",
         {{"Maximize", "No"}, {"XPosit", "10"}, {"YPosit", "20"}, {"Width", "0"}, {"Height", "200"}},
         true, designed, designed},
        {"designed maximized: no move, Maximize decides",
         {{"Maximize", "No"}, {"XPosit", "10"}, {"YPosit", "20"}, {"Width", "300"}, {"Height", "200"}},
         true, {5, 6, 100, 80, true}, {5, 6, 100, 80, false}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A section of its own for each case (P1, P2 and so on) keeps the keys written by one case
        // out of the next restore.
        const std::string section = "P" + std::to_string(++n);
        // The first case has no keys, so nothing is written and its section stays missing.
        for (const auto& [key, value] : c.saved) rt::putProfileString(kIniFile, section, key, value);
        rt::Window w(rt::WindowKind::Child);
        w.setResizable(c.resizable);
        place(w, c.before);
        RestoreWindowPosition(w, kIniFile, section);
        EXPECT_EQ(geometryOf(w), c.expected) << c.what;
    }
}

TEST_F(WindowPosition, SaveWritesTheNormalGeometryAndNothingWhenMinimized) {
    rt::Window w(rt::WindowKind::Child);
    place(w, {10, 20, 300, 200, true});
    SaveWindowPosition(w, kIniFile, "Update:CLI");
    // The save changes the window it is given: it is left unmaximized, though Yes is what goes
    // into the file.
    EXPECT_FALSE(w.maximized());
    EXPECT_EQ(rt::profileKeys(kIniFile, "Update:CLI"),
              (std::vector<std::string>{"Maximize", "XPosit", "YPosit", "Width", "Height"}));
    EXPECT_EQ(rt::getProfileString(kIniFile, "Update:CLI", "Maximize"), "Yes");

    // Reopened maximized at the place it had before it was maximized.
    rt::Window again(rt::WindowKind::Child);
    // A geometry unlike the saved one in all five values, so the match below can come only from
    // the restore.
    place(again, {1, 1, 50, 50, false});
    RestoreWindowPosition(again, kIniFile, "Update:CLI");
    EXPECT_EQ(geometryOf(again), (Geometry{10, 20, 300, 200, true}));

    // Closed while minimized: the earlier settings stay.
    place(w, {70, 80, 90, 95, false});
    w.setMinimized(true);
    // Had this save written anything, XPosit would read 70 and Maximize No.
    SaveWindowPosition(w, kIniFile, "Update:CLI");
    EXPECT_EQ(rt::getProfileInt(kIniFile, "Update:CLI", "XPosit"), 10);
    EXPECT_EQ(rt::getProfileString(kIniFile, "Update:CLI", "Maximize"), "Yes");
}

}  // namespace
}  // namespace core::testing
