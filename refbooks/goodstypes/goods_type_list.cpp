/*
 * Lists the goods types by name, with an entry that locates a type by its name, and serves as a
 * picker when opened in select mode. The constructor ties the list to the TTV file and to the form
 * that edits it, and layout declares the columns and controls. The TTV buffer as the caller left
 * it decides the opening row; beforeOpen completes it when only an id was given.
 */
#include "refbooks/goodstypes/goods_type_list.h"

#include "core/data/records/goods_types.h"
#include "core/framework/shared_toolbar.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "refbooks/goodstypes/goods_type_form.h"

namespace refbooks {

using namespace rt::literals;
using core::TTV;

GoodsTypeList::GoodsTypeList() : ListTemplate(core::Proc::Browse_TTV, TTV, {&TTV}) {
    keepDesignedMinimum();
    useForm<GoodsTypeForm>();
}

void GoodsTypeList::layout(rt::Window& w) {
    w.setCaption("Типы товара"_cp);
    w.setSize(240, 210);
    listBox(kList, "80L(2)|M~Тип товара~C@s40@"_cp, 10);
    column(TTV->Name);
    buttons(kSelect, {"Выбрать"_cp, "Добавить"_cp, "Изменить"_cp, "Удалить"_cp});
    sheet(kSheet);
    sortTab(kTab, "По наименованию"_cp,
            {.key = "BY_NAME",
             .locator = core::Locator::Entry,
             .stops = core::Stops::String,
             .stopKeyLength = 40,
             .stopClasses = 15});
    locatorEntry(kLocatorPrompt, kLocator, "Тип товара:"_cp, TTV->Name, "@s40").tooltip = "Тип товара"_cp;
    w.into(0);
    closeButton(kClose, "Закрыть"_cp);
    helpButton(kHelp, "Помощь"_cp);
}

// A picker's caller that knows only the type's id: the list opens at that type.
bool GoodsTypeList::beforeOpen() {
    // A name in the buffer wins: with id 12 and "Лак" the lookup is skipped and the list opens at
    // "Лак".
    if (selectMode() && TTV->Name.blank() && TTV->ID != 0) {
        const rt::Long id = TTV->ID;
        // A hit fills in the name that places the list. On a miss, as with id 99, the cleared name
        // opens it at the first type.
        if (TTV.get("BY_ID") != 0) {
            TTV.clear();
            TTV->ID = id;
        }
    }
    return true;
}

std::string GoodsTypeList::popupSelectItem(bool selectMode) const {
    return std::string(selectMode ? "Выбрать"_cp : "~Выбрать"_cp);
}

}  // namespace refbooks
