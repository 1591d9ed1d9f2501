#pragma once
// The disposal priorities of the goods in the STV buffer, as a list inside the goods form:
// ACC in BY_ACC order for one goods item (filter "ACC:ID = BRW6::Sort1:Reset:STV:ID"),
// joined with its supplier (CLI by BY_ID). The list starts again from the top at a refresh
// when STV:ID differs from the goods it was built for. Its buttons call Update:ACC (new,
// change, delete, with the "add another" loop) and Change:ACC (raise, lower); the keys and
// the right-click popup press them. A step locator works on the level.

#include "core/framework/page_list.h"
#include "platform/window/window.h"

namespace refbooks {

class PriorityPanel {
public:
    static constexpr int kList = 88, kNew = 89, kChange = 90, kDelete = 91, kRaise = 92, kLower = 93;

    PriorityPanel();

    // The list, for the form to embed.
    core::PageList& list() { return list_; }
    // The controls, into the window's current container.
    void layout(rt::Window& w);
    // Before the form's refresh: a new goods item starts the list again.
    void checkGoods();
    // After the list's refresh: the level buttons follow the rows.
    void enableLevels(rt::Window& w);
    // The raise and lower buttons; true when the event was theirs.
    bool event(const rt::WindowEvent& ev);

    // The goods the rows were built for (bound as "BRW6::Sort1:Reset:STV:ID").
    rt::Long builtFor = 0;

private:
    void changeLevel(rt::Byte direction);

    core::PageList list_;
    bool built_ = false;
};

}  // namespace refbooks
