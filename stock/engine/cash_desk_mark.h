#pragma once
// The mark of a sale paid at the cash desk ("В кассу" after the cash operation was added):
// an open waybill (HN:Is_Pay 0) becomes 2. The stored header is read again inside a
// transaction over HN and only its flag is written, so edits still in the form wait for its
// own save and another station's changes stay. A waybill presented meanwhile keeps its 1.
//
// `header` is the form's: its HN:Is_Pay follows the stored one. A waybill not yet stored
// (the form inserting) is only marked in `header`, for its save. The HN buffer is left as
// the caller had it.

#include "core/data/records.h"
#include "stock/engine/posting.h"

namespace stock::engine {

Result markPaidAtCashDesk(core::WaybillHeader& header, bool stored);

}  // namespace stock::engine
