#pragma once
// Wholesale packs of a goods item's total stock (STV:Ost[9] over STV:Kol_O retail units a
// pack); no pack size gives 0.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

namespace refbooks {

// Whole packs, cut towards zero: 25 in packs of 12 is 2, -25 is -2.
rt::Long wholePacks(const core::Goods& g);
// Packs kept with two decimals (rounded half away from zero): 25 in packs of 12 is 2.08.
rt::Decimal packsToCents(const core::Goods& g);

}  // namespace refbooks
