#pragma once
// The cash report: which cash operations of a period are listed, and their counterpart.

#include "core/data/records/cash_operations.h"
#include "platform/numeric/types.h"

namespace printing::reports {

struct CashOptions {
    rt::Long from = 0, to = 0;  // the cash dates, both included
    int kind = 1;               // 1 all, 2 posted (Prov not 0), 3 not posted (Prov not 1)
    bool cash = false, nonCash = false;
};

enum class CashStep { Stop, Skip, List };

// For operations read in ascending cash date from the start date: Stop at an empty cash date
// or one after the period (and at once for an empty start date), Skip by the kind and the cash/non-cash boxes, else List.
CashStep cashStep(const core::CashOperation& op, const CashOptions& o);

// The client on the other side: the payer of an income, the receiver of anything else.
rt::Long counterpartOf(const core::CashOperation& op);

}  // namespace printing::reports
