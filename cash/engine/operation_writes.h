#pragma once
// A cash operation added, changed or deleted together with the running totals it moves
// (cash_totals.h), in one transaction over KAS: the operation and its totals change
// together or not at all, whatever other stations do meanwhile.
//
// - insertCashOperation adds the operation and adds its amount to the total of its kind and
//   to the total of all. Refused: DuplicateKey (an operation of that identifier exists),
//   Failed (another error of the add, or a total record that cannot be read or written).
// - changeCashOperation writes `edited` over the operation as the caller read it
//   (`original`): the stored operation must still be that one, else ChangedElsewhere with
//   the stored version in *stored (a deleted one leaves *stored untouched). The totals move
//   by the difference of the amounts (of the old kind and the new one when the kind changed).
// - deleteCashOperation deletes the operation as stored now (the identifier of `original`)
//   and takes its amount off the totals; ChangedElsewhere when it is gone.
// A posted operation (KAS:Prov 1, stored) is never changed or deleted: AlreadyPosted.
//
// On a refusal the KAS buffer is as the caller left it; done, it holds the operation saved.

#include "cash/engine/result.h"
#include "core/data/records/cash_operations.h"

namespace cash {

Result insertCashOperation(const core::CashOperation& op);
Result changeCashOperation(const core::CashOperation& original, const core::CashOperation& edited,
                           core::CashOperation* stored = nullptr);
Result deleteCashOperation(const core::CashOperation& original);

}  // namespace cash
