#pragma once
// The sales-tax switch of a saved waybill: every line's ND:Price becomes ND:Price_ with the
// sales tax of its goods (ND:Price_ / 100 × STV:NNal + ND:Price_) or without it, and the
// header takes the new total (the sum of ND:Price × ND:Kol) and HN:UseNal, in one
// transaction over HN and NData (5-second start), so the header never disagrees with its
// lines. HN:Current moves by the same difference as HN:Total. The header is read first inside
// it: a waybill presented meanwhile (HN:Is_Pay 1) is refused as presenting refuses it.
//
// Failures roll everything back and are refused with texts captioned "Ошибка" with the
// stop icon:
// the start ("Не могу начать транзакцию. Попробуйте позже. " and the error), goods that
// cannot be read (the goods id and the error), a line that cannot be written (the line id
// and the error), and a total that does not fit HN:Total. The HN buffer is left as the
// caller had it; on success `totals` holds the header's new HN:Total and HN:Current.

#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"
#include "stock/engine/posting.h"

namespace stock::engine {

struct RepricedTotals {
    rt::Decimal total, current;
};

Result repriceWaybill(rt::Long waybillId, bool withTax, RepricedTotals& totals);

}  // namespace stock::engine
