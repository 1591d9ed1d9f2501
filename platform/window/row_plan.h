#pragma once
// The rows a face shows for one container of a window, worked out from the model alone, so
// that every face lays a window out alike and the headless face can check it.
//
// Each logical row of the container becomes one shown row: a prompt with its fields (the
// prompt in the first column, its fields in the second), a single control across both
// columns, or a row of buttons pushed to the right. A sheet none of whose tabs holds a control
// is a tab strip: it shows only its tabs and stands right above the list it follows. Rows that
// hold a list, a text box, an image or a sheet holding one of those grow with the window;
// placed controls stand apart, in a canvas under the rows. A row of prompts alone right above
// a row of a prompt and its fields heads those fields: then the container is laid out in
// columns (the prompts in the first, each field of a row in a column of its own, a heading over
// each), so that every heading stands over its column.

#include "platform/window/control.h"

#include <vector>

namespace rt {

class Window;

struct PlannedRow {
    enum class Shape { Fields, Single, Buttons, Mixed, Headings };
    Shape shape = Shape::Single;
    std::vector<int> controls;  // in the order shown, left to right
    bool grows = false;
};

struct RowPlan {
    std::vector<PlannedRow> rows;  // top to bottom
    std::vector<int> placed;       // controls standing at their own geometry
    std::vector<int> tabStrips;    // sheets shown as their tabs only
    bool anyGrows = false;         // a row (or the canvas of placed controls) takes extra height
    // Columns of the container when a row heads fields (the prompts' column and one a field);
    // 0: each row lays out its fields by itself.
    int columns = 0;
    // The prompt's buddy: the control right after it in its row (0: none).
    int buddyOf(int prompt) const;
    bool isTabStrip(int sheet) const;

    std::vector<std::pair<int, int>> buddies;  // prompt, field
};

RowPlan planRows(const std::vector<const Control*>& controls, int container);
RowPlan planRows(const Window& w, int container);

}  // namespace rt
