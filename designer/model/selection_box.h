#pragma once
// The selection box of the design surface: a frame or a band rectangle as a box in surface
// units, with its eight grips, its drag by a grip or as a whole, and its clamping to an area
// and a minimum size. Pure geometry; the designer decides what is dragged and where it may go.

#include "platform/numeric/types.h"

namespace designer {

struct Box {
    rt::Long x = 0, y = 0, w = 0, h = 0;
    bool contains(rt::Long px, rt::Long py) const { return x <= px && px <= x + w && y <= py && py <= y + h; }
    bool empty() const { return w == 0 || h == 0; }
    friend bool operator==(const Box&, const Box&) = default;
};

// Grips: 1 top-left, 2 left, 3 bottom-left, 4 bottom, 5 bottom-right, 6 right, 7 top-right,
// 8 top; 9 the whole box.
inline constexpr int kWholeBox = 9;
inline constexpr rt::Long kGripSize = 2;
inline constexpr rt::Long kMinFrameSize = 6;

// The top-left corner of a 2 x 2 grip of the box (x, y, w, h); 0 for another number.
rt::Long gripX(int grip, rt::Long x, rt::Long y, rt::Long w, rt::Long h);
rt::Long gripY(int grip, rt::Long x, rt::Long y, rt::Long w, rt::Long h);
Box gripBox(int grip, const Box& box);
// The grip of the box under the point, 0 when none.
int gripAt(const Box& box, rt::Long px, rt::Long py);

bool movesLeft(int grip);
bool movesRight(int grip);
bool movesTop(int grip);
bool movesBottom(int grip);

// Keeps the box inside the area and its dragged edges above the minimum size. The area is
// `valid` cut to `parent`; a `valid` with a zero width or height is the parent's area; with
// neither every edge is free and only the minimum sizes hold.
struct ClampArea {
    Box valid;
    Box parent;
    bool hasParent = false;
};
Box clampToArea(const Box& box, int grip, const ClampArea& area, rt::Long minW, rt::Long minH);

// One box's drag: begun at the mouse-down point, it follows the mouse by the grip.
class BoxDrag {
public:
    BoxDrag() = default;
    BoxDrag(const Box& start, rt::Long downX, rt::Long downY, int grip);

    // The box for the mouse at (mx, my), clamped.
    Box follow(rt::Long mx, rt::Long my, const ClampArea& area, rt::Long minW, rt::Long minH) const;
    const Box& start() const { return start_; }
    int grip() const { return grip_; }

private:
    Box start_;
    rt::Long downX_ = 0, downY_ = 0;
    rt::Long offsetX_ = 0, offsetY_ = 0;
    int grip_ = kWholeBox;
};

}  // namespace designer
