/*
 * Lists waybill headers in six sort tabs and starts the header form, the lines list and the print
 * menu for the highlighted one. Two fields steer what is shown: N_Quelt, the warehouse, and
 * Id_Post, the buyer; the filters refer to them by name, so they are bound in setup, and each
 * change ends in rebuild. The called procedures take their input from shared state, so No_Quelt,
 * PriceNo, RequestCode and the record buffers must be set before each call. Inserts pass through
 * primeInsert first and then HeaderFormCall, which may refuse them.
 */
#include "stock/sales/sales_list.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/login/login_state.h"
#include "core/names/procedure_names.h"
#include "core/names/warehouses.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "core/thread_choices.h"
#include "platform/errors/error_codes.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/view/view.h"
#include "platform/window/events.h"
#include "platform/window/queue_rows.h"
#include "refbooks/goodslist/price_kinds.h"

namespace stock {

using namespace rt::literals;
using core::ACLI;
using core::HN;
using core::STP;
namespace Request = core::Request;

namespace {

constexpr std::string_view kPriceSection = "Цены"_cp;

// False for a receipt, whose From is a client number such as 200.
bool sentFromWarehouse() { return HN->From >= 1 && HN->From <= core::WarehouseCount; }

// The sale header. A new waybill needs a sending warehouse; only waybills sent from a
// warehouse are opened (a receipt is no sale: a beep).
struct HeaderFormCall {
    // An insert is judged by No_Quelt, which primeInsert has just set, because the new header has
    // no sender to go by yet. Other requests are judged by From of the highlighted waybill. A
    // refused insert ends silently, the others with a beep.
    void run() {
        const rt::Long request = core::RequestCode();
        const bool refused = request == Request::Insert ? (core::No_Quelt() < 1 || core::No_Quelt() > 8) : !sentFromWarehouse();
        if (refused) {
            if (request != Request::Insert) rt::beep();
            // The header form is not called on this path, so the answer it would have given is set
            // here.
            core::ResponseCode() = core::Response::Cancelled;
            return;
        }
        core::callNamed(core::Proc::Update_HN_Out);
    }
};

// The range check guards the index into Qlt_Name; a number outside it gives an empty name.
std::string warehouseName(rt::Long n) {
    if (n < 1 || n > core::AllWarehouses) return {};
    return std::string(core::Qlt_Name[static_cast<std::size_t>(n)].view());
}

}  // namespace

SalesList::SalesList() : ListTemplate(core::Proc::Browse_Out, HN, {&ACLI, &HN, &STP}) {
    view().join(STP, "BY_ID", {"Pay_Type"});
    view().join(ACLI, "BY_ID", {"To_"});
    useForm<HeaderFormCall>();
}

void SalesList::layout(rt::Window& w) {
    w.setCaption("Отпуск товара"_cp);
    w.setSize(520, 280);
    rt::Control& list = listBox(
        kList,
        "44L(2)|MI~Дата~@d6@30R(2)|M~№~@n6@140L(2)|M~Покупатель~@s40@"
        "[60R(2)|M~Сумма продажи~@n-13.2@]|~Суммы~80L(2)|M~Тип оплаты~@s255@"
        "[30R(2)|M~№~@n6b@44L(2)|M~Дата выписки~@d6@]|~Счет-фактура~"
        "80L(2)|M~Отпустил (фамилия кладовщика)~@s40@[44L(2)|M~Дата~@d6@40L(2)~Время~@t1@]~Создание накладной~"_cp,
        10);
    list.icons = {"No.Ico", "Yes.Ico", "Yes_No.Ico"};
    column([] {
        rt::ListCell c(std::to_string(HN->Date_N));
        // Is_Pay 0, 1 and 2 pick No, Yes and Yes_No through a one-based index; a larger value
        // gives 0, which is none of them.
        c.icon = HN->Is_Pay <= 2 ? HN->Is_Pay + 1 : 0;
        return c;
    });
    column(HN->No);
    // The ACLI join serves only buyers numbered from 100; lower numbers are warehouses and get
    // their name from the table.
    column([] { return HN->To_ >= 100 ? std::string(ACLI->Name.view()) : warehouseName(HN->To_); });
    column(HN->Total);
    column(STP->Data);
    column(HN->N_Ch);
    column(HN->D_Ch);
    column(HN->From_Man);
    column(HN->Date);
    column(HN->Time);
    extra(*STP);
    extra(*ACLI);
    extra(N_Quelt);
    extra(ChF);

    buttons(kSelect, {"&Выбрать"_cp, "&Добавить"_cp, "&Изменить"_cp, "&Удалить"_cp});
    button(kData, "Данные накладной"_cp, [this] { waybillData(); });
    button(kPrint, "Печать"_cp, [this] { printWaybill(); });
    closeButton(kClose, "&Закрыть"_cp);

    // Row 1 is all warehouses and row n + 1 is warehouse n. chooseWarehouse and onEvent rely on
    // this offset.
    std::vector<std::string> warehouses{std::string("Все"_cp)};
    for (rt::Long n = 1; n <= core::WarehouseCount; ++n) warehouses.push_back(warehouseName(n));
    w.prompt(kWarehousePrompt, "Склады"_cp);
    w.dropList(kWarehouses, rt::bind(warehouseText_), rt::textRows(warehouses), "100L(2)@s40@");
    w.prompt(kPricePrompt, "Используемые цены"_cp);
    w.dropList(kPrices, rt::bind(priceText_), rt::textRows(refbooks::priceKindTexts()), "100L(2)@s40@");
    w.prompt(kSenderPrompt, "Отправитель"_cp);
    w.readOnlyEntry(kSender, rt::bind(sender_), "@s40");

    // With N_Quelt at 0 every sender passes, clients included. Tabs that should leave out receipts
    // therefore also demand HN:From < 100.
    const std::string warehouse = "((HN:From = N_Quelt) or (N_Quelt = 0))";
    sheet(kSheet);
    sortTab(kTodayTab, "Сегодня"_cp,
            {.key = "BY_DATE_N", .filter = "(" + warehouse + " and (HN:From < 100) and (HN:Date = Today()))"});
    sortTab(kNoTab, "По номеру накладной"_cp, {.key = "BY_NO", .filter = warehouse, .locator = core::Locator::Entry});
    locatorEntry(kNoPrompt, kNoEntry, "Номер накладной"_cp, HN->No, "@n6");
    // Must stay the third sort tab, as primeInsert recognises it by that number. prime puts
    // Id_Post into the key field that the range holds fixed. Id_Post starts at 0, so the tab is
    // empty until a party is picked.
    sortTab(kBuyerTab, "По покупателю"_cp,
            {.key = "BY_TO_",
             .filter = "HN:To_ = Id_Post AND " + warehouse,
             .range = 1,
             .prime = [this] { HN->To_ = Id_Post; }});
    w.prompt(kPartyPrompt, "Фильтр по поставщику"_cp);
    w.dropList(kParties, rt::bind(partyText_), rt::textRows({}), "160L(2)@s40@");
    sortTab(kCreatedTab, "По дате создания накладной"_cp,
            {.key = "BY_DATE", .filter = warehouse, .locator = core::Locator::Entry});
    locatorEntry(kCreatedPrompt, kCreatedEntry, "Поиск:"_cp, HN->Date, "@d6");
    sortTab(kDateTab, "По дате накладной"_cp,
            {.key = "BY_DATE_N", .filter = "( " + warehouse + " and (HN:From < 100))", .locator = core::Locator::Entry});
    locatorEntry(kDatePrompt, kDateEntry, "Поиск"_cp, HN->Date_N, "@d6");
    // No filter, so the warehouse choice does not affect this tab.
    sortTab(kAllTab, "Все"_cp, {.key = "BY_ID"});
    w.into(0);
}

void SalesList::setup() {
    // The filter texts look these fields up by name; renaming one here means changing the filters
    // too.
    bindLocal("N_Quelt", N_Quelt);
    bindLocal("Id_Post", Id_Post);
    bindLocal("ChF", ChF);
    rt::Window& w = window();
    N_Quelt = 1;
    w.setSelected(kWarehouses, 2);
    warehouseText_ = warehouseName(1);
    // An operator with no saved entry gets price kind 2. The texts are indexed from zero, hence
    // price - 1 below, while the drop list rows count from one.
    const long price = rt::getProfileInt(core::kIniFile, kPriceSection, core::Usr.view(), 2);
    core::PriceNo() = price;
    if (price >= 1 && price <= 8) {
        w.setSelected(kPrices, static_cast<int>(price));
        priceText_ = refbooks::priceKindTexts()[static_cast<std::size_t>(price - 1)];
    }
    w.setHidden(kSelect, true);
    w.setEnabled(kSelect, false);
    // Registered on the window itself, control 0, which is what onEvent tests for, so Alt+1 to
    // Alt+8 work wherever the focus is.
    for (char c = '1'; c <= '8'; ++c) w.alert(0, rt::Key::alt(c));
}

void SalesList::onOpened() {
    if (!fillParties()) leave();
    window().display();
}

// Every party of ACLI by name; the drop list stands on Id_Post.
bool SalesList::fillParties() { return stock::fillParties(window(), kParties, parties_, Id_Post); }

// Keeps the filter's N_Quelt, the forms' No_Quelt and the drop list in step. Alt+5 arrives as 5,
// selects row 6 and lists warehouse 5; 0 selects row 1, all warehouses.
void SalesList::chooseWarehouse(rt::Long n) {
    N_Quelt = static_cast<rt::Byte>(n);
    core::No_Quelt() = n;
    window().setSelected(kWarehouses, static_cast<int>(n) + 1);
    warehouseText_ = n == 0 ? std::string("Все"_cp) : warehouseName(n);
    window().display(kWarehouses);
    rebuild();
}

void SalesList::rebuild() {
    // Set before the refresh because a new N_Quelt or Id_Post changes what the filter lets through
    // while its text stays the same.
    forceRefresh = true;
    RefreshWindow();
}

void SalesList::onEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    if (ev.event == rt::Ev::AlertKey && ev.control == 0) {
        const int k = ev.key;
        // The modifiers must be exactly Alt; the low byte then holds the digit's character code.
        if ((k & rt::Key::Modifiers) == rt::Key::Alt) {
            const int c = k & 0xFF;
            if (c >= '1' && c <= '8') chooseWarehouse(c - '0');
        }
        return;
    }
    if (ev.event != rt::Ev::Accepted) return;
    if (ev.control == kWarehouses) {
        const int row = w.selected(kWarehouses);
        if (row >= 1 && row <= core::AllWarehouses) chooseWarehouse(row - 1);
    } else if (ev.control == kPrices) {
        const int row = w.selected(kPrices);
        if (row >= 1 && row <= refbooks::kPriceKinds) {
            core::PriceNo() = row;
            // Saved at once and not on closing, so the next list this operator opens starts with
            // it.
            rt::putProfileInt(core::kIniFile, kPriceSection, core::Usr.view(), row);
        }
    } else if (ev.control == kParties) {
        const int row = w.selected(kParties);
        if (row >= 1 && row <= static_cast<int>(parties_.size())) {
            Id_Post = parties_[static_cast<std::size_t>(row - 1)].id;
            rebuild();
        }
    }
}

void SalesList::onListEvent() {
    showSender();
    window().setEnabled(kData, rowCount() > 0);
}

void SalesList::showSender() {
    // Blank on an empty list, where HN has no highlighted waybill to describe, and for a receipt.
    sender_ = rowCount() > 0 && sentFromWarehouse() ? warehouseName(HN->From) : std::string();
    window().display(kSender);
}

void SalesList::primeInsert() {
    // On the buyer tab a new waybill starts with the chosen party as its buyer.
    if (currentOrder() == 3) HN->To_ = Id_Post;
    core::No_Quelt() = N_Quelt;
    if (core::No_Quelt() == 0) {
        // The header primed so far, To_ included, is kept across the warehouse picker, which may
        // use the same HN buffer. N_Quelt stays 0, so the list goes on showing all warehouses. If
        // No_Quelt is still 0 afterwards, HeaderFormCall cancels the insert.
        const core::WaybillHeader header = *HN;
        core::RequestCode() = Request::Select;
        core::callNamed(core::Proc::Select_Warehouse);
        *HN = header;
    }
}

// The header comes first because its Pay_Type and To_ are the keys of the other two reads. A
// record that is not found is cleared, so the called procedure does not meet the one read before.
// For a warehouse buyer ACLI is left alone.
void SalesList::rereadWaybill() {
    rereadHighlighted();
    STP->ID = HN->Pay_Type;
    if (STP.get("BY_ID") != 0) STP.clear();
    if (HN->To_ >= 100) {
        ACLI->ID = HN->To_;
        if (ACLI.get("BY_ID") != 0) ACLI.clear();
    }
}

void SalesList::printWaybill() {
    if (rowCount() == 0) return;
    rereadWaybill();
    core::RequestCode() = Request::None;
    core::callNamed(core::Proc::Print_Menu);
    rebuild();
}

void SalesList::waybillData() {
    if (rowCount() == 0) return;
    rereadWaybill();
    // Tested after the reread, so the sender judged is the stored one.
    if (!sentFromWarehouse()) {
        rt::beep();
        return;
    }
    core::RequestCode() = Request::Change;
    core::callNamed(core::Proc::Browse_OutData);
    // Line forms can change the waybill's total, so the rows are read again.
    rebuild();
}

// A leading ~ greys an item: without rows, only adding is offered.
std::string SalesList::popupText(bool anyRows) const {
    return std::string(anyRows ? "Добавить|Изменить|Удалить|-|~Выбрать|-|Печать|Данные накладной"_cp
                               : "Добавить|~Изменить|~Удалить"_cp);
}

// Separators are not counted: after add, change, delete and select, printing is item 5 and the
// waybill's lines item 6. Reordering popupText means changing these numbers.
int SalesList::popupButton(int item) const {
    switch (item) {
    case 5: return kPrint;
    case 6: return kData;
    default: return ListTemplate::popupButton(item);
    }
}

}  // namespace stock
