/*
 * Lists the waybills that came into a warehouse and starts the work done on them. Browse_In first
 * has a warehouse chosen, then opens the list, which reads it from core::No_Quelt(). The tabs
 * filter by expressions kept as text, and setup binds the names used in them to live variables, so
 * a handler changes a variable and calls reload. Actions on a row read it again into the shared HN
 * buffer, set RequestCode and call the next procedure by name.
 */
#include "stock/receipts/receipts_list.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/names/warehouses.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "core/thread_choices.h"
#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"
#include "platform/window/events.h"
#include "platform/window/queue_rows.h"

namespace stock {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::STP;
namespace Request = core::Request;

namespace {

// A number outside 1 to core::AllWarehouses gives an empty text, which also keeps the index inside
// Qlt_Name.
std::string warehouseName(rt::Long n) {
    if (n < 1 || n > core::AllWarehouses) return {};
    return std::string(core::Qlt_Name[static_cast<std::size_t>(n)].view());
}

// The supplier column: a client, the sending warehouse of a move, or nothing.
std::string supplierName() {
    // Numbers from 100 up in From are clients, smaller ones warehouses. From 100 shows the name in
    // CLI, which the view joins on From; From 2 shows the name of warehouse 2.
    if (HN->From >= 100) return std::string(CLI->Name.view());
    return warehouseName(HN->From);
}

// Builds the filter text with the upper bound for the widened choice. The outer brackets let the
// supplier tab put its own condition and AND in front. With "10" and the box ticked, a waybill to
// warehouse 4 passes, while a sale to client 101 still fails.
std::string receivedBy(std::string_view below) {
    return "((HN:To_ = No_Quelt) or ((Filter_On = 1) and (HN:To_ < " + std::string(below) + ")))";
}

}  // namespace

void Browse_In() {
    // The caller's request is kept because the next line overwrites RequestCode for the warehouse
    // choice; the list must open with the original one.
    const rt::Long request = core::RequestCode();
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Select_Warehouse);
    core::callProcedure<ReceiptsList>(request);
}

ReceiptsList::ReceiptsList() : ListTemplate(core::Proc::Browse_In, HN, {&ACLI, &CLI, &HN, &STP}) {
    view().join(STP, "BY_ID", {"Pay_Type"});
    view().join(CLI, "BY_ID", {"From"});
    useNamedForm(core::Proc::Update_HN);
}

void ReceiptsList::layout(rt::Window& w) {
    w.setCaption("Поступления на склад"_cp);
    w.setSize(520, 280);
    // The column() calls below fill the columns of this format in the same order, so a column
    // added or moved here needs the same change there.
    rt::Control& list = listBox(
        kList,
        "44L(2)|MI~Дата~@d6@30R(2)|M~№~@n6@140L(2)|M~Поставщик~@s40@80L(2)|M~Тип оплаты~@s255@"
        "[60R(2)|M~Сумма поставки~@n-13.2@]|~Суммы~80L(2)|M~Получил (фамилия кладовщика)~@s40@"
        "[44L(2)|M~Дата~@d6@40L(2)~Время~@t1@]~Создание накладной~"_cp,
        10);
    list.icons = {"~No.Ico", "~Yes.Ico"};
    column([] {
        rt::ListCell c(std::to_string(HN->Date_N));
        // Icons count from 1 in list.icons: a presented waybill (Is_Pay 1) gets 2, "~Yes.Ico",
        // others 1, "~No.Ico".
        c.icon = HN->Is_Pay == 1 ? 2 : 1;
        return c;
    });
    column(HN->No);
    column([] { return supplierName(); });
    column(STP->Data);
    column(HN->Total);
    column(HN->To_Man);
    column(HN->Date);
    column(HN->Time);
    extra(*STP);
    extra(*CLI);

    buttons(kSelect, {"Выбрать"_cp, "Добавить"_cp, "Изменить"_cp, "Удалить"_cp});
    button(kPrint, {}, [this] { printWaybill(); });
    w.at(kPrint).icon = "Print.Ico";
    w.at(kPrint).tooltip = "Печать"_cp;
    button(kWarehouse, "Сменить склад"_cp, [this] { changeWarehouse(); });
    button(kData, "Данные поступления"_cp, [this] { receiptData(); });
    button(kAccept, "Принять накладную"_cp, [this] { acceptWaybill(); });
    closeButton(kClose, "Закрыть"_cp);
    // Filter_On is 1 while the box is ticked, that is, while the warehouse filter is widened, and
    // receivedBy tests it in that sense.
    w.check(kFilterOff, "Отключить фильтр"_cp, rt::bind(Filter_On));
    w.prompt(kCurrentPrompt, "Текущий склад"_cp);
    w.readOnlyEntry(kCurrent, rt::bind(current_), "@s40");

    sheet(kSheet);
    sortTab(kDateNTab, "По дате накладной"_cp,
            {.key = "BY_DATE_N", .filter = receivedBy("10"), .locator = core::Locator::Entry});
    locatorEntry(kDateNPrompt, kDateNEntry, "Дата накладной"_cp, HN->Date_N, "@d6");
    sortTab(kNoTab, "По номеру накладной"_cp, {.key = "BY_NO", .filter = receivedBy("10"), .locator = core::Locator::Entry});
    locatorEntry(kNoPrompt, kNoEntry, "Номер накладной"_cp, HN->No, "@n6");
    // The key is held to one supplier: prime puts Id_Post into From, and range 1 fixes that first
    // key field. primeInsert knows this tab as order 3, so its place among the sortTab calls
    // matters.
    sortTab(kSupplierTab, "По поставщику"_cp,
            {.key = "BY_FROM",
             .filter = "HN:From = Id_Post AND " + receivedBy("10"),
             .range = 1,
             .prime = [this] { HN->From = Id_Post; }});
    w.prompt(kSuppliersPrompt, "Фильтр по поставщику"_cp);
    w.dropList(kSuppliers, rt::bind(supplierText_), rt::textRows({}), "160L(2)~Поставщик~@s40@"_cp);
    sortTab(kCreatedTab, "По дате создания накладной"_cp,
            {.key = "BY_DATE", .filter = receivedBy("2"), .locator = core::Locator::Entry});
    locatorEntry(kCreatedPrompt, kCreatedEntry, "Дата создания"_cp, HN->Date, "@d6");
    sortTab(kAllTab, "Все"_cp, {.key = "BY_ID"});
    w.into(0);
}

void ReceiptsList::setup() {
    // These names must match the ones in the filter texts. No_Quelt is the thread's own variable,
    // so a warehouse chosen later reaches the filter without a new binding.
    bindLocal("No_Quelt", core::No_Quelt());
    bindLocal("Filter_On", Filter_On);
    bindLocal("Id_Post", Id_Post);
    rt::Window& w = window();
    if (!selectMode()) {
        w.setHidden(kSelect, true);
        w.setEnabled(kSelect, false);
    }
    showWarehouse(core::No_Quelt());
}

void ReceiptsList::onOpened() {
    if (!fillSuppliers()) leave();
}

// Every party of ACLI by name; the drop list stands on Id_Post.
bool ReceiptsList::fillSuppliers() { return fillParties(window(), kSuppliers, suppliers_, Id_Post); }

// Changes the label alone. The filter goes on comparing with core::No_Quelt(), so the label may
// name another warehouse than the chosen one.
void ReceiptsList::showWarehouse(rt::Long n) {
    current_ = warehouseName(n);
    window().display(kCurrent);
}

// The box, the supplier and the warehouse alter bound values and not the filter text, so their
// handlers end here to have the rows chosen anew.
void ReceiptsList::reload() {
    forceRefresh = true;
    RefreshWindow();
}

void ReceiptsList::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    if (ev.control == kFilterOff) {
        reload();
    } else if (ev.control == kSuppliers) {
        const int row = window().selected(kSuppliers);
        // Rows count from 1 and suppliers_ from 0, so row 2 takes suppliers_[1]. With no valid row
        // Id_Post keeps its value.
        if (row >= 1 && row <= static_cast<int>(suppliers_.size())) {
            Id_Post = suppliers_[static_cast<std::size_t>(row - 1)].id;
            reload();
        }
    }
}

// The highlighted waybill: its warehouse, and the button that fits it (a receipt's lines, or
// the acceptance of a move).
void ReceiptsList::onListEvent() {
    rt::Window& w = window();
    const bool any = rowCount() > 0;
    // With the filter widened, rows of several warehouses stand together, so the label follows the
    // highlighted one. An empty list, or a To_ that is a client number, leaves it unchanged.
    if (any && HN->To_ >= 1 && HN->To_ <= core::WarehouseCount) showWarehouse(HN->To_);
    const bool receipt = any && HN->From > 99;
    w.setHidden(kData, !receipt);
    w.setEnabled(kData, receipt);
    w.setHidden(kAccept, !any || receipt);
    // A move shows this button but can press it only while HN->Current is not zero.
    w.setEnabled(kAccept, any && !receipt && !HN->Current.value().isZero());
    w.setEnabled(kPrint, any);
}

void ReceiptsList::primeInsert() {
    // Clearing comes first, so that nothing of the highlighted waybill enters the new one and the
    // supplier set below survives.
    HN.clear();
    if (currentOrder() == 3) HN->From = Id_Post;
}

void ReceiptsList::printWaybill() {
    if (rowCount() == 0) return;
    rereadHighlighted();
    core::RequestCode() = Request::None;
    core::callNamed(core::Proc::Print_Menu);
}

void ReceiptsList::changeWarehouse() {
    // An empty list does not end this method, unlike the other actions: a warehouse without
    // waybills must still be exchangeable for another.
    if (rowCount() > 0) rereadHighlighted();
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Select_Warehouse);
    showWarehouse(core::No_Quelt());
    reload();
}

void ReceiptsList::receiptData() {
    if (rowCount() == 0) return;
    // Browse:InData takes its waybill from the HN buffer, so the highlighted row has to be there
    // before the call.
    rereadHighlighted();
    core::RequestCode() = Request::Change;
    core::callNamed(core::Proc::Browse_InData);
    reload();
}

// Moves are accepted from the moves list; here the row is read again and the list reloaded.
void ReceiptsList::acceptWaybill() {
    if (rowCount() == 0) return;
    rereadHighlighted();
    reload();
}

std::string ReceiptsList::popupText(bool anyRows) const {
    const std::string text = ListTemplate::popupText(anyRows);
    return anyRows ? text + "|-|" + std::string("Печать"_cp) : text;
}

int ReceiptsList::popupButton(int item) const {
    // Item 5 is the "Печать" that popupText appends after the base items. If the number of those
    // changes, this number must follow.
    return item == 5 ? kPrint : ListTemplate::popupButton(item);
}

}  // namespace stock
