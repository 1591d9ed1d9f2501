#pragma once
// The postings of a sales waybill's line: added, changed, deleted. Each is one transaction
// over HN, STV, NData and CLI with HN, STV and CLI (change and delete: all four) locked:
// the line is written, the stock of the waybill's warehouse W = HN:From and the total stock
// move by its quantity, HN:Total and HN:Current by its amount, and the buyer's counters
// (read into the CLI buffer, never written) are tested against his limits.
//
// `in` (line_input.h) holds the waybill, the line as the form has it (its goods, quantity and
// prices; for change and delete its ID) and the goods, loaded into the HN, ND and STV
// buffers. After a done posting the HN buffer holds the stored header with the new totals.
// The header is read again inside the transaction; a waybill presented for payment
// meanwhile refuses the posting.

#include "stock/engine/line_input.h"
#include "stock/engine/posting.h"

namespace stock::engine {

Result addSaleLine(const LineInput& in, bool ignoreReservations);
// Done, or unchanged when quantity and prices are those stored.
Result changeSaleLine(const LineInput& in);
Result deleteSaleLine(const LineInput& in);

// The refusal of a waybill presented for payment (or paid).
std::string_view presentedText();

}  // namespace stock::engine
