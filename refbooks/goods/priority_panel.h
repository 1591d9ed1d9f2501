#pragma once
// The disposal priorities of the goods in the STV buffer, as a list inside the goods form:
// ACC in BY_ACC order for one goods item, joined with its supplier (CLI by BY_ID). The list
// is rebuilt at a refresh when STV:ID differs from the goods it was built for. Its buttons
// call Update:ACC (new, change, delete, with the "add another" loop) and Change:ACC (raise,
// lower); the keys and the right-click popup press them.

#include "platform/queue/queue.h"
#include "platform/text/fixed_string.h"
#include "platform/window/window.h"

#include <string>

namespace refbooks {

class PriorityPanel {
public:
    static constexpr int kList = 88, kNew = 89, kChange = 90, kDelete = 91, kRaise = 92, kLower = 93;

    struct Row {
        rt::Long no = 0;
        rt::String<40> supplier;
        rt::Byte percent = 0;
        rt::Long goods = 0;     // ACC:ID
        rt::Long supplierId = 0;  // CLI:ID
        std::string position;
    };

    // The controls, into the window's current container.
    void layout(rt::Window& w);
    // The list's alerted keys.
    void setup(rt::Window& w);
    // The list takes the shared toolbar (its record buttons, no ditto).
    void takeToolbar(rt::Window& w);
    // Rebuilds the rows when STV:ID changed since the last build. False: a read failed (the
    // user was told; the window is closing).
    bool refresh(rt::Window& w);
    // True when the event was the list's.
    bool event(rt::Window& w, const rt::WindowEvent& ev);

    // The goods the rows were built for (bound as "BRW6::Sort1:Reset:STV:ID").
    rt::Long builtFor = 0;
    const rt::Queue<Row>& rows() const { return rows_; }

private:
    bool rebuild(rt::Window& w, const std::string& highlight);
    void press(rt::Window& w, int button);
    void callForm(rt::Window& w, rt::Long request);
    void changeLevel(rt::Window& w, rt::Byte direction);
    bool readHighlighted(rt::Window& w);
    void popup(rt::Window& w);

    rt::Queue<Row> rows_;
    bool built_ = false;
};

}  // namespace refbooks
