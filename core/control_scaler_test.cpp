/*
 * Checks the scaler on a small dialog of 200 by 100 whose five controls cover the type-dependent
 * strategies: an entry, a list, two buttons anchored to opposite sides and a check box. Each test
 * builds a fresh Designed, changes the window's size or position, calls Rescale and compares the
 * resulting boxes with figures worked out by hand.
 */
#include "core/control_scaler.h"

#include "platform/text/fixed_string.h"

#include <gtest/gtest.h>

namespace {

constexpr int kName = 1, kList = 2, kOk = 3, kHelp = 4, kFlag = 5;

struct Designed {
    rt::String<20> name;
    rt::String<1> flag;
    rt::Window w{rt::WindowKind::Dialog, "Форма"};
    core::ControlScaler scaler;

    Designed() {
        w.setPosition(10, 20);
        w.setSize(200, 100);
        w.entry(kName, rt::bind(name), "@s20").x = 40;
        w.at(kName).y = 5, w.at(kName).width = 100, w.at(kName).height = 10;
        auto& l = w.list(kList, "80L~Имя~@s20@", nullptr);
        l.x = 10, l.y = 20, l.width = 120, l.height = 60;
        auto& ok = w.button(kOk, "OK");
        ok.x = 150, ok.y = 80, ok.width = 40, ok.height = 14;  // nearer the right edge
        auto& help = w.button(kHelp, "Справка");
        help.x = 10, help.y = 84, help.width = 40, help.height = 14;  // nearer the left edge
        // The new local reference hides the member of the same name even in its own initializer,
        // hence this->.
        auto& flag = w.check(kFlag, "Флаг", rt::bind(this->flag));
        flag.x = 140, flag.y = 5, flag.width = 30, flag.height = 10;
        // Capture comes last because it copies the geometry as it stands at that moment.
        scaler.Capture(w);
    }
    std::array<int, 4> box(int n) const {
        const rt::Control& c = *w.find(n);
        return {c.x, c.y, c.width, c.height};
    }
};

// The ratio is 400 / 200 = 2 across and 1 down. The check box keeps its width of 30 but has no
// anchor, so its x scales from 140 to 280.
TEST(ControlScaler, DoublingTheWidthScalesListsAndEntriesAndAnchorsButtons) {
    Designed d;
    d.w.setSize(400, 100);
    d.scaler.Rescale(d.w);
    EXPECT_EQ(d.box(kName), (std::array<int, 4>{80, 5, 200, 10}));
    EXPECT_EQ(d.box(kList), (std::array<int, 4>{20, 20, 240, 60}));
    EXPECT_EQ(d.box(kOk), (std::array<int, 4>{350, 80, 40, 14}));   // keeps its distance from the right
    EXPECT_EQ(d.box(kHelp), (std::array<int, 4>{10, 84, 40, 14}));  // keeps its x
    EXPECT_EQ(d.box(kFlag), (std::array<int, 4>{280, 5, 30, 10}));
}

// The odd sizes in between force cut products, such as 40 * 1.665 = 66.6 to 66; scaling from the
// current boxes would carry that loss back.
TEST(ControlScaler, BackToTheDesignedSizePutsEveryControlBack) {
    Designed d;
    const auto before = std::array{d.box(kName), d.box(kList), d.box(kOk), d.box(kHelp)};
    d.w.setSize(333, 177);
    d.scaler.Rescale(d.w);
    d.w.setSize(261, 119);
    d.scaler.Rescale(d.w);
    d.w.setSize(200, 100);
    d.scaler.Rescale(d.w);
    EXPECT_EQ((std::array{d.box(kName), d.box(kList), d.box(kOk), d.box(kHelp)}), before);
}

// OK has 100 - 80 - 14 = 6 units below it, fewer than the 80 above, so it is anchored to the
// bottom: 150 - 20 = 130. The entry's y is 5 * 1.5 = 7.5, cut to 7.
TEST(ControlScaler, HeightChangesMoveBottomButtonsAndScaleTheRest) {
    Designed d;
    d.w.setSize(200, 150);
    d.scaler.Rescale(d.w);
    EXPECT_EQ(d.box(kList), (std::array<int, 4>{10, 30, 120, 90}));
    EXPECT_EQ(d.box(kOk), (std::array<int, 4>{150, 130, 40, 14}));  // bottom: same distance
    EXPECT_EQ(d.box(kName), (std::array<int, 4>{40, 7, 100, 10}));  // entries keep their height
}

TEST(ControlScaler, AMoveAloneChangesNothing) {
    Designed d;
    d.w.setGeometry(kList, 1, 2, 3, 4);  // would be overwritten by a rescale
    d.w.setPosition(300, 300);
    d.scaler.Rescale(d.w);
    EXPECT_EQ(d.box(kList), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(ControlScaler, RatiosRoundToFourPlacesAndProductsAreCut) {
    Designed d;
    d.w.setSize(300, 100);  // 1.5 exactly
    d.scaler.Rescale(d.w);
    EXPECT_EQ(d.box(kName)[0], 60);
    // The ratio is still taken against the captured 200, not the 300 of the step before.
    d.w.setSize(201, 100);  // 1.005 -> 40 * 1.005 = 40.2 -> 40; 120 * 1.005 = 120.6 -> 120
    d.scaler.Rescale(d.w);
    EXPECT_EQ(d.box(kName)[0], 40);
    EXPECT_EQ(d.box(kList)[2], 120);
}

}  // namespace
