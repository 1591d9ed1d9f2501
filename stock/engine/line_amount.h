#pragma once
// The amounts of waybill lines and the settlement counters of a client, shared by every
// posting.
//
// A line's amount is quantity × price to two decimals, half away from zero; the header's
// totals take it and the move acceptance takes it off HN:Current, so all round alike.
//
// Counters of CLI:Current, CLI:Мах and CLI:Stop_OP: [1]/[2] debit/credit of all
// settlements, [3]/[4] the turnovers, [n]/[n+1] the pair of the payment type (n = STP:No).
// A limit counts only when its ban flag is 1.

#include "core/data/records/clients.h"
#include "core/names/warehouses.h"
#include "platform/numeric/decimal.h"

namespace stock {

inline rt::Decimal lineAmount(const rt::Decimal& quantity, const rt::Decimal& price) {
    return (quantity * price).rounded(2);
}

// A warehouse of the firm (1..8): the index of a per-warehouse stock element.
inline bool isWarehouse(long n) { return n >= 1 && n <= core::WarehouseCount; }

// The element of the per-warehouse arrays that holds all warehouses.
inline constexpr std::size_t kAllWarehouses = core::AllWarehouses;

// Netting of a counter pair: the smaller is taken off the larger and becomes 0.
void net(core::Client& c, int first);

// A valid payment-type pair index: n and n+1 within the 20 counters.
bool validPair(long n);

// Counter n raised by the amount.
void raise(core::Client& c, int n, const rt::Decimal& by);

// Counter n above its limit, with the ban flag set.
bool over(const core::Client& c, int n);

}  // namespace stock
