/*
 * Lists the goods by name or by type and leaves adding, changing and deleting to the form named
 * Update_STV. A type picked in the drop list goes from onEvent() into TTVID; the type order's
 * prime then puts it into the key and keeps it in builtType_ for primeInsert(). TTVID is bound in
 * setup() because the filter refers to it by name.
 */
#include "refbooks/goodslist/goods_list.h"

#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/names/procedure_names.h"
#include "core/names/warehouses.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "refbooks/goodslist/goods_packs.h"

namespace refbooks {

using namespace rt::literals;
using core::STV;
using core::TTV;

GoodsList::GoodsList() : ListTemplate(core::Proc::Browse_STV, STV, {&STV, &TTV}) { useNamedForm(core::Proc::Update_STV); }

void GoodsList::layout(rt::Window& w) {
    w.setCaption("Справочник товаров"_cp);
    w.setSize(360, 250);
    listBox(kList,
            "167L(2)|~Наименование товара~@s40@51R(2)~Остаток~@n-12.3@29L(2)|@s6@"
            "67R(2)~Оптовый остаток~@n-14@24L(2)@s6@"_cp,
            10);
    column(STV->Name);
    column(STV->Ost[core::AllWarehouses]);
    column(STV->Ed_R);
    // The pack count is not stored: it is worked out from whatever goods record is in the STV
    // buffer.
    column([] { return wholePacks(*STV); });
    column(STV->Ed_O);

    w.group(kButtons, {}).hidden = true;
    // Controls go into the current container, so the group is entered before the buttons are made
    // and left with into(0), or the tabs would be hidden along with them.
    w.into(kButtons);
    buttons(kSelect, {"&Выбрать"_cp, "&Добавить"_cp, "&Изменить"_cp, "&Удалить"_cp});
    closeButton(kClose, "&Закрыть"_cp);
    helpButton(kHelp, "&Справка"_cp);
    w.into(0);

    sheet(kSheet);
    sortTab(kNameTab, "По наименованию"_cp,
            {.key = "BY_NAME", .locator = core::Locator::Incremental, .stops = core::Stops::String,
             .stopKeyLength = 40, .stopClasses = 9});
    locatorEntry(kLocatorPrompt, kLocator, "Поиск"_cp, STV->Name, "@s40").tooltip = "Наименование товара"_cp;
    sortTab(kTypeTab, "По типу товара"_cp,
            {.key = "BY_TTV",
             .filter = "UPPER(STV:ID_TTV) = UPPER(TTVID)",
             .range = 1,
             .prime =
                 [this] {
                     // Remembers the type the rows were read for, so an insert matches the rows on
                     // view.
                     builtType_ = TTVID;
                     STV->ID_TTV = std::to_string(TTVID);
                 },
             .stops = core::Stops::String,
             .stopKeyLength = 20,
             .stopClasses = 1});
    w.prompt(kTypePrompt, "Тип товара"_cp);
    w.dropList(kTypeList, rt::bind(typeText_), types_.rows(), "160L(2)~Тип товара~@s40@"_cp);
    w.into(0);
}

void GoodsList::setup() { bindLocal("TTVID", TTVID); }

void GoodsList::onOpened() {
    if (!types_.fill()) {
        ProcResponse = core::Response::Cancelled;
        leave();
    }
    if (rt::isBlank(typeText_.view())) typeText_ = types_.nameOf(TTVID);
    window().display(kTypeList);
}

void GoodsList::onEvent(const rt::WindowEvent& ev) {
    if (ev.control == kTypeList && ev.event == rt::Ev::Accepted) {
        // The type must be stored before the refresh, since the range is primed from TTVID.
        TTVID = types_.idAt(window().selected(kTypeList));
        forceRefresh = true;
        RefreshWindow();
    }
}

void GoodsList::primeInsert() {
    // Order 2 is the type tab. With type 12 shown, a new record starts with ID_TTV "12"; on the
    // name tab the field is left alone.
    if (currentOrder() == 2) STV->ID_TTV = std::to_string(builtType_);
}

std::string GoodsList::popupText(bool anyRows) const {
    return std::string(anyRows ? "&Добавить|&Изменить|&Удалить|-|~&Выбрать"_cp
                               : "&Добавить|~&Изменить|~&Удалить|-|~&Выбрать"_cp);
}

}  // namespace refbooks
