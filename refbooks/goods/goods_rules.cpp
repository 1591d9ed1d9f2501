/*
 * Works on its arguments alone, with no file or record buffer read. The two mask functions undo
 * each other for masks 0 to 255.
 */
#include "refbooks/goods/goods_rules.h"

#include "core/names/warehouses.h"
#include "platform/numeric/convert.h"

#include <optional>

namespace refbooks {

rt::Long maskOf(const Boxes& boxes) {
    rt::Long mask = 0;
    // Boxes count from 1, so box 3 adds 128 >> 2 = 32.
    for (int n = 1; n <= 8; ++n)
        if (boxes[n]) mask |= 128 >> (n - 1);
    return mask;
}

void boxesOf(rt::Long mask, Boxes& boxes) {
    for (int n = 1; n <= 8; ++n) boxes[n] = (mask & (128 >> (n - 1))) ? 1 : 0;
}

rt::Decimal packCount(const rt::Decimal& stock, const rt::Decimal& perPack) {
    if (perPack.isZero()) return rt::Decimal(0);
    return (stock / perPack).rounded(0);
}

rt::Long numberIn(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return 0;
    const std::optional<rt::Decimal> v = rt::Decimal::parse(text);
    return v ? rt::toLong(*v) : 0;
}

rt::Decimal correctedTotal(const core::Goods& now, const core::Goods& read) {
    rt::Decimal total = read.Ost[core::AllWarehouses].value();
    // Only changes are added: total 18 with warehouses 10 and 5 corrected to 12 and 0 gives 18 + 2
    // - 5 = 15.
    for (std::size_t n = 1; n <= core::WarehouseCount; ++n) total += now.Ost[n].value() - read.Ost[n].value();
    return total;
}

}  // namespace refbooks
