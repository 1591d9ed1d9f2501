/*
 * Turns a mouse drag into a new box. BoxDrag stores the starting box and the mouse-down point, and
 * follow() works out each position from them, not from the previous result, so clamping never
 * builds up over a drag. The raw box then goes to clampToArea(), which limits the edges the grip
 * moves. The grip switches, the moves... predicates and clampToArea() share one numbering and have
 * to change together.
 */
#include "designer/model/selection_box.h"

namespace designer {

rt::Long gripX(int grip, rt::Long x, rt::Long, rt::Long w, rt::Long) {
    switch (grip) {
    case 1: case 2: case 3: return x;
    // Half the 2-unit grip is taken off to centre it: x 10 and w 31 give 10 + 15 - 1 = 24.
    case 4: case 8: return x + w / 2 - 1;
    case 5: case 6: case 7: return x + w - 2;
    default: return 0;
    }
}

rt::Long gripY(int grip, rt::Long, rt::Long y, rt::Long, rt::Long h) {
    switch (grip) {
    case 1: case 7: case 8: return y;
    case 2: case 6: return y + h / 2 - 1;
    case 3: case 4: case 5: return y + h - 2;
    default: return 0;
    }
}

Box gripBox(int grip, const Box& b) {
    return {gripX(grip, b.x, b.y, b.w, b.h), gripY(grip, b.x, b.y, b.w, b.h), kGripSize, kGripSize};
}

int gripAt(const Box& box, rt::Long px, rt::Long py) {
    // contains() counts both borders, so grips of a small box can overlap; the lowest number wins.
    for (int g = 1; g <= 8; ++g)
        if (gripBox(g, box).contains(px, py)) return g;
    return 0;
}

bool movesLeft(int g) { return g == 1 || g == 2 || g == 3; }
bool movesRight(int g) { return g == 5 || g == 6 || g == 7; }
bool movesTop(int g) { return g == 1 || g == 7 || g == 8; }
bool movesBottom(int g) { return g == 3 || g == 4 || g == 5; }

Box clampToArea(const Box& b, int grip, const ClampArea& area, rt::Long minW, rt::Long minH) {
    const Box& v = area.valid;
    rt::Long ax = v.x, ay = v.y, aw = v.w, ah = v.h;
    if (area.hasParent && v.w != 0 && v.h != 0) {
        const Box& p = area.parent;
        if (v.x < p.x) ax = p.x;
        if (v.y < p.y) ay = p.y;
        if (p.x + p.w < v.x + v.w) aw = p.x + p.w - ax;
        if (p.y + p.h < v.y + v.h) ah = p.y + p.h - ay;
    } else if (area.hasParent) {
        ax = area.parent.x, ay = area.parent.y, aw = area.parent.w, ah = area.parent.h;
    }
    if (aw < 0) aw = 0;
    if (ah < 0) ah = 0;
    // A zero width or height of the area lifts its limits on both axes.
    const bool bounded = aw != 0 && ah != 0;

    Box n = b;
    // The lambdas test the unclamped b and write n, and the minimum comes last, so it overrides
    // the area. A raw box at x 90 with width -20 and minimum 6 gets width 6 and x 64, keeping the
    // right edge at 70.
    auto left = [&] {
        if (bounded && b.x < ax) n.x = ax, n.w = b.x + b.w - ax;
        if (b.w < minW) n.w = minW, n.x = b.x + b.w - minW;
    };
    auto top = [&] {
        if (bounded && b.y < ay) n.y = ay, n.h = b.y + b.h - ay;
        if (b.h < minH) n.h = minH, n.y = b.y + b.h - minH;
    };
    auto right = [&] {
        if (bounded && ax + aw < b.x + b.w) n.w = ax + aw - b.x;
        if (b.w < minW) n.w = minW;
    };
    auto bottom = [&] {
        if (bounded && ay + ah < b.y + b.h) n.h = ay + ah - b.y;
        if (b.h < minH) n.h = minH;
    };
    switch (grip) {
    case 1: top(), left(); break;
    case 2: left(); break;
    case 3: left(), bottom(); break;
    case 4: bottom(); break;
    case 5: bottom(), right(); break;
    case 6: right(); break;
    case 7: right(), top(); break;
    case 8: top(); break;
    default:
        if (bounded) {
            if (b.x < ax) n.x = ax;
            if (b.y < ay) n.y = ay;
            // Tested after the left edge, so the right edge wins when the box is wider than the
            // area.
            if (ax + aw < b.x + b.w) n.x = ax + aw - b.w;
            if (ay + ah < b.y + b.h) n.y = ay + ah - b.h;
        }
    }
    return n;
}

// A grip outside 1 to 8, including the 0 gripAt() gives for a miss, drags the whole box.
BoxDrag::BoxDrag(const Box& start, rt::Long downX, rt::Long downY, int grip)
    : start_(start), downX_(downX), downY_(downY), offsetX_(downX - start.x), offsetY_(downY - start.y),
      grip_(grip >= 1 && grip <= 8 ? grip : kWholeBox) {}

Box BoxDrag::follow(rt::Long mx, rt::Long my, const ClampArea& area, rt::Long minW, rt::Long minH) const {
    Box b = start_;
    const rt::Long nx = mx - offsetX_, ny = my - offsetY_;
    // Width grows by what the left edge moves out: start x 50, width 20, mouse from 50 to 45 gives
    // 25, with the right edge still at 70.
    const rt::Long wLeft = start_.w + downX_ - mx, wRight = mx + start_.w - downX_;
    const rt::Long hTop = start_.h + downY_ - my, hBottom = my + start_.h - downY_;
    if (grip_ == kWholeBox) {
        b.x = nx, b.y = ny;
    } else {
        if (movesLeft(grip_)) b.x = nx, b.w = wLeft;
        if (movesRight(grip_)) b.w = wRight;
        if (movesTop(grip_)) b.y = ny, b.h = hTop;
        if (movesBottom(grip_)) b.h = hBottom;
    }
    return clampToArea(b, grip_, area, minW, minH);
}

}  // namespace designer
