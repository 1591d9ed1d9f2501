#pragma once
// The arithmetic of receipt lines on records: the price without the sales tax, the maximum
// receipt price, and the test of the supplier's settlement counters against his limits
// (counters as in line_amount.h; [3] is the debit turnover). The receipt postings run them
// inside their transaction; the client is never written.

#include "core/data/records/clients.h"
#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"
#include "stock/engine/line_amount.h"

#include <optional>
#include <string>
#include <string_view>

namespace stock {

// ND:Price_: the price less the sales tax at rate percent when the price includes it, else
// the price itself; two decimals.
rt::Decimal priceWithoutTax(const rt::Decimal& price, const rt::Decimal& rate, bool priceIncludesTax);

// A price above the goods' maximum receipt price: the refusal text when the goods refuse
// it (Stop_M = 1); otherwise the maximum follows the price. Nothing for a price within it.
std::optional<std::string> applyMaxPrice(core::Goods& g, const rt::Decimal& price);

// The limit test of a new line of cost s under pair n (counters change in the buffer only):
// the refusal text, or nothing.
std::optional<std::string> receiptInsertRefusal(core::Client& c, const rt::Decimal& s, int n,
                                                std::string_view payTypeName);

// The limit test of a changed line (old cost s0, new s1) under pair n.
std::optional<std::string> receiptChangeRefusal(core::Client& c, const rt::Decimal& s0, const rt::Decimal& s1,
                                                int n);

}  // namespace stock
