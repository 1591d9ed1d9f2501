/*
 * Decides whether a waybill belongs in a register and what it is worth. A sale runs from a
 * warehouse (From) to a partner (To_), a receipt the other way; a filter left at its neutral value
 * excludes no waybill.
 */
#include "printing/reports/waybill_register.h"

#include "platform/text/clip.h"
#include "printing/reports/goods_columns.h"

namespace printing::reports {

rt::Long partnerOf(const core::WaybillHeader& h, Flow flow) { return flow == Flow::Sales ? h.To_ : h.From; }

rt::Long warehouseOf(const core::WaybillHeader& h, Flow flow) { return flow == Flow::Sales ? h.From : h.To_; }

bool registerListed(const core::WaybillHeader& h, const RegisterOptions& o) {
    // Numbers up to 9 count as the firm's side and from 9 as the partner's, so 9 passes as either.
    if (o.flow == Flow::Sales ? !(h.From <= 9 && h.To_ >= 9) : !(h.From >= 9 && h.To_ <= 9)) return false;
    if (o.partner != 0 && partnerOf(h, o.flow) != o.partner) return false;
    if (o.warehouseEntry != 1 && o.warehouseEntry != warehouseOf(h, o.flow) + 1) return false;
    if (o.paid == 1 && h.Is_Pay != 1) return false;
    if (o.paid == 2 && h.Is_Pay == 1) return false;
    if (o.payKind != 0 && h.Pay_Type != o.payKind) return false;
    if (o.byManager && h.Visa_Man.clip() != rt::clip(o.manager)) return false;
    return true;
}

std::optional<rt::Decimal> waybillAmount(const core::WaybillHeader& h, int p,
                                         const std::vector<core::WaybillLine>& lines,
                                         const std::function<std::optional<core::Goods>(rt::Long)>& goodsOf) {
    if (p <= 1) return rt::Decimal(h.Total);
    rt::Decimal sum(0);
    for (const core::WaybillLine& l : lines) {
        const std::optional<core::Goods> g = goodsOf(l.ID_Tov);
        if (!g) return std::nullopt;
        // Price p = 5 takes column 4; each line is rounded before it is summed.
        sum += (rt::Decimal(l.Kol) * priceOf(*g, p - 1)).rounded(2);
    }
    return sum;
}

}  // namespace printing::reports
