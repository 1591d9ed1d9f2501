#pragma once
// The arithmetic of receipt lines on record buffers: the price without the sales tax, the
// maximum receipt price, and the test of the supplier's settlement counters against his
// limits. The line form runs them inside its transaction; the client is never written.
//
// Counters of CLI:Current, CLI:Мах and CLI:Stop_OP: [1]/[2] overall debit/credit, [3] the
// debit turnover, [n]/[n+1] the pair of the payment type (n = STP:No). A limit counts only
// when its ban flag is 1.

#include "core/data/records/clients.h"
#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace stock {

// ND:Price_: the price less the sales tax at rate percent when the price includes it, else
// the price itself; two decimals.
rt::Decimal priceWithoutTax(const rt::Decimal& price, const rt::Decimal& rate, bool priceIncludesTax);

// Quantity × price to two decimals (the line's cost).
rt::Decimal lineCost(const rt::Decimal& quantity, const rt::Decimal& price);

// A price above the goods' maximum receipt price: the refusal text when the goods refuse
// it (Stop_M = 1); otherwise the maximum follows the price. Nothing for a price within it.
std::optional<std::string> applyMaxPrice(core::Goods& g, const rt::Decimal& price);

// Netting of the counter pair (first, first + 1).
void netPair(core::Client& c, int first);

// n and n + 1 both within the 20 counters.
bool validPayPair(long n);

// The limit test of a new line of cost s under pair n (counters change in the buffer only):
// the refusal text, or nothing.
std::optional<std::string> receiptInsertRefusal(core::Client& c, const rt::Decimal& s, int n,
                                                std::string_view payTypeName);

// The limit test of a changed line (old cost s0, new s1) under pair n.
std::optional<std::string> receiptChangeRefusal(core::Client& c, const rt::Decimal& s0, const rt::Decimal& s1,
                                                int n);

}  // namespace stock
