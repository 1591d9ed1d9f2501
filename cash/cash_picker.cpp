/*
 * Lets the user pick one cash operation and returns its identifier through the shared KAS buffer.
 * Select_Kas gives an identifier after a cancel too, so callers must look at the response code to
 * tell a choice from a close.
 */
#include "cash/cash_picker.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"

namespace cash {

using namespace rt::literals;
using core::KAS;

CashPicker::CashPicker() : CashBookList(core::Proc::Select_Kas) {}

void CashPicker::layout(rt::Window& w) {
    layoutBook(w, "Кассовые операции"_cp);
    selectButton(kSelect, "&Выбрать"_cp);
    changeButton(kChange, "&Изменить"_cp);
    button(kClose, "Закрыть"_cp, [this] { closeHighlighted(); });
    helpButton(kHelp, "Справка"_cp);
}

void CashPicker::closeHighlighted() {
    // An empty list has no row to reread; clearing makes the returned identifier 0 instead of the
    // one the caller started from.
    if (rowCount() > 0) rereadHighlighted();
    else KAS.clear();
    ProcResponse = core::Response::Cancelled;
    window().close();
}

std::string CashPicker::popupText(bool anyRows) const {
    return std::string(anyRows ? "&Изменить|-|&Выбрать"_cp : "~&Изменить|-|~&Выбрать"_cp);
}

int CashPicker::popupButton(int item) const {
    switch (item) {
    case 1: return kChange;
    case 2: return kSelect;
    default: return 0;
    }
}

rt::Long Select_Kas() {
    core::callProcedure<CashPicker>(core::Request::Select);
    return KAS->ID;
}

}  // namespace cash
