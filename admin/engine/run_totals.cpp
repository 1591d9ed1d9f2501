/*
 * Classifies a waybill by its parties and adds its total to a client's counters. The direction
 * found by partiesOf picks the debit or credit side of each counter pair in addToClientTotals, and
 * net then leaves at most one side of a balance pair nonzero.
 */
#include "admin/engine/run_totals.h"

#include "core/names/warehouses.h"

namespace admin::engine {

namespace {

bool isWarehouse(rt::Long party) { return party >= 1 && party <= core::WarehouseCount; }

// The larger of the pair keeps the difference, the other becomes 0.
void net(rt::Decimal& debit, rt::Decimal& credit) {
    // Debit 100 and credit 30 become 70 and 0; equal amounts take the else branch and both end at
    // 0.
    if (debit > credit) {
        debit = debit - credit;
        credit = rt::Decimal(0);
    } else {
        credit = credit - debit;
        debit = rt::Decimal(0);
    }
}

}  // namespace

std::optional<Parties> partiesOf(rt::Long from, rt::Long to) {
    if (isWarehouse(from) && to > 100) return Parties{Direction::Sale, static_cast<int>(from), to};
    if (from > 100 && isWarehouse(to)) return Parties{Direction::Receipt, static_cast<int>(to), from};
    return std::nullopt;
}

bool isPaymentPair(rt::Long no) { return no >= 5 && no <= 19 && no % 2 == 1; }

void addToClientTotals(std::array<rt::Decimal, 20>& sal, Direction direction, const rt::Decimal& total, rt::Long pair) {
    const std::size_t side = direction == Direction::Sale ? 0 : 1;
    sal[2 + side] = sal[2 + side] + total;
    sal[0 + side] = sal[0 + side] + total;
    net(sal[0], sal[1]);
    // Pair 19 gives index 18, so its credit side is index 19, the last; a pair of 21 would run
    // past the array, and 1 or 3 would hit the general counters.
    const auto debit = static_cast<std::size_t>(pair - 1);
    sal[debit + side] = sal[debit + side] + total;
    net(sal[debit], sal[debit + 1]);
}

}  // namespace admin::engine
