/*
 * Lists goods by name or by type with stock, packs and one price, and hands the highlighted goods
 * back in the STV buffer. That buffer is shared: the cells read the row's record from it, the
 * locator types into its name, and the caller finds its answer there, so the constructor keeps a
 * copy for onReturn. Picks in the two drop lists reach onEvent, which changes ID_TTV or kind_ and
 * refreshes the page.
 */
#include "refbooks/goodslist/goods_picker.h"

#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/names/warehouses.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/queue_rows.h"
#include "refbooks/goodslist/goods_packs.h"
#include "refbooks/goodslist/price_kinds.h"

namespace refbooks {

using namespace rt::literals;
using core::STV;
using core::TTV;

GoodsPicker::GoodsPicker() : ListTemplate(core::Proc::Select_STV, STV, {&STV, &TTV}), caller_(*STV) {
    keepDesignedMinimum();
    useNamedForm(core::Proc::Update_STV);
}

// Outside select mode a double click opens nothing.
bool GoodsPicker::listKey(int key) { return key == rt::Key::MouseLeft2 && !selectMode(); }

void GoodsPicker::layout(rt::Window& w) {
    w.setCaption("Выбор товара"_cp);
    w.setSize(330, 260);
    // Two lines a row: name, stock and unit; then packs, pack size and price.
    listBox(kList,
            "[170L(2)~Наименование товара~@s40@50R(2)~Остаток~@n-12.3@30L(2)@s6@/"
            "52R(2)~Оптом~@n-11@31L(2)@s6@46R(2)~В упаковке~@n-10.3@31L(2)@s4@68R(2)~Цена~@n-17.2@]"_cp,
            10);
    column(STV->Name);
    column(STV->Ost[core::AllWarehouses]);
    column(STV->Ed_R);
    column([] { return packsToCents(*STV); });
    column(STV->Ed_O);
    column(STV->Kol_O);
    // Only the first four characters of the unit go to the @s4 picture: "килограмм" shows as
    // "кило".
    column([] { return std::string(STV->Ed_R.view().substr(0, 4)); });
    column([this] { return price(); });
    extra(ShowPrice);

    selectButton(kSelect, "&Выбрать"_cp).isDefault = true;
    insertButton(kInsert, "&Добавить"_cp);
    changeButton(kChange, "&Изменить"_cp);
    deleteButton(kDelete, "&Удалить"_cp);

    sheet(kSheet);
    sortTab(kNameTab, "По наименованию"_cp,
            {.key = "BY_NAME", .locator = core::Locator::Incremental, .stops = core::Stops::String,
             .stopClasses = 13});
    locatorEntry(kLocatorPrompt, kLocator, "Наименование товара:"_cp, STV->Name, "@s40");
    // Goods hold their type as text, so prime writes the chosen number as text for the range.
    // ID_TTV starts at 0, so goods of type "0" are listed until a type is picked.
    sortTab(kTypeTab, "По типу"_cp,
            {.key = "BY_TTV",
             .filter = "UPPER(STV:ID_TTV) = UPPER(ID_TTV)",
             .range = 1,
             .prime = [this] { STV->ID_TTV = std::to_string(ID_TTV); },
             .stops = core::Stops::String,
             .stopKeyLength = 20,
             .stopClasses = 1});
    w.prompt(kTypePrompt, "Поиск"_cp);
    w.dropList(kTypeList, rt::bind(typeText_), types_.rows(), "160L(2)~Тип товара~@s40@"_cp);
    w.into(0);

    w.dropList(kPriceList, rt::bind(priceText_), rt::textRows(priceKindTexts()));
    closeButton(kClose, "&Закрыть"_cp);
    helpButton(kHelp, "&Справка"_cp);
}

void GoodsPicker::setup() {
    kind_ = readPriceView(core::Usr.view());
    // Kinds count from 1 and the texts from 0: kind 4 takes index 3. readPriceView answers only 1
    // to 8, so the index stays inside the eight texts.
    priceText_ = priceKindTexts()[static_cast<std::size_t>(kind_ - 1)];
    window().display(kPriceList);
    bindLocal("ShowPrice", ShowPrice);
    bindLocal("ID_TTV", ID_TTV);
}

void GoodsPicker::onOpened() {
    if (!types_.fill()) {
        // Set before leaving so that onReturn restores the caller's buffer; fill has already shown
        // the message.
        ProcResponse = core::Response::Cancelled;
        leave();
    }
    typeText_ = types_.nameOf(ID_TTV);
    window().display(kTypeList);
}

void GoodsPicker::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Accepted) return;
    rt::Window& w = window();
    if (ev.control == kTypeList) {
        ID_TTV = types_.idAt(w.selected(kTypeList));
        forceRefresh = true;
        RefreshWindow();
    } else if (ev.control == kPriceList) {
        const int kind = w.selected(kPriceList);
        // A row outside the eight kinds keeps the current price and stores nothing.
        if (kind < 1 || kind > kPriceKinds) return;
        kind_ = kind;
        writePriceView(core::Usr.view(), kind_);
        // The page again from the highlighted goods, with the new price.
        if (rowCount() > 0) {
            rereadHighlighted();
            locateByPosition();
        }
        RefreshWindow();
    }
}

rt::Decimal GoodsPicker::price() {
    // Kept in the field as well as returned, because setup binds ShowPrice by name. The price is
    // that of the record now in the STV buffer.
    ShowPrice = priceOfKind(*STV, kind_);
    return ShowPrice;
}

void GoodsPicker::primeInsert() {
    // Order 2 is the type tab: with type 12 chosen, new goods start with "12". On the name tab the
    // type is left alone.
    if (currentOrder() == 2) STV->ID_TTV = std::to_string(ID_TTV);
}

// Every way out but a choice gives the caller its buffer back.
void GoodsPicker::onReturn() {
    if (ProcResponse != core::Response::Completed) *STV = caller_;
}

}  // namespace refbooks
