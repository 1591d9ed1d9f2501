#pragma once
// The rows a face shows for one container of a window, worked out from the model alone, so
// that every face lays a window out alike and the headless face can check it.
//
// Each logical row of the container becomes one shown row: a prompt with its fields (the
// prompt in the first column, its fields in the second), a single control across both
// columns, or a row of buttons pushed to the right. A sheet none of whose tabs holds a control
// is a tab strip: it shows only its tabs and stands right above the list it follows. Rows that
// hold a list, a text box, an image or a sheet holding one of those grow with the window;
// placed controls stand apart, in a canvas under the rows.

#include "platform/window/control.h"

#include <vector>

namespace rt {

class Window;

struct PlannedRow {
    enum class Shape { Fields, Single, Buttons, Mixed };
    Shape shape = Shape::Single;
    std::vector<int> controls;  // in the order shown, left to right
    bool grows = false;
};

struct RowPlan {
    std::vector<PlannedRow> rows;  // top to bottom
    std::vector<int> placed;       // controls standing at their own geometry
    std::vector<int> tabStrips;    // sheets shown as their tabs only
    bool anyGrows = false;         // a row (or the canvas of placed controls) takes extra height
    // The prompt's buddy: the control right after it in its row (0: none).
    int buddyOf(int prompt) const;
    bool isTabStrip(int sheet) const;

    std::vector<std::pair<int, int>> buddies;  // prompt, field
};

RowPlan planRows(const std::vector<const Control*>& controls, int container);
RowPlan planRows(const Window& w, int container);

}  // namespace rt
