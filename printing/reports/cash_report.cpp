#include "printing/reports/cash_report.h"

#include "platform/numeric/decimal.h"

namespace printing::reports {

CashStep cashStep(const core::CashOperation& op, const CashOptions& o) {
    // An empty start date meets the running totals (no cash date) first: an empty listing.
    if (o.from == 0 || op.Date_Kas == 0 || op.Date_Kas > o.to) return CashStep::Stop;
    if (o.kind == 2 && op.Prov == 0) return CashStep::Skip;
    if (o.kind == 3 && op.Prov == 1) return CashStep::Skip;
    if (!o.cash && op.Nal == 0) return CashStep::Skip;
    if (!o.nonCash && op.Nal == 1) return CashStep::Skip;
    return CashStep::List;
}

rt::Long counterpartOf(const core::CashOperation& op) {
    return rt::Decimal(op.Many) > rt::Decimal(0) ? op.ID_OUT : op.ID_IN;
}

}  // namespace printing::reports
