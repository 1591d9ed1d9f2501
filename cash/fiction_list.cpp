/*
 * Lists the fictitious operations logged in OOP, by date or for one chosen client, and opens
 * FictionForm to add or show one. The client chosen in the drop list is kept in ID_CLI, which
 * drives the second tab's key range and filter and also the client a new operation starts with. A
 * choice made there takes effect by forcing the list to refresh.
 */
#include "cash/fiction_list.h"

#include "cash/fiction_form.h"
#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/window/queue_rows.h"

namespace cash {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::OOP;

FictionList::FictionList() : ListTemplate(core::Proc::Browse_Fiction, OOP, {&ACLI, &CLI, &OOP}) {
    keepDesignedMinimum();
    // The log record holds just the client's number; the join brings in the name for the third
    // column.
    view().join(CLI, "BY_ID", {"ID_CLI"});
    useForm<FictionForm>();
}

void FictionList::layout(rt::Window& w) {
    w.setCaption("Просмотр фиктивных операций"_cp);
    w.setSize(360, 220);
    listBox(kList,
            "56L(2)|M~Дата~@d6@34L(2)|M~Время~@t1@120L(2)|M~Клиент~@s40@100L(2)|M~Оператор~@s40@30R(2)|M~Консоль~@n2@"_cp,
            10);
    // The columns follow the order of the format string above: date, time, client, operator,
    // console.
    column(OOP->Date);
    column(OOP->Time);
    column(CLI->Name);
    column(OOP->Man);
    column(OOP->Place);
    extra(*CLI);
    extra(ID_CLI);
    // The four buttons take numbers 2 to 5 from kSelect on, so the captions must keep the order of
    // the constants.
    buttons(kSelect, {"&Выбрать"_cp, "&Добавить"_cp, "&Изменить"_cp, "&Удалить"_cp});
    closeButton(kClose, "&Закрыть"_cp);
    helpButton(kHelp, "&Справка"_cp);
    sheet(kSheet);
    sortTab(kTabDate, "По дате операции"_cp,
            {.key = "BY_DATE", .filter = "(OOP:Fiction = 1)", .locator = core::Locator::Entry, .stops = core::Stops::Numeric});
    locatorEntry(kDatePrompt, kDate, "Дата операции:"_cp, OOP->Date, "@d6");
    sortTab(kTabClient, "По клиенту"_cp,
            {.key = "BY_CLI",
             .filter = "OOP:ID_CLI = ID_CLI AND (OOP:Fiction = 1)",
             .range = 1,
             .prime = [this] { OOP->ID_CLI = ID_CLI; }});
    w.prompt(kClientPrompt, "Фильтр:"_cp);
    w.dropList(kClients, rt::bind(clientText_), rt::textRows({}), "160L(2)~Клиент~@s40@"_cp);
    w.into(0);
}

void FictionList::setup() {
    // The client tab's filter is text and can use ID_CLI only under the name bound here.
    bindLocal("ID_CLI", ID_CLI);
    window().setHidden(kSelect, true);
    window().setEnabled(kSelect, false);
}

void FictionList::onOpened() {
    if (!stock::fillParties(window(), kClients, clients_, ID_CLI)) leave();
    window().display();
}

void FictionList::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted || ev.control != kClients) return;
    const int row = window().selected(kClients);
    if (row < 1 || row > static_cast<int>(clients_.size())) return;
    // Rows count from 1 and clients_ from 0.
    ID_CLI = clients_[static_cast<std::size_t>(row - 1)].id;
    forceRefresh = true;
    RefreshWindow();
}

// A new operation starts with the client of the tab "По клиенту", or with none.
void FictionList::primeInsert() {
    // FictionForm copies ACLI on an insert, so a client left from earlier use must go first.
    ACLI.clear();
    if (currentOrder() != 2) return;
    OOP->ID_CLI = ID_CLI;
    ACLI->ID = ID_CLI;
    // A failed read would leave a record with nothing but its number, so the buffer is cleared
    // again and the form opens without a client.
    if (ID_CLI == 0 || ACLI.get("BY_ID") != 0) ACLI.clear();
}

}  // namespace cash
