#pragma once
// The arithmetic of sale lines: prices with the sales tax, the stock a line may take, and
// the test of a buyer's settlement counters against the limits (counters as in
// line_amount.h). All on records; the sale postings run them inside their transactions.

#include "core/data/records/clients.h"
#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"
#include "stock/engine/line_amount.h"

#include <optional>
#include <string>
#include <string_view>

namespace stock {

// price × rate / 100 + price with the tax, the price itself without; to two decimals.
rt::Decimal taxedPrice(const rt::Decimal& price, const rt::Decimal& rate, bool withTax);

// The goods' price of price column 1..8 (retail, wholesale, max. receipt, book, extra 1..4);
// nothing for any other column.
std::optional<rt::Decimal> priceOfColumn(const core::Goods& g, rt::Long column);

// Whether a line may take quantity from warehouse w (1..8) and from the total stock: the
// raw stock and, unless reservations are ignored, the free stock, each raised by what the
// line held before (0 for a new line).
bool stockAllows(const core::Goods& g, int w, const rt::Decimal& quantity, const rt::Decimal& before,
                 bool ignoreReservations);

// The limit test of a new line of amount s under pair n (the counters change in the buffer
// only): the refusal text, or nothing.
std::optional<std::string> insertRefusal(core::Client& c, const rt::Decimal& s, int n,
                                         std::string_view payTypeName);

// The limit test of a changed line (old amount s0, new s1) under pair n.
std::optional<std::string> changeRefusal(core::Client& c, const rt::Decimal& s0, const rt::Decimal& s1, int n);

}  // namespace stock
