/*
 * Decides which waybill lines count and adds them up for one goods item, rounding each line's
 * amount before it joins the sum.
 */
#include "printing/reports/goods_turnover.h"

#include "printing/reports/goods_columns.h"
#include "printing/reports/pay_type_mask.h"

namespace printing::reports {

bool lineCounts(const core::WaybillHeader& h, const TurnoverOptions& o) {
    const int w = o.warehouse;
    if (o.flow == Flow::Sales) {
        if (!payTypeTaken(h.Pay_Type, o.payTypes)) return false;
        if (h.To_ < 100) return false;
        if (w != 9 && w != h.From) return false;
    } else {
        // Receipts come from 100 or above and go below 100. A cleared header has 0 on both sides,
        // so it fails here and in the sales test above.
        if (h.From < 100 || h.To_ >= 100) return false;
        if (w != 9 && w != h.To_) return false;
    }
    if (h.Date_N < o.from || h.Date_N > o.to) return false;
    if (o.waybills == 2 && h.Is_Pay == 0) return false;
    if (o.waybills == 3 && h.Is_Pay != 0) return false;
    return true;
}

rt::Decimal GoodsTurnover::lineAmount(const core::WaybillLine& l) const {
    return (rt::Decimal(l.Price) * rt::Decimal(l.Kol)).rounded(2);
}

void GoodsTurnover::add(const core::WaybillLine& l) {
    const rt::Decimal q = quantity + rt::Decimal(l.Kol);
    const rt::Decimal a = amount + lineAmount(l);
    // Both sums are tested before either is stored, so an overflow leaves the last fitting pair.
    if (!fits(q, 13, 3) || !fits(a, 9, 2)) {
        overflow = true;
        return;
    }
    quantity = q;
    amount = a;
}

}  // namespace printing::reports
