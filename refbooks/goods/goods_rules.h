#pragma once
// Small rules of the goods form, kept apart so they can be tested on their own.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"
#include "platform/text/array1.h"

#include <string_view>

namespace refbooks {

// Check boxes 1..8 as a mask: box n is the bit 128 >> (n - 1).
using Boxes = rt::Array1<rt::Byte, 8>;
rt::Long maskOf(const Boxes& boxes);
void boxesOf(rt::Long mask, Boxes& boxes);

// Whole wholesale packs: stock / per-pack, rounded half away from zero; 0 when per-pack is 0.
rt::Decimal packCount(const rt::Decimal& stock, const rt::Decimal& perPack);

// The number a text field holds (STV:ID_TTV): its digits read as a whole number, 0 when the
// text is not a number.
rt::Long numberIn(std::string_view text);

// The total stock after the warehouses were corrected: their sum and the goods that were in
// transit (on an open move: the total read less the warehouses read) when the record was read.
rt::Decimal correctedTotal(const core::Goods& now, const core::Goods& read);

}  // namespace refbooks
