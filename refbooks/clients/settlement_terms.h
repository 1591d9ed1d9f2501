#pragma once
// Update:Cli:Dop:Many, the settlement terms of the client in the CLI buffer ("Порядок
// расчетов"): the overall debit and credit, the turnovers and, per payment type, the current
// pair, its limits and stop flags. It edits the buffer only and writes nothing: the client
// form saves the record. "Ок" nets the pairs (netSettlements) and closes; any other way out
// keeps what was typed. ResponseCode is always 2.
//
// Counters (CLI:Current, CLI:Мах, CLI:Stop_OP): [1]/[2] overall debit/credit, [3]/[4]
// turnover debit/credit, [2k+3]/[2k+4] payment type k = 1..8, whose STP:ID is 2^(k-1).

#include "core/data/records/clients.h"
#include "core/framework/procedure.h"
#include "platform/numeric/types.h"

namespace refbooks {

// Each payment pair netted to one side, the overall pair made their sum and netted too;
// the turnovers, limits and stop flags are left.
void netSettlements(core::Client& client);

class SettlementTerms : public core::Procedure {
public:
    // Controls, for tests. A payment type's group (k = 1..8) is typeGroup(k); inside it the
    // debit row holds typeGroup(k) + kCurrentDebit, + kTypeMaxDebit, + kTypeStopDebit, the
    // credit row the same for credit.
    static constexpr int kGroup = 1, kDebit = 6, kMaxDebit = 7, kStopDebit = 8, kCredit = 10, kMaxCredit = 11,
                         kStopCredit = 12, kTurnDebit = 14, kTurnCredit = 16, kReset = 17, kSheet = 18, kTab1 = 19,
                         kTab2 = 20, kEdit = 120, kOk = 121;
    static constexpr int kCurrentDebit = 2, kTypeMaxDebit = 3, kTypeStopDebit = 4, kCurrentCredit = 6,
                         kTypeMaxCredit = 7, kTypeStopCredit = 8;
    static constexpr int typeGroup(int k) { return 30 + (k - 1) * 10; }

    SettlementTerms();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onEvent(const rt::WindowEvent& ev) override;

    void counterRow(int first, std::string_view label, std::size_t element);
    void typeGroup(rt::Window& w, int k, std::string_view caption);
    void readTypeNames();
    void setEditable(bool on);
    void resetTurnovers();
    void ok();

    rt::Byte edit_ = 0;
};

}  // namespace refbooks
