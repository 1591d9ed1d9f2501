/*
 * Feeds a price list with the goods in identifier order, each joined to its type. Before an
 * ordinary run, prepare asks for the choices and stores those that the report shows; then onRecord
 * works out the values of each record from them. The report reads the values through addresses
 * bound in bindNames, so they must be updated in place. Records are not dropped here: the bound
 * Filter lets a report decide which lines to print.
 */
#include "reportsources/sources/goods_book_source.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "core/login/login_state.h"
#include "platform/text/cp1251.h"
#include "reportsources/sources/price_list_window.h"

namespace reportsources {

using namespace rt::literals;

GoodsBookSource::GoodsBookSource(SourceFace face) : SourceFrame(core::Proc::TVK_PriceList, std::move(face)) {
    // The array is counted from 1, so warehouse n has its name at index n.
    for (std::size_t n = 1; n <= 9; ++n) vars_.Qlt_Name[n] = core::Qlt_Name[n].view();
}

std::vector<core::RecordFile> GoodsBookSource::files() { return {core::STV, core::SEL, core::TTV}; }

std::vector<core::RecordFile> GoodsBookSource::fedFiles() { return {core::SEL, core::STV, core::TTV}; }

rt::FileBase& GoodsBookSource::countedFile() { return core::STV; }

DictionaryShape GoodsBookSource::dictionaryShape() {
    return {.kind = core::Proc::TVK_PriceList,
            .processed = {{&goodsTable(), kIconFile, {{&goodsTypeTable(), kIconManyToOne, {}}}}},
            .others = {},
            .data = {{"Сквозная нумерация строк товара"_cp, "No", "@n7"},
                     {"Фильтр печати секции товаров"_cp, "Filter", "@n7"},
                     {"Цена товара, выбранная в диалоге печати прайс-листа"_cp, "Price", "@n10.2"},
                     {"Выбранный в диалоге тип прайс-листа (1 - розничный, 2 - оптовый)"_cp, "Price_Name", "@n1"},
                     {"Номер склада"_cp, "NoQLT", "@N1"},
                     {"Наименование склада (МАССИВ!!!)"_cp, "Qlt_Name", "@s20"}},
            .functions = {{"Перевод числового значения в строковое"_cp, "Сумма_строкой(значение)"_cp, "@s255"}}};
}

void GoodsBookSource::bindNames(NameBinder& b) {
    b.bindFile(goodsTable());
    b.bindFile(goodsTypeTable());
    b.bindVariable("No", &vars_.values.No);
    b.bindVariable("Filter", &vars_.values.Filter);
    b.bindVariable("Price", &vars_.values.Price);
    b.bindVariable("Price_Name", &vars_.Price_Name);
    b.bindVariable("NoQLT", &vars_.NoQLT);
    b.bindVariable("Qlt_Name", &vars_.Qlt_Name);
    b.bindAmountInWords();
}

void GoodsBookSource::buildWalk(std::unique_ptr<RecordWalk>& walk) {
    goods_ = std::make_unique<rt::View>(core::STV);
    goods_->setOrder("BY_ID");
    // The type is looked up through the goods record's ID_TTV, and the walk still follows the
    // goods.
    goods_->join(core::TTV, "BY_ID", {"ID_TTV"});
    walk = std::make_unique<RecordWalk>(*goods_);
}

bool GoodsBookSource::askChoices() { return PriceListWindow::ask(choices); }

bool GoodsBookSource::prepare(bool design) {
    // The designer needs just the names and not their values, so no dialog is shown and the
    // choices stay as they were.
    if (design) return true;
    if (!askChoices()) return false;
    // A warehouse of 0 is turned into 9 before it is copied, so NoQLT and the step for each record
    // work with the same number.
    if (choices.warehouse == 0) choices.warehouse = 9;
    vars_.Price_Name = choices.listType;
    vars_.NoQLT = choices.warehouse;
    return true;
}

void GoodsBookSource::onRecord() {
    bool inSelection = false;
    // The selection file is read just when the choices ask for it; otherwise inSelection stays
    // false.
    if (choices.selection == 1) {
        // Both key fields are set before the look-up: goods found under another selection do not
        // count, and a failed read means not selected.
        core::SEL->ID = core::STV->ID;
        core::SEL->ID_HS = core::CurrentSel;
        inSelection = core::SEL.get("BY_ID") == 0;
    }
    // The same values object is passed for each record, which lets the line number carry on from
    // one to the next.
    priceListStep(choices, *core::STV, inSelection, vars_.values);
}

void TVK_PriceList() { GoodsBookSource(boxedFace()).start(); }

}  // namespace reportsources
