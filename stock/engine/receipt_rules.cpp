/*
 * Computes receipt prices and applies limits to goods and client records passed by reference, with
 * no file access of its own. The two client tests move the counters by the line's cost and return
 * at the first limit passed, so after a refusal the record is only partly changed.
 */
#include "stock/engine/receipt_rules.h"

#include "platform/picture/picture.h"
#include "platform/text/cp1251.h"

namespace stock {

using namespace rt::literals;
using rt::Decimal;

Decimal priceWithoutTax(const Decimal& price, const Decimal& rate, bool priceIncludesTax) {
    if (!priceIncludesTax) return price.rounded(2);
    // The price is taken as 100 + rate percent: 110 at 10 percent gives 11000 / 110 = 100.00.
    return (price * Decimal(100) / (rate + Decimal(100))).rounded(2);
}

std::optional<std::string> applyMaxPrice(core::Goods& g, const Decimal& price) {
    if (price <= g.Price_M.value()) return std::nullopt;
    if (g.Stop_M == 1)
        return std::string("Запрешено принимать этот товар по цене выше "_cp) +
               rt::formatValue(g.Price_M.value(), "@n9.2");
    g.Price_M = price;
    return std::nullopt;
}

std::optional<std::string> receiptInsertRefusal(core::Client& c, const Decimal& s, int n,
                                                std::string_view payTypeName) {
    raise(c, 3, s);
    raise(c, 1, s);
    // Debit and credit are set off before the test: a cost of 50 against a credit of 30 counts as
    // a debit of 20.
    net(c, 1);
    if (over(c, 1)) return std::string("Операция запрещена по превышению общего дебета поставщика"_cp);
    raise(c, n, s);
    net(c, n);
    if (over(c, n))
        return std::string("Операция запрещена по превышению дебета поставщика. Операция :"_cp) +
               std::string(payTypeName);
    return std::nullopt;
}

std::optional<std::string> receiptChangeRefusal(core::Client& c, const Decimal& s0, const Decimal& s1, int n) {
    // Negative when the cost falls, 10 - 30 = -20, so the credit side of each pair is tested too.
    const Decimal by = s1 - s0;
    raise(c, 1, by);
    net(c, 1);
    if (over(c, 1)) return std::string("Операцию запрещена по превышению общего дебета клиента."_cp);
    if (over(c, 2)) return std::string("Операцию запрещена по превышению общего кредита клиента."_cp);
    raise(c, n, by);
    net(c, n);
    if (over(c, n)) return std::string("Операцию запрещена по превышению дебета типа оплаты."_cp);
    if (over(c, n + 1)) return std::string("Операцию запрещена по превышению кредита типа оплаты."_cp);
    raise(c, 3, by);
    return std::nullopt;
}

}  // namespace stock
