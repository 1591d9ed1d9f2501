#pragma once
// What the receipt and sale headers share beyond every waybill header: the payment tab
// ("Оплаты"), the manager who allowed the waybill, the sales-tax choice, the bottom row with
// "В кассу" and "Помощь", and a form that wrote the waybill itself ending as completed.

#include "core/data/records.h"
#include "platform/numeric/types.h"
#include "platform/window/events.h"
#include "stock/header_choices.h"
#include "stock/header_payment.h"
#include "stock/waybill_header_form.h"

#include <string>
#include <vector>
#include <string_view>

namespace stock {

class PartyHeaderForm : public WaybillHeaderForm {
protected:
    PartyHeaderForm(std::string name, std::string_view payTypeKey, std::string lineForm,
                    std::function<void(const core::WaybillHeader& stored)> takeStored);

    void onReturn() override;
    // The tax check follows a stored choice it has not been moved from; a header presented
    // meanwhile disables `posting` (OK, the party, presenting, the tax check).
    void tookStored(const core::WaybillHeader& before) override;
    virtual std::vector<int> postingControls() const = 0;

    // The payment controls, the bill's number and date and the tax choice, numbered
    // first .. first + 11 (the payment's seven first).
    void layoutPayment(rt::Window& w, int first);
    // OK, "Выход", "В кассу" (toCashDesk) and "Помощь", numbered first .. first + 3.
    void layoutButtons(rt::Window& w, int first);
    virtual void toCashDesk() = 0;
    // On insert Alt+1 .. Alt+8 choose the waybill's warehouse: alerted in setup, and true for
    // such a key (chooseWarehouse called with its number) in onEvent.
    void alertWarehouseKeys();
    bool warehouseKey(const rt::WindowEvent& ev);
    virtual void chooseWarehouse(rt::Long n) = 0;
    // The look-up button: a client chosen in Browse:CLI becomes the party (text and id) and
    // the list is filled again; a failed read ends the form.
    template <class T>
    void lookUpParty(PartyChoice& list, T& text, rt::Long& id) {
        if (!chooseClient(id)) return;
        text = core::CLI->Name.view();
        refillParty(list.fill(text, id));
    }

    // Keeps the tax choice in the user's settings under taxKey. On insert it becomes the
    // waybill's; a stored waybill whose choice changed has its lines repriced. True when HN's
    // totals changed; a refused repricing has been shown.
    bool takeTaxChoice(std::string_view taxKey);

    rt::Byte tax_ = 1;      // "5% налог"
    bool written_ = false;  // written by the form itself (presented, marked paid): the list rereads
    HeaderPayment payment_;
    ManagerChoice managers_;

private:
    // Browse:CLI for a selection; true (id := the client's) when one was chosen.
    bool chooseClient(rt::Long& id);
    void refillParty(bool filled);
};

// The whole number at the start of a text (0 when none), for the default party's identifier.
rt::Long leadingNumber(std::string_view text);
// The name of warehouse n, empty for one that is none.
std::string warehouseName(rt::Long n);

}  // namespace stock
