/*
 * Edits one goods type and guards its deletion. primeInsert gives a new type its id and a blank
 * name, and onOk decides whether the save or delete may go on. For a delete it asks
 * goodsOfTypeExist, which looks into the goods file through the STV buffer and then puts that
 * buffer back.
 */
#include "refbooks/goodstypes/goods_type_form.h"

#include "core/data/new_id.h"
#include "core/data/records/goods.h"
#include "core/data/records/goods_types.h"
#include "core/names/procedure_names.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace refbooks {

using namespace rt::literals;
using core::STV;
using core::TTV;

namespace {

// The number a goods record's type text holds; nothing for a text that is not a number.
std::optional<rt::Long> typeNumber(std::string_view text) {
    // Blanks on both sides are dropped, because from_chars does not skip leading ones: " 12 "
    // gives 12.
    text = rt::clip(text);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    rt::Long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must take up the whole text, so "12a" gives nothing instead of 12.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

bool goodsOfTypeExist(rt::Long typeId) {
    const core::Goods kept = *STV;
    STV.clear();
    STV->ID_TTV = std::to_string(typeId);
    bool found = false;
    // The key is text, so the record found may belong to another type: looking for 1 when only
    // "12" is stored finds "12". Comparing as numbers rejects it.
    if (STV.setOrderAt("BY_TTV") == 0 && STV.next() == 0) found = typeNumber(STV->ID_TTV.view()) == typeId;
    *STV = kept;
    return found;
}

GoodsTypeForm::GoodsTypeForm() : UpdateForm(core::Proc::Update_TTV, TTV, {&STV, &TTV}) {
    useResizer();
    keepDesignedMinimum();
    setActionTexts("Новый тип товара"_cp, "Изменение наименования типа"_cp, "Удаление типа товара"_cp);
    setKeyCaptions({{"BY_ID", std::string("Первичный ключ"_cp)}});
}

void GoodsTypeForm::layout(rt::Window& w) {
    w.setCaption("Обновление справочника типа товаров"_cp);
    w.setSize(240, 80);
    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTab, "Наименование типа товара"_cp);
    w.into(kTab);
    w.entry(kName, rt::bind(TTV->Name), "@s40").tooltip = "Тип товара"_cp;
    dittoField(kName, TTV->Name);
    w.into(0);
    okButton(kOk, "OK");
    cancelButton(kCancel, "Отменить"_cp);
    w.button(kHelp, "Help");
}

void GoodsTypeForm::primeInsert() {
    TTV->ID = core::GetNewID(TTV);
    TTV->Name = std::string_view{};
}

// A type without a name is refused as a goods name is: the name entry gets the focus.
bool GoodsTypeForm::onOk() {
    // A delete skips the name check, so a type stored with a blank name can still be removed.
    if (ProcRequest != core::Request::Delete && TTV->Name.clip().empty()) {
        window().select(kName);
        return false;
    }
    if (ProcRequest != core::Request::Delete || !goodsOfTypeExist(TTV->ID)) return true;
    rt::message("Есть ссылка на этот тип товара. Удаление запрещено."_cp, "Информация"_cp, rt::Icon::Stop);
    // The refused delete ends the form at once and the caller sees Cancelled. Returning false
    // keeps the base form from carrying on with the delete.
    ProcResponse = core::Response::Cancelled;
    window().close();
    return false;
}

}  // namespace refbooks
