#pragma once
// The restore run: every marked archive record (BN:ARCHIVE 0) gives back its header and
// lines to HN and NData exactly as they were archived, the header unmarked (HN:Archive 0, so
// the next archive run leaves it), and goes from BN; in one transaction with the locks of
// run_transaction.h. The run logs, as "RESTORE", the negatives of what archiving the same
// waybills logs; stock and the clients' counters stay as they are. After the commit BN is
// packed.
//
// Done: the text "Восстановление выполнено.". Refused, with nothing changed: the locks or
// the transaction not obtained, a header already in HN ("Накладная № ... скорее всего уже
// была восстановлена. "), a line already in NData ("Ошибка восстановления базы. Строка 84: "),
// a damaged archive record, a payment type without its parameter record, any failed read or
// write, or a failed commit.

#include "admin/engine/run_transaction.h"

namespace admin::engine {

core::posting::Result restoreMarked(const RunHooks& hooks = {});

}  // namespace admin::engine
