/*
 * Shows the waybills in a list with four sort tabs and hands the chosen one back in the HN buffer.
 * The client tabs filter on Ft and Fr, which setup() binds by name and chooseClient() sets from
 * the drop lists. Both ways out of the window leave the record in HN, so callers read HN->ID and
 * use the response code only to tell them apart.
 */
#include "reportsources/sources/waybill_picker.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"
#include "platform/window/queue_rows.h"

namespace reportsources {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;

namespace {

// A client's name for a party of 100 and above, else the warehouse's.
std::string partyName(rt::Long id, std::string_view clientName) {
    // Ids 1 to 9 index Qlt_Name directly. Ids of 0 or below and 10 to 99 give an empty name, which
    // keeps the index within 1 to 9.
    if (id >= 100) return std::string(rt::clip(clientName));
    if (id >= 1 && id <= 9) return std::string(rt::clip(core::Qlt_Name[static_cast<std::size_t>(id)].view()));
    return {};
}

}  // namespace

WaybillPicker::WaybillPicker() : ListTemplate(core::Proc::Select_Nakl, HN, {&ACLI, &CLI, &HN}) {
    view().join(ACLI, "BY_ID", {"To_"});
    view().join(CLI, "BY_ID", {"From"});
    useResizer();
    keepDesignedMinimum();
}

void WaybillPicker::layout(rt::Window& w) {
    w.setCaption("Выбор накладной"_cp);
    listBox(kList, "28R~№~@n6@49R~Дата~@d6@52R~Сумма~@n-13.2@160L~Отправитель~@s40@160L~Получатель~@s40@"_cp, 10);
    column(HN->No);
    column(HN->Date_N);
    column(HN->Total);
    column([] { return partyName(HN->From, CLI->Name.view()); });
    column([] { return partyName(HN->To_, ACLI->Name.view()); });
    extra(*CLI);
    extra(*ACLI);
    extra(Ft);
    extra(Fr);

    rt::View clients(CLI);
    clients.setOrder("BY_NAME");
    if (clients.open() == 0)
        while (clients.next() == 0) {
            // names_ and ids_ grow together, so row n of either drop list belongs to ids_[n - 1].
            // They are filled before the drop lists are built from names_.
            names_.emplace_back(rt::clip(CLI->Name.view()));
            ids_.push_back(CLI->ID);
        }
    // The loop has used the CLI buffer that the sender column also reads, so it is blanked again.
    CLI.clear();

    sheet(kSheet);
    sortTab(kByNumber, "По номеру"_cp, {.key = "BY_NO", .locator = core::Locator::Entry});
    locatorEntry(kNumberPrompt, kNumber, "Накладная №:"_cp, HN->No, "@n6").tooltip = "Номер накладной"_cp;
    // Ft holds the sender and Fr, on the next client tab, the recipient. Each is 0 until a client
    // is chosen.
    sortTab(kBySender, "По отправителю"_cp, {.key = "BY_FROM", .filter = "HN:From = Ft"});
    w.dropList(kSender, rt::bind(senderName_), rt::textRows(names_));
    sortTab(kByRecipient, "По получателю"_cp, {.key = "BY_TO_", .filter = "HN:To_ = Fr"});
    w.dropList(kRecipient, rt::bind(recipientName_), rt::textRows(names_));
    sortTab(kByDate, "По дате накладной"_cp, {.key = "BY_DATE_N", .locator = core::Locator::Entry});
    locatorEntry(kDatePrompt, kDate, "Дата:"_cp, HN->Date_N, "@d6").tooltip = "Дата накладной"_cp;
    w.into(0);
    selectButton(kSelect, "&Выбрать"_cp);
    w.sameRow();
    button(kClose, "Закрыть"_cp, [this] { closeHighlighted(); });
    w.sameRow();
    helpButton(kHelp, "Справка"_cp);
}

void WaybillPicker::setup() {
    bindLocal("Ft", Ft);
    bindLocal("Fr", Fr);
}

// Rows count from 1, so row 2 takes ids_[1]; a row outside the list changes nothing. The filter
// reads client through its bound name, so the list has to be refreshed after the change.
void WaybillPicker::chooseClient(int list, rt::Long& client) {
    const int row = window().selected(list);
    if (row < 1 || row > static_cast<int>(ids_.size())) return;
    client = ids_[static_cast<std::size_t>(row - 1)];
    forceRefresh = true;
    RefreshWindow();
}

void WaybillPicker::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::NewSelection && ev.event != rt::Ev::Accepted) return;
    if (ev.control == kSender) chooseClient(kSender, Ft);
    if (ev.control == kRecipient) chooseClient(kRecipient, Fr);
}

// Rereads the highlighted waybill into HN before the window closes, although the response is
// Cancelled.
void WaybillPicker::closeHighlighted() {
    if (rowCount() > 0) rereadHighlighted();
    else HN.clear();
    ProcResponse = core::Response::Cancelled;
    window().close();
}

std::string WaybillPicker::popupText(bool anyRows) const {
    return std::string(anyRows ? "&Выбрать"_cp : "~&Выбрать"_cp);
}

int WaybillPicker::popupButton(int item) const { return item == 1 ? kSelect : 0; }

rt::Long Select_Nakl() {
    core::callProcedure<WaybillPicker>(core::Request::Select);
    // With ID 0 the clear blanks the other fields of HN too; a waybill left by the close button
    // has a nonzero ID and stays.
    if (core::ResponseCode() != core::Response::Completed && HN->ID == 0) HN.clear();
    return HN->ID;
}

}  // namespace reportsources
