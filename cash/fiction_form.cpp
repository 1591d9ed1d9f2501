/*
 * Lets the user move an amount between two payment types of one client, or shows such an operation
 * from the log. The request decides which: an insert takes its client from ACLI and ends in
 * carryOut(), which hands the choices to makeFiction(), while any other request has showLogged()
 * set the controls from the OOP buffer. Both lists show types_, read once the window is open, and
 * a list row n stands for types_[n - 1].
 */
#include "cash/fiction_form.h"

#include "cash/engine/fiction.h"
#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/posting_message.h"
#include "core/start_settings.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

namespace cash {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::OOP;
using core::STP;
namespace Request = core::Request;

namespace {
// The list rows and the texts bound to the lists are cut to the same width, so a shown type reads
// the same in both.
constexpr std::size_t kNameWidth = 40;
}  // namespace

FictionForm::FictionForm() : Procedure(core::Proc::Make_Fiction, {&CLI, &OOP, &STP}) {}

void FictionForm::layout(rt::Window& w) {
    w.setCaption("Фиктивная операция"_cp);
    w.setSize(240, 150);
    // Each prompt takes the number just below its entry, so those numbers must stay free among the
    // control constants.
    w.prompt(kClient - 1, "Клиент:"_cp);
    w.readOnlyEntry(kClient, rt::bind(CLI->Name), "@s40");
    w.sameRow();
    button(kPick, "...", [this] { pickClient(); });
    w.prompt(kDebit - 1, "Дебет"_cp);
    // types_ is still empty at this point; onOpened() reads the types and sets the rows of both
    // lists.
    w.dropList(kDebit, rt::bind(debitText_), core::paymentTypeRows(types_, kNameWidth), "160L(2)@s40@");
    w.prompt(kCredit - 1, "Кредит"_cp);
    w.dropList(kCredit, rt::bind(creditText_), core::paymentTypeRows(types_, kNameWidth), "160L(2)@s40@");
    w.prompt(kAmount - 1, "Сумма"_cp);
    w.entry(kAmount, rt::bind(amount_), "@n-13.2");
    button(kRun, "Выполнить"_cp, [this] { carryOut(); });
    w.sameRow();
    button(kCancel, "Отменить"_cp, [this] { window().close(); });
}

bool FictionForm::beforeOpen() {
    // The window shows and posts the client in CLI, while the calling list prepares its choice in
    // ACLI. An empty ACLI leaves the client to be picked.
    if (ProcRequest == Request::Insert) *CLI = *ACLI;
    return true;
}

void FictionForm::onOpened() {
    if (!core::readPaymentTypes(types_, true)) leave();
    rt::Window& w = window();
    w.setRows(kDebit, core::paymentTypeRows(types_, kNameWidth));
    w.setRows(kCredit, core::paymentTypeRows(types_, kNameWidth));
    if (ProcRequest != Request::Insert) showLogged();
    w.display();
}

// The lists stand on the types of the logged counters; the amount is the debit element's.
void FictionForm::showLogged() {
    rt::Window& w = window();
    // Without this button a logged operation cannot be carried out a second time.
    w.setEnabled(kRun, false);
    w.setEnabled(kDebit, false);
    w.setEnabled(kCredit, false);
    // Elements are numbered from 1 like the counters. A type owns counters no and no + 1: an odd
    // element is the first of a pair and gives the credit type, an even one the second and gives
    // the debit type. With 20 in elements 8 and 9, the debit is the type with no 7, the credit the
    // one with no 9, and the amount 20.
    for (std::size_t p = 1; p <= 20; ++p) {
        const rt::Decimal v = OOP->ChangeM[p];
        if (v == rt::Decimal(0)) continue;
        const long index = static_cast<long>(p);
        for (std::size_t i = 0; i < types_.size(); ++i) {
            const bool odd = index % 2 == 1;
            if (odd && types_[i].no == index) {
                w.setSelected(kCredit, static_cast<int>(i) + 1);
                creditText_ = types_[i].name.substr(0, kNameWidth);
            } else if (!odd && types_[i].no + 1 == index) {
                w.setSelected(kDebit, static_cast<int>(i) + 1);
                debitText_ = types_[i].name.substr(0, kNameWidth);
                amount_ = v;
            }
        }
    }
}

void FictionForm::pickClient() {
    // The request is set before the call so that the client list opens for choosing; the name
    // entry is bound to CLI, hence the redraw afterwards.
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Browse_CLI);
    window().display();
}

// The selected row counted from 1, or 0 when nothing valid is selected, so callers must subtract 1
// to index types_.
int FictionForm::row(int list) const {
    const int r = window().selected(list);
    return r >= 1 && r <= static_cast<int>(types_.size()) ? r : 0;
}

void FictionForm::carryOut() {
    rt::Window& w = window();
    const int debit = row(kDebit), credit = row(kCredit);
    // The first thing missing gets the focus and nothing is posted; the order follows the window
    // from top to bottom.
    if (CLI->ID == 0) return w.select(kPick);
    if (!debit) return w.select(kDebit);
    if (!credit) return w.select(kCredit);
    if (amount_ == rt::Decimal(0)) return w.select(kAmount);
    const Fiction f{.client = CLI->ID,
                    .debitNo = types_[static_cast<std::size_t>(debit - 1)].no,
                    .creditNo = types_[static_cast<std::size_t>(credit - 1)].no,
                    .amount = amount_,
                    .place = core::ConsoleNo,
                    .man = std::string(core::Usr.view())};
    const Result o = makeFiction(f);
    // These two leave the window open with its entries, so the user can try again or correct them.
    // Any other refusal is told and closes the window, as a success does.
    if (o.why == Refusal::Busy || o.why == Refusal::Invalid) {
        core::posting::tell(o);
        return;
    }
    if (!o.done()) core::posting::tell(o);
    w.close();
}

}  // namespace cash
