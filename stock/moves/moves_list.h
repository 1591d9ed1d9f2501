#pragma once
// Move:STV, the internal moves ("Внутренние перемещения"), on a thread of its own from the
// main menu: the waybills whose two parties are both below 100, by number, all of them or
// only the open ones (not yet accepted: HN:Is_Pay 0). Its form is the move header Update:Move:STV (by
// name); a new move is reopened for change at once so that its lines can be entered. The
// button "Принять накладную", shown on open moves, runs the acceptance Move:End.

#include "core/framework/list_template.h"

namespace stock {

class MovesList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kAccept = 6, kClose = 7,
                         kSheet = 8, kAllTab = 9, kAllPrompt = 10, kAllEntry = 11, kOpenTab = 12, kOpenPrompt = 13,
                         kOpenEntry = 14;

    MovesList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onListEvent() override;

    void accept();
};

}  // namespace stock
