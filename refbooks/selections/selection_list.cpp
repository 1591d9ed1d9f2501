/*
 * Shows the goods selections as a sorted, filtered list and turns the highlighted row into the
 * current selection. The button, the popup item and the list keys meet in makeHighlightedCurrent,
 * which rereads the row, hands its id to makeSelectionCurrent and repositions the list.
 * openContents takes the same path before it starts SelectionContents, so CurrentSel is already
 * set when that procedure starts. CurrentSel is the shared state: the icon column compares it with
 * the row's id to choose the tick.
 */
#include "refbooks/selections/selection_list.h"

#include "core/data/records/selection_headers.h"
#include "core/framework/procedure_codes.h"
#include "core/login/login_state.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "refbooks/selections/selection_contents.h"
#include "refbooks/selections/selection_form.h"
#include "refbooks/selections/selection_rules.h"

namespace refbooks {

using namespace rt::literals;
using core::HS;

SelectionList::SelectionList() : ListTemplate(core::Proc::Select_HS, HS, {&HS}) {
    keepDesignedMinimum();
    useForm<SelectionForm>();
}

void SelectionList::layout(rt::Window& w) {
    w.setCaption("Выборки"_cp);
    rt::Control& list =
        listBox(kList, "84L(2)|MI~Наименование выборки~@s20@44R(2)|M~Дата обновления~C(0)@d6@160L(2)|M~Защищена~@s40@"_cp, 10);
    // Icon numbers count from 1: the column below gives 2 (Yes.Ico) to the row whose id equals
    // CurrentSel and 1 (Blank.Ico) to the others.
    list.icons = {"~Blank.Ico", "~Yes.Ico"};
    column([] {
        rt::ListCell c(std::string(HS->NAME.view()));
        c.icon = HS->ID == core::CurrentSel ? 2 : 1;
        return c;
    });
    column(HS->DATE);
    column(HS->LOCKS);
    selectButton(kSelect, "&Выбрать"_cp);
    insertButton(kInsert, "&Добавить"_cp);
    changeButton(kChange, "&Изменить"_cp);
    deleteButton(kDelete, "&Удалить"_cp);
    button(kMakeCurrent, "Сделать текущей"_cp, [this] { makeHighlightedCurrent(); });
    button(kContents, "Параметры выборки"_cp, [this] { openContents(); });
    sheet(kSheet);
    sortTab(kTab, "По алфавиту"_cp,
            {.key = "BY_NAME",
             .filter = "((HS:HIDES= '') or (HS:HIDES=USR))",
             .stops = core::Stops::String,
             .stopClasses = 1});
    w.into(0);
    closeButton(kClose, "Закрыть"_cp);
}

void SelectionList::setup() {
    bindLocal("CurrentSel", core::CurrentSel);
    bindLocal("Usr", core::Usr);
}

// Popup items are numbered without the "-" separators, so with rows present making current is item
// 5 and the contents item 6, as popupButton expects; a "~" marks an item disabled. Adding or
// moving an item here means renumbering there.
std::string SelectionList::popupText(bool anyRows) const {
    if (!anyRows) return std::string("&Добавить|~&Изменить|~&Удалить|-|~&Выбрать"_cp);
    return std::string("&Добавить|&Изменить|&Удалить|-|"_cp) +
           std::string(selectMode() ? "&Выбрать"_cp : "~&Выбрать"_cp) +
           std::string("|-|Сделать выборку текущей|Данные выборки"_cp);
}

int SelectionList::popupButton(int item) const {
    switch (item) {
    case 1: return kInsert;
    case 2: return kChange;
    case 3: return kDelete;
    case 4: return selectMode() ? kSelect : 0;
    case kPopupMakeCurrent: return kMakeCurrent;
    case kPopupContents: return kContents;
    default: return 0;
    }
}

// The keys of the list only make the highlighted selection current (in select mode too:
// the list stays open).
bool SelectionList::listKey(int key) {
    namespace K = rt::Key;
    if (key != K::MouseLeft2 && key != K::Insert && key != K::Delete && key != K::ctrl(K::Enter)) return false;
    makeHighlightedCurrent();
    return true;
}

void SelectionList::onListEvent() { enableRowButtons(); }

void SelectionList::onEvent(const rt::WindowEvent&) { enableRowButtons(); }

void SelectionList::enableRowButtons() {
    rt::Window& w = window();
    if (!w.isOpen()) return;
    for (int n : {kMakeCurrent, kContents}) w.setEnabled(n, rowCount() > 0);
}

void SelectionList::makeHighlightedCurrent() {
    if (rowCount() == 0) return;
    // The id is read from the shared record, so the highlighted row has to be reread into it
    // first.
    rereadHighlighted();
    makeSelectionCurrent(HS->ID);
    if (window().isOpen()) locateByPosition();  // the tick moves to this row
}

void SelectionList::openContents() {
    rereadHighlighted();
    if (rowCount() == 0 || HS->ID == 0) {
        rt::beep();
        return;
    }
    // The message just informs: a selection locked by another user is still made current and
    // opened.
    if (lockedByOther(HS->LOCKS.view(), core::Usr.view())) tellProtected(HS->LOCKS.view());
    makeHighlightedCurrent();
    core::startProcedure<SelectionContents>();
    ProcRequest = ProcOriginalRequest;
    RefreshWindow();
    enableRowButtons();
}

}  // namespace refbooks
