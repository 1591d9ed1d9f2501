#pragma once
// The archive run: every marked paid waybill with a client (HN:Archive 1, HN:Is_Pay 1, one
// party a warehouse and the other a client above 100; checked again inside the run, a header
// that no longer qualifies stays) moves with its lines from HN and NData into one BN record
// (archive_layout.h), in one transaction with the locks of run_transaction.h. The run logs
// per goods item the quantities by warehouse (leaving negative, arriving positive) and per
// client the settlement counters of the moved waybills, as "BACKUP" (run_log.h); stock and
// the clients' counters stay as they are. After the commit HN is packed.
//
// Done: the text "Архивация выполнена.". Refused, with nothing changed: the locks or the
// transaction not obtained, a waybill already in BN ("Накладная № ... скорее всего уже была
// архивирована. "), a payment type without its parameter record, any failed read or write,
// or a failed commit. Files are opened through their use counters.

#include "admin/engine/run_transaction.h"

namespace admin::engine {

core::posting::Result archiveMarked(const RunHooks& hooks = {});

}  // namespace admin::engine
