/*
 * Values one goods item at a time as stock times price, rounded to 2 decimals, and adds that to
 * the grand total and the open type group; start() must come before the first add().
 */
#include "printing/reports/stock_balance.h"

#include "printing/reports/goods_columns.h"

namespace printing::reports {

void StockBalance::start() {
    total_ = rt::Decimal(0);
    groups.reset();
}

void StockBalance::startScan(GoodsScan& scan) const {
    scan.start();
    if (!options_.zeroStock) scan.onlyWithStockAt(options_.warehouse);
}

Added StockBalance::add(const core::Goods& g, StockLine& line) {
    const rt::Decimal quantity = stockAt(g, options_.warehouse);
    const rt::Decimal price = priceOf(g, options_.priceColumn);
    const rt::Decimal value = (quantity * price).rounded(2);
    // Must come before enter(): a type whose goods are all skipped then gets no group header.
    if (!options_.zeroStock && quantity.isZero()) return Added::Skipped;
    if (!fits(value, 9, 2) || !fits(total_ + value, 13, 2)) return Added::TooLarge;
    total_ += value;
    groups.enter(typeNumber(g.ID_TTV.view()));
    if (!fits(groups.amount() + value, 13, 2)) return Added::TooLarge;
    groups.add(value);
    line.quantity = options_.blankForm ? rt::Decimal(0) : quantity;
    line.third = options_.blankForm ? rt::Decimal(0) : (options_.valueColumn ? value : price);
    return Added::Printed;
}

}  // namespace printing::reports
