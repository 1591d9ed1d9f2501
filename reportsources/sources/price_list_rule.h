#pragma once
// The choices of a goods-book report and what they make of each goods record: Filter (1 when
// the goods passes), Price (the goods' price in the chosen column; another column leaves it)
// and No (the running number of the goods that passed).
//
// The goods fails when the selection is used and it is not in the current one, when its stock
// in the warehouse (9 the total) is 0 (a negative stock passes), when its price is 0 and zero
// prices are not printed, or when the list is of wholesale goods and it has no package
// quantity. With every filter off (selection code 10) every goods passes.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

namespace reportsources {

struct PriceListChoices {
    rt::Long listType = 1;     // 1 all goods, 2 wholesale goods only
    rt::Long priceColumn = 0;  // 1 retail, 2 wholesale, 3 maximum receipt, 4 accounting, 5..8 extra
    rt::Long selection = 0;    // 0 none, 1 the current selection only, 10 every filter off
    rt::Long warehouse = 9;    // 1..8, 9 all
    rt::Long zeroPrices = 0;   // 1 goods of a zero price pass
};

struct PriceListValues {
    rt::Long Filter = 0;
    rt::Long No = 0;
    rt::Decimal Price;
};

void priceListStep(const PriceListChoices& c, const core::Goods& g, bool inSelection, PriceListValues& v);

}  // namespace reportsources
