#pragma once
// The sales or receipts of each goods item over a period: which waybill lines count, and
// the goods' quantity and amount summed with the rounding at each addition.

#include "core/data/records/waybill_headers.h"
#include "core/data/records/waybill_lines.h"
#include "platform/numeric/decimal.h"

namespace printing::reports {

enum class Flow { Sales, Receipts };

struct TurnoverOptions {
    Flow flow = Flow::Sales;
    rt::Long from = 0, to = 0;  // the period, both days included
    int warehouse = 9;          // 1..8, 9 all warehouses
    int waybills = 1;           // 1 all, 2 presented for payment, 3 not presented
    rt::Byte payTypes = 255;    // sales only: the payment-type mask
};

// True when a line of that waybill counts (a blank header counts nowhere).
bool lineCounts(const core::WaybillHeader& h, const TurnoverOptions& o);

// The sums of one goods item.
struct GoodsTurnover {
    rt::Decimal quantity;  // DECIMAL(13,3)
    rt::Decimal amount;    // DECIMAL(9,2)
    bool overflow = false; // a sum left its field

    // Adds a counted line: its quantity, and its price x quantity at two decimals.
    void add(const core::WaybillLine& l);
    rt::Decimal lineAmount(const core::WaybillLine& l) const;
    bool empty() const { return quantity.isZero() && amount.isZero(); }
};

}  // namespace printing::reports
