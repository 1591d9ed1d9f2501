/*
 * Applies the report's filters to one goods record and updates the values carried from record to
 * record. The caller keeps the same values object through a run, as No counts on from its previous
 * state.
 */
#include "reportsources/sources/price_list_rule.h"

namespace reportsources {

void priceListStep(const PriceListChoices& c, const core::Goods& g, bool inSelection, PriceListValues& v) {
    bool pass = true;
    if (c.selection == 1 && !inSelection) pass = false;
    const std::size_t warehouse = c.warehouse >= 1 && c.warehouse <= 9 ? static_cast<std::size_t>(c.warehouse) : 9;
    if (rt::Decimal(g.Ost[warehouse]) == rt::Decimal(0)) pass = false;
    switch (c.priceColumn) {
    case 1: v.Price = g.Price_R; break;
    case 2: v.Price = g.Price_O; break;
    case 3: v.Price = g.Price_M; break;
    case 4: v.Price = g.Price_U; break;
    // Columns 5 to 8 map to Price_[1] to Price_[4].
    case 5: case 6: case 7: case 8: v.Price = g.Price_[static_cast<std::size_t>(c.priceColumn - 4)]; break;
    default: break;
    }
    if (c.zeroPrices == 0 && v.Price == rt::Decimal(0)) pass = false;
    if (c.listType == 2 && rt::Decimal(g.Kol_O) == rt::Decimal(0)) pass = false;
    // Must follow the other tests, since it overrides their refusals.
    if (c.selection == 10) pass = true;
    v.Filter = pass ? 1 : 0;
    if (pass) ++v.No;
}

}  // namespace reportsources
