/*
 * Lists waybills whose sender number is below 100 and opens further procedures on the highlighted
 * one. The constructor ties a client record to each row, layout describes the columns and the
 * three filtered tabs, and onListEvent switches the controls by row count. Printing and the
 * waybill's data are reached through the procedure table, with HN as the shared buffer: the
 * highlighted row is read into it before the call and the window is refreshed afterwards.
 */
#include "printing/documents/invoice_list.h"

#include "core/data/records.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/text/cp1251.h"
#include "platform/window/queue_rows.h"

namespace printing {

using namespace rt::literals;
using core::ACLI;
using core::HN;
namespace Request = core::Request;

namespace {

// To_ holds two kinds of number: from 100 up it is a client, whose name comes from the joined ACLI
// record, and 1 to 9 index the warehouse names. So To_ = 2 gives Qlt_Name[2], while 0 or 57 gives
// an empty cell without touching the array.
std::string buyerName() {
    if (HN->To_ >= 100) return std::string(ACLI->Name.view());
    return HN->To_ >= 1 && HN->To_ <= 9 ? std::string(core::Qlt_Name[static_cast<std::size_t>(HN->To_)].view())
                                        : std::string();
}

}  // namespace

InvoiceList::InvoiceList() : ListTemplate(core::Proc::Browse_Fac, HN, {&ACLI, &core::AHN, &HN, &core::STP}) {
    // buyerName reads ACLI without looking it up, so it relies on this join by To_.
    view().join(ACLI, "BY_ID", {"To_"});
    useNamedForm(core::Proc::Update_NCheck);
    keepDesignedMinimum();
}

void InvoiceList::layout(rt::Window& w) {
    w.setCaption("Счет-фактуры"_cp);
    w.setSize(520, 260);
    button(kPrint, "Печать"_cp, [this] { printWaybill(); });
    rt::Control& list = listBox(
        kList,
        "59L(2)|MI~Дата~@d6@[31R(2)|M~№~@n6b@71R(2)|M~Дата выписки~@d6@]|~Счет-фактура~"
        "167L(2)|M~Покупатель~@s40@[67R(2)|M~Сумма продажи~@n-13.2@]|~Суммы~160L(2)|M~Получил~@s40@"
        "[29R(2)|M~№~@n6@50L(2)|M~Дата~@d6@20L(2)~Время~@t1@]~Создание накладной~"_cp,
        10);
    list.icons = {"~No.Ico", "~Yes.Ico"};
    // The columns are matched to the list format by position, so both must change together. Icons
    // count from 1: a paid waybill takes 2, "~Yes.Ico".
    column([] {
        rt::ListCell c(std::to_string(HN->Date_N));
        c.icon = HN->Is_Pay != 0 ? 2 : 1;
        return c;
    });
    column(HN->N_Ch);
    column(HN->D_Ch);
    column([] { return buyerName(); });
    column(HN->Total);
    column(HN->To_Man);
    column(HN->No);
    column(HN->Date);
    column(HN->Time);
    extra(*ACLI);

    selectButton(kSelect, "&Выбрать"_cp);
    changeButton(kChange, "&Изменить"_cp);
    button(kData, "Данные накладной"_cp, [this] { waybillData(); });
    closeButton(kClose, "&Закрыть"_cp);

    sheet(kSheet);
    sortTab(kTodayTab, "Сегодня"_cp,
            {.key = "BY_DATE_N", .filter = "((HN:From < 100) and (HN:Date = Today()) and (HN:N_Ch <> 0))"});
    sortTab(kDateTab, "По дате накладной"_cp,
            {.key = "BY_DATE_N", .filter = "((HN:From < 100) and (HN:N_Ch <> 0))", .locator = core::Locator::Entry});
    locatorEntry(kDatePrompt, kDateEntry, "Поиск"_cp, HN->Date_N, "@d6").tooltip = "Дата накладной"_cp;
    sortTab(kNoInvoiceTab, "Накладные без счет-фактур"_cp,
            {.key = "BY_DATE_N", .filter = "((HN:From < 100) and (HN:N_Ch = 0))"});
    w.prompt(kNoInvoicePrompt, "Поиск:"_cp);
    w.entry(kNoInvoiceEntry, rt::bind(noInvoiceDate_), "@d6").tooltip = "Дата накладной"_cp;
    w.into(0);
}

void InvoiceList::setup() {
    // Selecting is switched off for this list, which agrees with the dimmed second item in
    // popupText. The list event is then run by hand so that the buttons fit the first set of rows.
    window().setHidden(kSelect, true);
    window().setEnabled(kSelect, false);
    onListEvent();
}

// An empty list has nothing to open, change or look up.
void InvoiceList::onListEvent() {
    const bool any = rowCount() > 0;
    window().setEnabled(kData, any);
    window().setEnabled(kChange, any);
    window().setEnabled(kDateEntry, any);
}

// The print menu works on the HN buffer, so the highlighted row is reread first. The refresh
// afterwards shows changes made while the menu ran.
void InvoiceList::printWaybill() {
    if (rowCount() == 0) return;
    rereadHighlighted();
    core::callNamed(core::Proc::Print_Menu);
    forceRefresh = true;
    RefreshWindow();
}

void InvoiceList::waybillData() {
    if (rowCount() == 0) return;
    rereadHighlighted();
    // The request travels in a global, so it is set immediately before the call.
    core::RequestCode() = Request::Change;
    core::callNamed(core::Proc::Browse_OutData);
    forceRefresh = true;
    RefreshWindow();
}

// A leading "~" dims a popup item: with no rows both are dimmed, otherwise just the second.
std::string InvoiceList::popupText(bool anyRows) const {
    return std::string(anyRows ? "Изменить|~Выбрать"_cp : "~Изменить|~Выбрать"_cp);
}

int InvoiceList::popupButton(int item) const { return item == 1 ? kChange : 0; }

}  // namespace printing
