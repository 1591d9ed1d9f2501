#pragma once
// The postings of a supplier receipt's line: added, changed, deleted. Each is one
// transaction over CLI, HN, STV and NData with CLI, HN and STV (change and delete: all four)
// locked: the stock of the receiving warehouse HN:To_ and the total stock, the goods'
// reference prices and maximum receipt price (or a new goods record), the line's open
// quantity, HN:Total and HN:Current; the supplier's counters are tested against his limits
// in the buffer only.
//
// `in` (line_input.h) holds the receipt, the line as the form has it (for change and delete
// its ID; ND:Price_ already computed) and the goods, loaded into the HN, ND and STV buffers.
// `prices`
// carries the form's reference prices, country and customs number (and, for a change, the
// VAT and sales-tax rates) in the Goods fields of the same names.
// The header is read again inside the transaction; a receipt presented meanwhile refuses.

#include "core/data/records/goods.h"
#include "stock/engine/line_input.h"
#include "stock/engine/posting.h"

namespace stock::engine {

// `duplicate`: a new goods record is made from the buffer's goods ("Дублировать в
// справочнике").
Result addReceiptLine(const LineInput& in, const core::Goods& prices, bool duplicate);
Result changeReceiptLine(const LineInput& in, const core::Goods& prices);
Result deleteReceiptLine(const LineInput& in);

}  // namespace stock::engine
