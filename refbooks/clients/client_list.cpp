/*
 * Lists clients in a window built by the list template and, in select mode, hands the chosen one
 * to the caller through the shared CLI buffer. beforeOpen saves both buffers before they are used
 * for positioning, and onReturn decides which of them go back. In between, the filter controls
 * write Filter_On and Head_ID, which the hidden tab's filter expression reads, and list events
 * refresh the head organisation's name through ACLI.
 */
#include "refbooks/clients/client_list.h"

#include "core/framework/shared_toolbar.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "refbooks/clients/client_form.h"
#include "refbooks/clients/client_ids.h"
#include "refbooks/clients/organisations.h"

namespace refbooks {

using namespace rt::literals;
using core::ACLI;
using core::CLI;

// ACLI is listed beside CLI because showHead looks up the organisation while CLI still holds the
// highlighted client.
ClientList::ClientList() : ListTemplate(core::Proc::Browse_CLI, CLI, {&CLI, &ACLI}) {
    keepDesignedMinimum();
    useForm<ClientForm>();
}

void ClientList::layout(rt::Window& w) {
    w.setCaption("Справочник клиентов"_cp);
    w.setSize(260, 230);
    listBox(kList,
            "163L(2)|M~Подразделение~C@s40@60L(2)|M/~Телефон~C@p<<<-<<<-##-##p@"
            "163R(2)|M~Остаток~C@n-17.2@68R(2)~Задолженность~C@n-17.2@"_cp,
            10);
    // The columns fill the format string's fields in order, so both must change together.
    column(CLI->Name);
    column(CLI->Telephone);
    column([] { return CLI->Current[1].value(); });
    column([] { return CLI->Current[2].value(); });
    buttons(kSelect, {"&Выбрать"_cp, "Добавить"_cp, "Изменить"_cp, "Удалить"_cp});
    sheet(kSheet);

    sortTab(kTabTree, "По подчиненности"_cp,
            {.key = "BY_NAME",
             .filter = "(~Filter_On or (Head_ID = (CLI:ID - (CLI:ID % 100))))",
             .locator = core::Locator::Step})
        .hidden = true;
    w.readOnlyEntry(kHeadShown, rt::bind(headShown_), "@s100");
    w.prompt(kHeadLabel, "Головная"_cp);
    w.dropList(kHeadDrop, rt::bind(headChoice_), organisationRows(heads_), "160L(2)@s40@").hidden = true;
    w.check(kFilter, "Включить фильтр"_cp, rt::bind(Filter_On), "1", "");

    sortTab(kTabName, "По названию"_cp,
            {.key = "BY_NAME",
             .locator = core::Locator::Entry,
             .stops = core::Stops::String,
             .stopKeyLength = 40,
             .stopClasses = 9});
    locatorEntry(kLocatorPrompt, kLocator, "Подразделение:"_cp, CLI->Name, "@s40").tooltip =
        "Наименование подразделения"_cp;
    w.into(0);
    closeButton(kClose, "Закрыть"_cp);
    helpButton(kHelp, "Помощь"_cp);
}

// A picker opens at the caller's client: the stored one of the buffer's identifier, or the
// first at the buffer's name.
bool ClientList::beforeOpen() {
    if (!selectMode()) return true;
    callerClient_ = *CLI;
    callerAlias_ = *ACLI;
    // When no client has this identifier, the saved buffer returns, so its name can position the
    // list.
    if (CLI->ID != 0 && CLI.get("BY_ID") != 0) *CLI = *callerClient_;
    return true;
}

void ClientList::setup() {
    // The filter text knows these fields only by the names bound here. With Filter_On set and
    // Head_ID 300, client 301 passes: 301 - 1 = 300.
    bindLocal("Filter_On", Filter_On);
    bindLocal("Head_ID", Head_ID);
    window().setSelected(kSheet, 2);  // the only tab shown
}

void ClientList::onOpened() { fillHeads(); }

// The organisations by name; the drop list stands on the one of Head_ID.
void ClientList::fillHeads() {
    if (!readOrganisations(heads_)) leave();
    headChoice_ = std::string_view{};
    // Rows count from 1; 0 means that no organisation matches Head_ID, as with its initial 0 when
    // the organisations are 100 and 200.
    int selected = 0;
    for (std::size_t i = 0; i < heads_.size() && !selected; ++i) {
        if (heads_[i].id == Head_ID) {
            selected = static_cast<int>(i) + 1;
            headChoice_ = heads_[i].name.view();
        }
    }
    rt::Window& w = window();
    w.setRows(kHeadDrop, organisationRows(heads_));
    w.setSelected(kHeadDrop, selected);
    w.display(kHeadDrop);
}

void ClientList::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    if (ev.control == kFilter) {
        const bool on = !Filter_On.blank();
        window().setHidden(kHeadDrop, !on);
        window().setHidden(kHeadShown, on);
        filterChanged();
    } else if (ev.control == kHeadDrop) {
        const int row = window().selected(kHeadDrop);
        // The range check keeps Head_ID unchanged when no row is selected; row 3 reads heads_[2].
        if (row >= 1 && row <= static_cast<int>(heads_.size())) Head_ID = heads_[static_cast<std::size_t>(row - 1)].id;
        filterChanged();
    }
}

void ClientList::filterChanged() {
    forceRefresh = true;
    RefreshWindow();
}

void ClientList::onListEvent() {
    showHead();
}

// The highlighted client's organisation, read into the alias.
void ClientList::showHead() {
    rereadHighlighted();
    // The reread comes first because the organisation is derived from CLI->ID: 301 gives 300.
    ACLI->ID = organisationOf(CLI->ID);
    // A missing organisation shows a blank name instead of leftover buffer contents.
    if (ACLI.get("BY_ID") != 0) ACLI.clear();
    headShown_ = ACLI->Name.view();
    window().display(kHeadShown);
}

void ClientList::onReturn() {
    if (!selectMode()) return;
    // A completed choice must stay in CLI; the alias goes back either way, since showHead has
    // overwritten it.
    if (ProcResponse != core::Response::Completed && callerClient_) *CLI = *callerClient_;
    if (callerAlias_) *ACLI = *callerAlias_;
}

}  // namespace refbooks
