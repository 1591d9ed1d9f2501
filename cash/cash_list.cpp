/*
 * Runs the cash operations list: browsing comes from the base class, while the buttons and popup
 * added here lead to posting, printing and rebuilding the totals. Posting and printing work on the
 * KAS buffer, so both reread the highlighted row, when there is one, before handing over.
 */
#include "cash/cash_list.h"

#include "cash/cash_document_print.h"
#include "cash/cash_posting_window.h"
#include "cash/engine/cash_totals.h"
#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/posting_message.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

namespace cash {

using namespace rt::literals;
using core::KAS;
namespace Request = core::Request;

CashList::CashList() : CashBookList(core::Proc::Browse_Kas, {&core::STP}) {}

void CashList::layout(rt::Window& w) {
    layoutBook(w, "Кассовые операции"_cp);
    button(kRebuild, "Пересчитать итоги"_cp, [this] { RecalculateCashTotals(); });
    buttons(kSelect, {"&Выбрать"_cp, "&Добавить"_cp, "&Изменить"_cp, "&Удалить"_cp});
    closeButton(kClose, "Закрыть"_cp);
    helpButton(kHelp, "Справка"_cp);
    button(kPost, "Провести"_cp, [this] { post(); });
    w.setIcon(kPost, "Wizok.ico");
    button(kPrint, {}, [this] { print(); });
    w.setIcon(kPrint, "Print.ico");
}

void CashList::setup() {
    CashBookList::setup();
    if (!selectMode()) {
        window().setHidden(kSelect, true);
        window().setEnabled(kSelect, false);
    }
}

// A new operation starts from the party of the tab it is made on.
void CashList::primeInsert() {
    // Orders 3 and 4 are the receiver and payer tabs, so the client goes to the matching side of
    // the operation; other orders preset neither.
    if (currentOrder() == 3) KAS->ID_IN = receiver_;
    if (currentOrder() == 4) KAS->ID_OUT = Current_Cli;
}

void CashList::post() {
    if (rowCount() == 0) return;
    // The reread brings the stored Prov, so an operation posted since the list was filled is
    // skipped. Prov 2 still passes the test below.
    rereadHighlighted();
    if (KAS->Prov != 1) {
        core::callProcedure<CashPostingWindow>(Request::None);
        rebuild();
    }
    rereadHighlighted();
}

void CashList::print() {
    if (rowCount() > 0) rereadHighlighted();
    PrintCashDocument();
    window().display();
}

void CashList::RecalculateCashTotals() {
    if (rowCount() > 0) rereadHighlighted();
    const Result o = rebuildCashTotals();
    // A refusal leaves the displayed totals as they were.
    if (!o.done()) {
        core::posting::tell(o);
        return;
    }
    ShowCashTotals();
    rt::message("Итоговые суммы пересчитаны."_cp, "Успешно."_cp, rt::Icon::Information);
}

std::string CashList::popupText(bool anyRows) const {
    std::string text = anyRows ? std::string("&Добавить|&Изменить|&Удалить|-|"_cp)
                               : std::string("&Добавить|~&Изменить|~&Удалить|-|"_cp);
    // An unusable item is greyed by the tilde, not dropped, so the items after it keep their
    // numbers.
    text += selectMode() && anyRows ? std::string("&Выбрать"_cp) : std::string("~&Выбрать"_cp);
    return text + std::string("|Печать|-|Пересчитать итоговые суммы"_cp);
}

int CashList::popupButton(int item) const {
    // Separators take no number: 1 to 4 are the items up to "Выбрать", 5 is "Печать" and 6 the
    // rebuild.
    switch (item) {
    case 5: return kPrint;
    case 6: return kRebuild;
    default: return CashBookList::popupButton(item);
    }
}

}  // namespace cash
