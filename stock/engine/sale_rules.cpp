/*
 * Prices sale lines and decides whether stock and the buyer's limits admit them. The price and
 * stock functions only compute from the record they are given, while the two refusal functions
 * change the client buffer as they test it, through raise, net and over. A refusal therefore
 * leaves raised counters behind, and the caller must not write that buffer.
 */
#include "stock/engine/sale_rules.h"

#include "platform/text/cp1251.h"

namespace stock {

using namespace rt::literals;
using rt::Decimal;

Decimal taxedPrice(const Decimal& price, const Decimal& rate, bool withTax) {
    if (!withTax) return price.rounded(2);
    // The tax stays unrounded until it is added: 19.99 at 20 gives 3.998, then 23.988, then 23.99.
    return (price * rate / Decimal(100) + price).rounded(2);
}

std::optional<Decimal> priceOfColumn(const core::Goods& g, rt::Long column) {
    switch (column) {
    case 1: return g.Price_R.value();
    case 2: return g.Price_O.value();
    case 3: return g.Price_M.value();
    case 4: return g.Price_U.value();
    case 5:
    case 6:
    case 7:
    // Columns 5 to 8 map to slots 1 to 4 of Price_; slot 0 is not used here.
    case 8: return g.Price_[static_cast<std::size_t>(column - 4)].value();
    default: return std::nullopt;
    }
}

bool stockAllows(const core::Goods& g, int w, const Decimal& quantity, const Decimal& before,
                 bool ignoreReservations) {
    const auto at = [](int n) { return static_cast<std::size_t>(n); };
    // Slot 9 holds the totals over all warehouses, so both the total and warehouse w must cover
    // the quantity.
    if (!ignoreReservations && quantity > g.Ost[at(9)].value() - g.Reserv[at(9)].value() + before) return false;
    if (quantity > g.Ost[at(9)].value() + before) return false;
    if (!ignoreReservations && quantity > g.Ost[at(w)].value() - g.Reserv[at(w)].value() + before) return false;
    return quantity <= g.Ost[at(w)].value() + before;
}

std::optional<std::string> insertRefusal(core::Client& c, const Decimal& s, int n, std::string_view payTypeName) {
    raise(c, 4, s);
    raise(c, 2, s);
    // Netting comes before the test so that an existing debit absorbs the new credit first.
    net(c, 1);
    if (over(c, 2)) return std::string("Операция запрещена по превышению общего кредита покупателя"_cp);
    raise(c, n + 1, s);
    net(c, n);
    if (over(c, n + 1))
        return std::string("Операция запрещена по превышению дебета поставщика. Операция :"_cp) + std::string(payTypeName);
    return std::nullopt;
}

std::optional<std::string> changeRefusal(core::Client& c, const Decimal& s0, const Decimal& s1, int n) {
    // Only the difference is posted, as s0 is already in the counters; a smaller line gives a
    // negative one, which net turns into debit.
    raise(c, 2, s1 - s0);
    net(c, 1);
    if (over(c, 2)) return std::string("Операцию запрещена по превышению общего кредита клиента."_cp);
    if (over(c, 1)) return std::string("Операцию запрещена по превышению общего дебета клиента."_cp);
    raise(c, n + 1, s1 - s0);
    net(c, n);
    if (over(c, n)) return std::string("Операцию запрещена по превышению дебета типа оплаты."_cp);
    if (over(c, n + 1)) return std::string("Операцию запрещена по превышению кредита типа оплаты."_cp);
    raise(c, 4, s1 - s0);
    return std::nullopt;
}

}  // namespace stock
