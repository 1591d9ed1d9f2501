#pragma once
// Where windows stand: inside the area they open in (the frame's work area for its children,
// the screen for the frame and dialogs), in the same units as the window's own position.

namespace rt {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// The box made no larger than the area and moved the least so that it lies wholly inside.
Box fitInside(Box window, int areaWidth, int areaHeight);

// Where the n-th new child (0-based) of a run opens: each one step further down and to the
// right, starting again at the top left when the next place would leave the area.
Box cascade(int n, int width, int height, int areaWidth, int areaHeight, int step);

// The box centred in the area (and fitted into it).
Box centred(int width, int height, int areaWidth, int areaHeight);

}  // namespace rt
