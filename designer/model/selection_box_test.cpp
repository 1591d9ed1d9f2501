#include "designer/model/selection_box.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(SelectionBoxTest, GripsStandOnTheCornersAndMiddlesOfTheBox) {
    const Box b{10, 20, 31, 15};  // odd sizes: halves are truncated
    const struct {
        int grip;
        rt::Long x, y;
    } cases[] = {{1, 10, 20}, {2, 10, 26}, {3, 10, 33}, {4, 24, 33}, {5, 39, 33},
                 {6, 39, 26}, {7, 39, 20}, {8, 24, 20}, {9, 0, 0},   {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(gripX(c.grip, b.x, b.y, b.w, b.h), c.x) << c.grip;
        EXPECT_EQ(gripY(c.grip, b.x, b.y, b.w, b.h), c.y) << c.grip;
    }
    EXPECT_EQ(gripAt(b, 40, 34), 5);
    EXPECT_EQ(gripAt(b, 20, 25), 0);
    EXPECT_TRUE(b.contains(10, 20) && b.contains(41, 35));
    EXPECT_FALSE(b.contains(42, 35));
}

TEST(SelectionBoxTest, DragFollowsTheMouseAndClampsPerGrip) {
    // a frame at (50, 50) 20 x 10 inside a band rectangle at (40, 40) 100 x 40
    const Box start{50, 50, 20, 10};
    const ClampArea band{{}, {40, 40, 100, 40}, true};
    const struct {
        const char* name;
        int grip;
        rt::Long downX, downY, mx, my;
        Box want;
    } cases[] = {
        {"move inside", 9, 55, 55, 65, 60, {60, 55, 20, 10}},
        {"move past the left and top edges", 9, 55, 55, 0, 0, {40, 40, 20, 10}},
        {"move past the right and bottom edges", 9, 55, 55, 500, 500, {120, 70, 20, 10}},
        {"left grip out of the area keeps the right edge", 2, 50, 55, 10, 55, {40, 50, 30, 10}},
        {"left grip past the minimum width keeps the right edge", 2, 50, 55, 90, 55, {64, 50, 6, 10}},
        {"top-left grip", 1, 50, 50, 45, 44, {45, 44, 25, 16}},
        {"top grip past the minimum height", 8, 60, 50, 60, 70, {50, 54, 20, 6}},
        {"right grip out of the area", 6, 70, 55, 300, 55, {50, 50, 90, 10}},
        {"right grip past the minimum width", 6, 70, 55, 0, 55, {50, 50, 6, 10}},
        {"bottom grip out of the area", 4, 60, 60, 60, 200, {50, 50, 20, 30}},
        {"bottom-right grip", 5, 70, 60, 80, 65, {50, 50, 30, 15}},
        {"bottom-left grip", 3, 50, 60, 45, 70, {45, 50, 25, 20}},
        {"top-right grip", 7, 70, 50, 75, 45, {50, 45, 25, 15}},
    };
    for (const auto& c : cases) {
        const BoxDrag d(start, c.downX, c.downY, c.grip);
        EXPECT_EQ(d.follow(c.mx, c.my, band, kMinFrameSize, kMinFrameSize), c.want) << c.name;
    }
}

TEST(SelectionBoxTest, AreaEdgeCases) {
    // a box larger than its area, moved, ends on the area's right and bottom edges
    EXPECT_EQ(clampToArea({0, 0, 50, 50}, 9, {{}, {10, 10, 30, 30}, true}, 6, 6), (Box{-10, -10, 50, 50}));
    // no area and no parent: only the minimum sizes of the dragged edges hold
    EXPECT_EQ(clampToArea({-100, -100, 3, 3}, 9, {}, 6, 6), (Box{-100, -100, 3, 3}));
    EXPECT_EQ(clampToArea({-100, -100, 3, 3}, 5, {}, 6, 6), (Box{-100, -100, 6, 6}));
    // a valid area cut to the parent: a band moves sideways only
    const ClampArea sideways{{50, 100, 300, 40}, {50, 10, 300, 1000}, true};
    EXPECT_EQ(clampToArea({70, 130, 200, 40}, 9, sideways, 6, 6), (Box{70, 100, 200, 40}));
    EXPECT_EQ(clampToArea({200, 60, 200, 40}, 9, sideways, 6, 6), (Box{150, 100, 200, 40}));
}

}  // namespace
}  // namespace designer
