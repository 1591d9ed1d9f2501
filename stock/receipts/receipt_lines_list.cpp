/*
 * Routes a waybill either to the move header or to a list of its lines, and fills that list. The
 * HN buffer set by the caller decides the route, selects the lines and feeds the header fields.
 * Goods come through a join on the line's ID_Tov, while the goods type is looked up row by row.
 */
#include "stock/receipts/receipt_lines_list.h"

#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "stock/kept_counter.h"
#include "stock/receipts/receipt_line_form.h"
#include "stock/waybill_lines.h"

#include <charconv>

namespace stock {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::NData;
using core::STV;
using core::TTV;

namespace {

// The goods type of the row's goods (STV:ID_TTV holds its id as digits).
std::string goodsTypeName() {
    const std::string_view digits = rt::clip(STV->ID_TTV.view());
    rt::Long id = 0;
    // Blank or non-numeric text leaves id at 0, which gives an empty name; "7" gives 7.
    std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (id == 0) return {};
    // The TTV buffer serves as a cache of one record: neighbouring rows of the same type cost no
    // second read.
    if (TTV->ID != id) {
        TTV->ID = id;
        if (TTV.get("BY_ID") != 0) {
            // The ID was set before the failed read; left there, the next row of this type would
            // take the buffer for a loaded record.
            TTV.clear();
            return {};
        }
    }
    return std::string(TTV->Name.view());
}

}  // namespace

void Browse_InData() {
    // Saved first, because the move branch overwrites the shared request code.
    const rt::Long request = core::RequestCode();
    if (HN->From < 100 && HN->To_ < 100) {
        // A move is opened for change whatever the caller requested.
        core::RequestCode() = core::Request::Change;
        core::callNamed(core::Proc::Update_Move_STV);
        return;
    }
    core::callProcedure<ReceiptLinesList>(request);
}

ReceiptLinesList::ReceiptLinesList() : ListTemplate(core::Proc::Browse_InData, NData, {&CLI, &HN, &NData, &STV, &TTV}) {
    view().join(STV, "BY_ID", {"ID_Tov"});
    useForm<CounterKept<ReceiptLineForm>>(&counters_);
}

// The supplier of the receipt. A receipt without one is a damaged database: told, and the
// list does not open (the rest of the program goes on).
bool ReceiptLinesList::beforeOpen() {
    CLI->ID = HN->From;
    if (CLI.get("BY_ID") == 0) return true;
    CLI.clear();
    rt::message("Ошибка в базе данных. Обратитесь к разработчику."_cp, "Halt", rt::Icon::Stop);
    return false;
}

void ReceiptLinesList::layout(rt::Window& w) {
    w.setCaption("Данные накладной"_cp);
    w.setSize(420, 240);
    w.prompt(kNoPrompt, "Накладная №"_cp);
    w.sameRow();
    w.readOnlyEntry(kNo, rt::bind(HN->No), "@n6");
    w.sameRow();
    w.prompt(kDatePrompt, "от "_cp);
    w.sameRow();
    w.readOnlyEntry(kDate, rt::bind(HN->Date_N), "@d6");
    w.prompt(kSupplierPrompt, "Поставщик"_cp);
    w.readOnlyEntry(kSupplier, rt::bind(CLI->Name), "@s40");
    w.prompt(kTotalPrompt, "Сумма накладной"_cp);
    w.readOnlyEntry(kTotal, rt::bind(HN->Total), "@n-13.2");
    // The format's columns and the column() calls below must keep the same order: name, quantity,
    // price, type.
    listBox(kList,
            "160L(2)|M~Наименование товара~@s40@52R(2)|M~Количество~@n-11.3@56R(2)|M~Цена~@n-14.2@"
            "160L(2)|M~Тип товара~@s40@"_cp,
            10);
    column(STV->Name);
    column(NData->Kol);
    column(NData->Price);
    column([] { return goodsTypeName(); });
    extra(*STV);
    buttons(kSelect, {"&Выбрать"_cp, "Добавить"_cp, "Изменить"_cp, "Удалить"_cp});
    closeButton(kClose, "Закрыть"_cp);
    sortOrder(waybillLines(resetId_));
}

void ReceiptLinesList::setup() { bindLocal("BRW1::Sort1:Reset:HN:ID", resetId_); }

// The line form changes HN:Total in the buffer, so the field bound to it is redrawn after list
// events.
void ReceiptLinesList::onListEvent() { window().display(kTotal); }

void ReceiptLinesList::primeInsert() {
    // Clearing first keeps values of the previously selected line out of the new one.
    NData.clear();
    NData->ID_HN = HN->ID;
}

}  // namespace stock
