/*
 * Checks fitting, cascading and centring on fixed areas with results worked out by hand.
 */
#include "platform/window/placement.h"

#include <gtest/gtest.h>

namespace {

using rt::Box;

TEST(Placement, AWindowIsMovedTheLeastAndShrunkToLieInsideTheArea) {
    // A box is moved only as far as the edge: x 900 becomes 1000 - 300 = 700, and y 700 becomes
    // 768 - 200 = 568.
    const struct {
        const char* name;
        Box window;
        Box expected;
    } cases[] = {
        {"inside stays", {10, 20, 300, 200}, {10, 20, 300, 200}},
        {"off to the right", {900, 20, 300, 200}, {700, 20, 300, 200}},
        {"off below", {10, 700, 300, 200}, {10, 568, 300, 200}},
        {"left of and above the area", {-50, -5, 300, 200}, {0, 0, 300, 200}},
        {"wider than the area", {40, 10, 1189, 300}, {0, 10, 1000, 300}},
        {"larger both ways", {40, 50, 1189, 896}, {0, 0, 1000, 768}},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::fitInside(c.window, 1000, 768), c.expected) << c.name;
    EXPECT_EQ(rt::fitInside({5, 5, 300, 200}, 0, 0), (Box{5, 5, 300, 200})) << "no area yet";
}

TEST(Placement, NewChildrenCascadeAndWrapInsideTheArea) {
    // 1000 x 600 with a 400 x 300 window and a step of 30: eleven places (300 / 30 + 1).
    const struct {
        int n;
        Box expected;
    } cases[] = {{0, {0, 0, 400, 300}}, {1, {30, 30, 400, 300}}, {8, {240, 240, 400, 300}},
                 {10, {300, 300, 400, 300}}, {11, {0, 0, 400, 300}}, {12, {30, 30, 400, 300}}};
    for (const auto& c : cases) {
        const Box b = rt::cascade(c.n, 400, 300, 1000, 600, 30);
        EXPECT_EQ(b, c.expected) << c.n;
        EXPECT_LE(b.x + b.width, 1000) << c.n;
        EXPECT_LE(b.y + b.height, 600) << c.n;
    }
    // A window cut to the whole area leaves a single place, so every n opens at the top left.
    EXPECT_EQ(rt::cascade(3, 1189, 896, 1000, 600, 30), (Box{0, 0, 1000, 600})) << "larger than the area";
}

TEST(Placement, CentredInTheArea) {
    // (1366 - 400) / 2 = 483 and (768 - 300) / 2 = 234.
    EXPECT_EQ(rt::centred(400, 300, 1366, 768), (Box{483, 234, 400, 300}));
    EXPECT_EQ(rt::centred(1500, 300, 1366, 768), (Box{0, 234, 1366, 300}));
}

}  // namespace
