/*
 * Gives the receipt and sale headers their payment tab, bottom buttons, tax choice and warehouse
 * keys. The tax check edits tax_, not HN, and takeTaxChoice carries it over: straight into a new
 * waybill, or by repricing the lines of a stored one. When the stored header is read again,
 * tookStored settles which tax choice wins.
 */
#include "stock/party_header_form.h"

#include "core/data/records.h"
#include "core/login/login_state.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "stock/engine/line_amount.h"
#include "stock/engine/waybill_repricing.h"
#include "stock/posting_outcome.h"

#include <charconv>

namespace stock {

using namespace rt::literals;
using core::HN;
namespace Request = core::Request;
namespace Response = core::Response;

PartyHeaderForm::PartyHeaderForm(std::string name, std::string_view payTypeKey, std::string lineForm,
                                 std::function<void(const core::WaybillHeader& stored)> takeStored)
    : WaybillHeaderForm(std::move(name), {&core::ACLI, &core::CLI, &HN, &core::KAS, &core::MN, &core::NData, &core::STP, &core::STV}, std::move(lineForm), true,
                        std::move(takeStored)),
      payment_(payTypeKey) {}

void PartyHeaderForm::onReturn() {
    // Even a form left by its exit button ends as completed once it has written the waybill, so
    // that the calling list rereads.
    if (written_ && ProcResponse != Response::Completed) ProcResponse = Response::Completed;
}

void PartyHeaderForm::tookStored(const core::WaybillHeader& before) {
    // If the stored choice went from 1 to 0 while tax_ was still 1, tax_ follows to 0; a tax_
    // already moved to 0 by the user is kept.
    if (tax_ == before.UseNal) tax_ = HN->UseNal;
    if (HN->Is_Pay != 1) return;
    // With Is_Pay 1 the stored choice wins even over one the user has moved.
    tax_ = HN->UseNal;
    for (int n : postingControls()) window().setEnabled(n, false);
}

bool PartyHeaderForm::takeTaxChoice(std::string_view taxKey) {
    // Saved before any repricing, so the user's setting keeps the new choice even when the
    // repricing is refused.
    rt::putProfileInt(core::kIniFile, core::Usr.clip(), taxKey, tax_);
    if (ProcRequest == Request::Insert) {
        HN->UseNal = tax_;
        return false;
    }
    if (tax_ == HN->UseNal) return false;
    engine::RepricedTotals totals;
    const engine::Result out = engine::repriceWaybill(HN->ID, tax_ != 0, totals);
    // The repricing read the stored header (and wrote it when done): the form takes its state.
    if (!out.done()) conclude(out);
    // Taking the stored state can change tax_ through tookStored, so the choice is held aside and
    // put back only after a finished repricing.
    const rt::Byte chosen = tax_;
    takeStoredState();
    if (out.done()) tax_ = chosen;
    return out.done();
}

void PartyHeaderForm::layoutPayment(rt::Window& w, int first) {
    payment_.layout(w, first);
    // The payment's own controls take first .. first + 6, so its last one gets the ditto here.
    // With first = 20 they are 20 to 26, the bill number entry is 28 and the tax check 31.
    dittoField(first + 6, HN->Date_Pay);
    w.prompt(first + 7, "Номер счета:"_cp);
    w.entry(first + 8, rt::bind(HN->N_Ch), "@n6");
    dittoField(first + 8, HN->N_Ch);
    w.prompt(first + 9, "Дата выписки счета:"_cp);
    w.entry(first + 10, rt::bind(HN->D_Ch), "@d6");
    dittoField(first + 10, HN->D_Ch);
    w.check(first + 11, "5% налог"_cp, rt::bind(tax_));
}

void PartyHeaderForm::layoutButtons(rt::Window& w, int first) {
    layoutOkExit(w, first, first + 1);
    w.sameRow();
    button(first + 2, "В кассу"_cp, [this] { toCashDesk(); });
    w.sameRow();
    w.button(first + 3, "Помощь"_cp);
}

void PartyHeaderForm::alertWarehouseKeys() {
    for (char c = '1'; c <= '8'; ++c) window().alert(0, rt::Key::alt(c));
}

bool PartyHeaderForm::warehouseKey(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::AlertKey || ev.control != 0 || ProcRequest != Request::Insert) return false;
    // The modifiers must be exactly Alt. Alt+3 has '3' in its low byte, giving warehouse 3;
    // another alerted window key chooses nothing but still counts as handled on insert.
    if ((ev.key & rt::Key::Modifiers) == rt::Key::Alt) {
        const int c = ev.key & 0xFF;
        if (c >= '1' && c <= '8') chooseWarehouse(c - '0');
    }
    return true;
}

bool PartyHeaderForm::chooseClient(rt::Long& id) {
    core::RequestCode() = Request::Select;
    core::callNamed(core::Proc::Browse_CLI);
    // Without a completed selection id keeps its value, and lookUpParty then leaves the text and
    // list alone too.
    if (core::ResponseCode() != Response::Completed) return false;
    id = core::CLI->ID;
    return true;
}

void PartyHeaderForm::refillParty(bool filled) {
    if (!filled) {
        ProcResponse = Response::Cancelled;
        leave();
    }
    window().display();
}

// "12 abc" gives 12. Text that starts with no digit, or a number too large for Long, leaves v at
// 0.
rt::Long leadingNumber(std::string_view text) {
    const std::string_view t = rt::clip(text);
    rt::Long v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

std::string warehouseName(rt::Long n) {
    // The check comes first because n is used as an index into Qlt_Name.
    return isWarehouse(n) ? std::string(core::Qlt_Name[static_cast<std::size_t>(n)].view()) : std::string();
}

}  // namespace stock
