#pragma once
// The running totals of the cash book: KAS records 1 (cash operations, KAS:Nal 0), 2 (the
// others) and 3 (all) hold in KAS:Many the sum of the signed amounts of the operations
// (identifiers 4 and above).
//
// readCashTotals reads the three records through the alias AKAS. rebuildCashTotals sums the
// operations again and writes the three records in one transaction over KAS, holding the
// file's lock (waiting up to 5 seconds for another station's): all three records change, or
// none does.

#include "cash/engine/result.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

namespace cash {

struct CashTotals {
    rt::Decimal cash{0}, nonCash{0}, all{0};
    // The total of the kind (KAS:Nal) of an operation.
    const rt::Decimal& ofKind(rt::Long nal) const { return nal == 0 ? cash : nonCash; }
};

// The record of the total that follows operations of the kind: 1 for cash, else 2.
inline rt::Long kindTotalId(rt::Long nal) { return nal == 0 ? 1 : 2; }
inline constexpr rt::Long kAllTotalId = 3;
inline constexpr rt::Long kFirstOperationId = 4;

// Refused (Failed) with the runtime's error text and the file's name when a record cannot be
// read; the totals then hold what was read.
Result readCashTotals(CashTotals& totals);

Result rebuildCashTotals(CashTotals* rebuilt = nullptr);

}  // namespace cash
