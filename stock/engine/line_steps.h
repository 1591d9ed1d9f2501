#pragma once
// Steps that the line postings share, inside their transactions.

#include "platform/numeric/decimal.h"
#include "stock/engine/line_input.h"
#include "stock/engine/posting.h"

namespace stock::engine {

// The waybill's payment type read again (STP:ID := HN:Pay_Type) with a valid counter pair.
bool readPayType();

// A changed line written: its open quantity ND:OST moves from q0 to q1 and may not go below
// 0, ND:Kol, ND:Price and ND:Price_ take the new values. The refusal ("Ошибка обновления
// записи ...", with the error text after the quantity's refusal when `withError`), or done.
Result writeChangedLine(const rt::Decimal& q0, const rt::Decimal& q1, const rt::Decimal& price,
                        const rt::Decimal& netPrice, bool withError);

// Commits; the refusal "Ошибка обновления записи NDATA: ..." when it cannot.
Result committed(rt::store::Transaction& tx);

}  // namespace stock::engine
