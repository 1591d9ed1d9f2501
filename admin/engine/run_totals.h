#pragma once
// What an archive or restore run gathers in memory: the net quantities per goods item and
// warehouse, and the settlement counters per client, of the waybills it moves.

#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

#include <array>
#include <map>
#include <optional>

namespace admin::engine {

enum class Direction { Sale, Receipt };

struct Parties {
    Direction direction;
    int warehouse;     // 1 to 8
    rt::Long client;   // above 100
};

// A sale leaves warehouse From (1 to 8) for the client To_, a receipt arrives at warehouse
// To_ from the client From; nullopt for any other pair of parties (a move between
// warehouses, a client of exactly 100, a party outside the warehouses).
std::optional<Parties> partiesOf(rt::Long from, rt::Long to);

// Net quantity per warehouse 1 to 8 ([0] is warehouse 1), by goods id.
using GoodsTotals = std::map<rt::Long, std::array<rt::Decimal, 8>>;
// The 20 settlement counters ([0] is counter 1), by client id.
using ClientTotals = std::map<rt::Long, std::array<rt::Decimal, 20>>;

// Whether a payment type's STP:No names a counter pair of the settlements: 5, 7, ..., 19.
bool isPaymentPair(rt::Long no);

// The waybill's total added to the client's counters: the total turnover and balance (the
// balance pair 1/2 netted), then the payment type's pair at debit counter `pair` (netted);
// the turnover pair 3/4 is not netted. pair must satisfy isPaymentPair.
void addToClientTotals(std::array<rt::Decimal, 20>& sal, Direction direction, const rt::Decimal& total, rt::Long pair);

}  // namespace admin::engine
