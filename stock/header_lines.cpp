/*
 * Wires a list of goods lines to a line form and keeps the enclosing header form intact around
 * each call. The constructor sets the join, the priming of new lines and the popup menu; layout
 * adds the columns, the filtered order and the buttons. Adding or changing a line runs
 * callLineForm, which shares the HN buffer and the global response with the called form and so
 * saves and restores both.
 */
#include "stock/header_lines.h"

#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/thread_choices.h"
#include "platform/text/cp1251.h"
#include "stock/engine/line_amount.h"
#include "stock/kept_counter.h"
#include "stock/waybill_lines.h"

namespace stock {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;

HeaderLines::HeaderLines(std::string lineForm, bool netPriceColumn, std::function<void()> afterLineForm)
    : list_(NData), lineForm_(std::move(lineForm)), net_(netPriceColumn), after_(std::move(afterLineForm)) {
    list_.view().join(STV, "BY_ID", {"ID_Tov"});
    list_.useForm([this] { callLineForm(); });
    // Without the header's ID a new line would not pass the list's own filter on ID_HN.
    list_.onPrimeInsert([] { NData->ID_HN = HN->ID; });
    // With no rows the "~" disables changing and deleting, which leaves adding.
    list_.popupText([](bool any) {
        return std::string(any ? "&Добавить|&Изменить|&Удалить"_cp : "&Добавить|~&Изменить|~&Удалить"_cp);
    });
}

void HeaderLines::layout(rt::Window& w, int listControl, int visibleRows) {
    (void)w;
    // The format must describe as many columns as are added below: four with net_, otherwise
    // three.
    const std::string format(net_ ? "160L(2)|M~Наименование товара~@s40@52R(2)|M~Количество~@n-11.3@"
                                      "56R(2)|M~Цена~@n-14.2@56R(2)|M~Без налога~@n-14.2@"_cp
                                    : "160L(2)|M~Наименование товара~@s40@52R(2)|M~Количество~@n-11.3@"
                                      "56R(2)|M~Цена~@n-14.2@"_cp);
    list_.listBox(listControl, format, visibleRows);
    list_.column(STV->Name);
    list_.column(NData->Kol);
    list_.column(NData->Price);
    if (net_) list_.column(NData->Price_);
    list_.extra(*STV);
    list_.sortOrder(waybillLines(resetId, "BRW6::Sort1:Reset:HN:ID"));
    list_.insertButton(listControl + 1, "&Добавить"_cp);
    list_.changeButton(listControl + 2, "&Изменить"_cp);
    list_.deleteButton(listControl + 3, "&Удалить"_cp);
}

// The line form on the waybill's sending warehouse (a receipt's sender is a client: the
// thread's warehouse stays); then the form's unsaved edits back in the buffer.
void HeaderLines::callLineForm() {
    keepCounterForNewLine(counters_);
    // A full copy, because the line form works on the header through this same buffer.
    const core::WaybillHeader edited = *HN;
    if (isWarehouse(edited.From)) core::No_Quelt() = static_cast<rt::Byte>(edited.From);
    core::callNamed(lineForm_);
    // Read before after_ runs, since the callback may call procedures that set the global
    // response; the list must see the line form's own answer.
    const rt::Long response = core::ResponseCode();
    *HN = edited;
    if (after_) after_();
    core::ResponseCode() = response;
}

}  // namespace stock
