#pragma once
// Select:HS, the list of goods selections ("Выборки"). The user makes a selection current
// (kept per user name in the settings file), opens its contents (Update:TempT on a thread of
// its own) and adds, changes or deletes headers through Update:HS. Selections hidden for
// other users are not listed. The keys of the list (double click, Insert, Delete,
// Ctrl+Enter) only make the highlighted selection current.

#include "core/framework/list_template.h"

#include <string>

namespace refbooks {

class SelectionList : public core::ListTemplate {
public:
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kMakeCurrent = 6,
                         kContents = 7, kSheet = 8, kTab = 9, kClose = 10;
    // Popup items.
    static constexpr int kPopupMakeCurrent = 5, kPopupContents = 6;

    SelectionList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onListEvent() override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;

    bool listKey(int key) override;
    void makeHighlightedCurrent();
    void openContents();
    void enableRowButtons();
};

}  // namespace refbooks
