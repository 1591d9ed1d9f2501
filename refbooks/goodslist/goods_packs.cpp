/*
 * Divides the total stock by the pack size, answering a zero size first because the division would
 * have no result; only the last step, cutting or rounding, differs.
 */
#include "refbooks/goodslist/goods_packs.h"

#include "core/names/warehouses.h"
namespace refbooks {

rt::Long wholePacks(const core::Goods& g) {
    if (g.Kol_O.value().isZero()) return 0;
    return static_cast<rt::Long>((g.Ost[core::AllWarehouses].value() / g.Kol_O.value()).toInt64());
}

rt::Decimal packsToCents(const core::Goods& g) {
    if (g.Kol_O.value().isZero()) return rt::Decimal(0);
    return (g.Ost[core::AllWarehouses].value() / g.Kol_O.value()).rounded(2);
}

}  // namespace refbooks
