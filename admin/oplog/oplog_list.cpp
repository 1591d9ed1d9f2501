/*
 * Declares the browse of the critical operations log: one list with three tabs, each pairing a
 * sort key with an optional filter on the same OOP records. The constructor joins goods and
 * clients by id, and the callbacks pick between the two names for each row. The popup text and its
 * item-to-button mapping are two separate methods that must agree on item order.
 */
#include "admin/oplog/oplog_list.h"

#include "admin/oplog/oplog_rows.h"
#include "core/data/records/clients.h"
#include "core/data/records/critical_operations.h"
#include "core/data/records/goods.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"

namespace admin {

using namespace rt::literals;
using core::CLI;
using core::OOP;
using core::STV;

OplogList::OplogList() : ListTemplate(core::Proc::Browse_OOP, OOP, {&CLI, &OOP, &STV}) {
    view().join(STV, "BY_ID", {"ID_STV"});
    view().join(CLI, "BY_ID", {"ID_CLI"});
    useResizer();
    // The view is found by its registered name, so that name must be in the procedure table before
    // the change button is used.
    useNamedForm(core::Proc::View_OOP);
}

void OplogList::layout(rt::Window& w) {
    w.setCaption("Просмотр списка критичных операций"_cp);
    w.setIcon("MSGBOX03.ICO");
    rt::Control& list = listBox(
        kList,
        "48R(2)|M~Дата~@d6@35R(2)|M~Время~@t1@167L(2)|MI~Корректировано~@s40@34R(2)|M~Консоль~@s2@"
        "80L(2)|M~Оператор~@s40@"_cp,
        10);
    list.icons = {"~Yes.Ico", "~Blank.Ico"};
    column(OOP->Date);
    column(OOP->Time);
    column([] {
        // A nonzero goods id wins; otherwise the client's name is shown, which is empty when no
        // client was joined.
        rt::ListCell c(std::string(OOP->ID_STV != 0 ? STV->Name.view() : CLI->Name.view()));
        // The numbers are one-based positions in list.icons: 1 is the first icon, 2 the blank one.
        c.icon = OOP->Fiction == 1 ? 1 : 2;
        return c;
    });
    // The picture has no room for a sign, so a place of -1 appears as "##" and not as a plain 1.
    column([] { return shownOrOverflow(rt::Decimal(OOP->Place), "@n2", 2); });
    column(OOP->Man);
    extra(*STV);
    extra(*CLI);
    selectButton(kSelect, "&Выбрать"_cp);
    changeButton(kChange, "&Изменить"_cp);
    closeButton(kClose, "Закрыть"_cp);
    helpButton(kHelp, "Справка"_cp);
    sheet(kSheet);
    // The three orders start as copies of this one and differ only in key and filter; the date
    // order has no filter and so lists both kinds.
    const core::SortOrder step{.locator = core::Locator::Step, .stops = core::Stops::Numeric};
    core::SortOrder byDate = step, byGoods = step, byClient = step;
    byDate.key = "BY_DATE";
    byGoods.key = "BY_TOV";
    byGoods.filter = "(OOP:ID_STV <> 0)";
    byClient.key = "BY_CLI";
    byClient.filter = "(OOP:ID_Cli <> 0)";
    sortTab(kByDate, "По дате операции"_cp, byDate);
    sortTab(kByGoods, "По товару"_cp, byGoods);
    sortTab(kByClient, "По клиентам"_cp, byClient);
    w.into(0);
}

// The window keeps the size it opened with.
void OplogList::setup() {
    rt::Window& w = window();
    w.setMinimumSize(w.width(), w.height());
    w.setResizable(false);
}

std::string OplogList::popupText(bool anyRows) const {
    // The entries stay in place when unavailable, so item numbers are the same in every variant.
    if (!anyRows) return std::string("~&Изменить|-|~&Выбрать"_cp);
    return std::string(selectMode() ? "&Изменить|-|&Выбрать"_cp : "&Изменить|-|~&Выбрать"_cp);
}

int OplogList::popupButton(int item) const {
    if (item == 1) return kChange;
    // The separator takes no number, which makes select item 2. Outside select mode it maps to 0,
    // no button.
    if (item == 2 && selectMode()) return kSelect;
    return 0;
}

}  // namespace admin
