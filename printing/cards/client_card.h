#pragma once
// The client card: the rows of one client's posted cash operations, waybills presented for
// payment and critical-operation log records up to the end date, with the opening and closing
// balance of the period and the rows of each kind tab with their turnover.

#include "core/data/records/cash_operations.h"
#include "core/data/records/critical_operations.h"
#include "core/data/records/waybill_headers.h"
#include "core/params/payment_types.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace printing::cards {

// The kind tabs, in their order on the window.
enum class CardKind { All = 1, Receipts, Sales, CashOut, CashIn, Fiction, Critical };

struct ClientCardRow {
    rt::Long date = 0;
    std::string action;  // up to 200 characters
    rt::Decimal total;
    // the source of the row: exactly one is not 0
    rt::Long idKasIn = 0;   // cash received from the client
    rt::Long idKasOut = 0;  // cash paid to the client
    rt::Long idFrom = 0;    // waybill sent by the client
    rt::Long idTo = 0;      // waybill sent to the client
    rt::Long idOop = 0;     // critical operation
    rt::Long idFic = 0;     // fictitious operation
    CardKind kind() const;
};

struct ClientCardParams {
    rt::Long client = 0;
    rt::Long startDate = 0;
    rt::Long endDate = 0;
    rt::Long mask = 255;  // payment types, one bit per type
};

// The selection texts of the printed card, by kind ("Все операции", "Поступления", ...).
std::string_view kindText(CardKind kind);

class ClientCard {
public:
    explicit ClientCard(ClientCardParams p, std::vector<core::PaymentType> types = {})
        : params_(p), types_(std::move(types)) {}

    const ClientCardParams& params() const { return params_; }

    // One record of each file; the rows it gives, if any, are added (nothing for the others).
    void addCash(const core::CashOperation& k);
    void addWaybill(const core::WaybillHeader& h);
    void addLog(const core::CriticalOperation& o);

    // Sorts the rows by date, sums the closing balance and moves the rows before the start
    // date into the opening balance. False when a balance does not fit its 13-digit field.
    bool finish();

    const std::vector<ClientCardRow>& rows() const { return rows_; }  // of the period
    const rt::Decimal& opening() const { return opening_; }
    const rt::Decimal& closing() const { return closing_; }

private:
    std::string payTypeText(rt::Long id) const;

    ClientCardParams params_;
    std::vector<core::PaymentType> types_;  // the first eight: the mask's types
    std::vector<ClientCardRow> rows_;
    rt::Decimal opening_, closing_;
};

// The rows a kind tab shows, in order.
std::vector<ClientCardRow> rowsOfKind(const std::vector<ClientCardRow>& rows, CardKind kind);

// The sum of the amounts; false when it does not fit a 13-digit field with 2 decimals.
bool sumOfRows(const std::vector<ClientCardRow>& rows, rt::Decimal& sum);

}  // namespace printing::cards
