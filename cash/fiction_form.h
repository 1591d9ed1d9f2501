#pragma once
// Make:Fiction, "Фиктивная операция": an amount moved between two payment types of one
// client's counters (engine/fiction.h) and logged in OOP. RequestCode 1 makes a new one,
// starting with the client in the ACLI buffer; any other request shows the operation in the
// OOP buffer (with its client in CLI) read-only: both lists and "Выполнить" disabled, the
// lists standing on the types whose counters the log record names, the amount from its debit
// element. "Дебет" chooses the type whose second counter grows, "Кредит" the one whose first
// counter grows. ResponseCode is 2 in every case: a calling list simply refreshes.

#include "core/framework/procedure.h"
#include "core/params/payment_types.h"
#include "platform/numeric/decimal.h"

#include <string>
#include <vector>

namespace cash {

class FictionForm : public core::Procedure {
public:
    static constexpr int kClient = 2, kPick = 3, kDebit = 5, kCredit = 7, kAmount = 9, kRun = 10, kCancel = 11;

    FictionForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void onOpened() override;

    void pickClient();
    void carryOut();
    void showLogged();
    int row(int list) const;

    std::vector<core::PaymentType> types_;
    std::string debitText_, creditText_;
    rt::Decimal amount_{0};
};

}  // namespace cash
