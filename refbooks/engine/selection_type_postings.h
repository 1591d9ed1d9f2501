#pragma once
// The goods of one type put into a selection or taken out of it ("Подготовка списка
// товаров"), each in one transaction over Sel (a 1-second time-out): all lines or none.
//
// - addTypeToSelection gives a line (SEL:NO the type) to every goods of the type with stock
//   that the selection does not hold yet, walking STV (open on this thread) by BY_TTV, which
//   leaves STV in that order; *last is the last goods added, 0 when none was or the commit
//   failed.
// - removeTypeFromSelection deletes the selection's lines of the type.
// Refused with the question icon: Busy when the transaction cannot begin (addType "Не могу
// начать транзакцию " and the file's name, caption "Ошибка"; removeType the runtime's error
// text, the file's name for the caption), Failed when a write or the commit fails (addType
// the error text and the file's name, "Ошибка"; removeType as when it cannot begin).

#include "core/data/records/goods.h"
#include "core/posting_result.h"
#include "platform/numeric/types.h"

#include <string_view>

namespace refbooks::engine {

using core::posting::Result;

Result addTypeToSelection(rt::Long selection, rt::Long type, rt::Long* last = nullptr);
Result removeTypeFromSelection(rt::Long selection, rt::Long type);

// The selection's line of the goods read into the SEL buffer: 0 when found.
int readSelectionLine(rt::Long selection, rt::Long goods);

// STV:ID_TTV holds the type's number as left-aligned digits.
rt::Long goodsTypeNumber(std::string_view text);
// Goods have stock when their total is not 0 (a negative total counts).
bool inStock(const core::Goods& goods);

}  // namespace refbooks::engine
