#pragma once
// What the goods reports share: the warehouse and price-column choices, a goods item's stock
// and price by those choices, its type number, and the check that a sum fits its field.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"

#include <string>
#include <string_view>
#include <vector>

namespace printing::reports {

// The warehouse choice: `all` then the names of warehouses 1..8, each cut to `width`.
std::vector<std::string> warehouseEntries(std::string_view all, std::size_t width);
// The payment-type choice: `all` (code 0), then the name of each payment type (STP:ID below
// 256) cut to `width`, with its STP:ID as code. Reads STP through the thread's buffer.
struct PayTypeEntries {
    std::vector<std::string> names;
    std::vector<rt::Long> codes;
};
PayTypeEntries payTypeEntries(std::string_view all, std::size_t width);
// Entry 1 is every warehouse (index 9), entry k+1 warehouse k.
int warehouseOfEntry(int entry);

// The price columns 1..8: "Розничная", "Оптовая", "Макс. поступления", "Учетная" and the four
// extra price names, each cut to `width`.
std::vector<std::string> priceColumnEntries(std::size_t width = 20);
// The goods' price in column 1..8 (0 for another number).
rt::Decimal priceOf(const core::Goods& g, int column);
// The goods' stock at warehouse 1..8, or of all warehouses for 9.
rt::Decimal stockAt(const core::Goods& g, int warehouse);

// STV:ID_TTV read as a number: its leading digits (blanks skipped), 0 when there are none.
long typeNumber(std::string_view idTtv);

// True when the value has at most digits - places integer digits (a DECIMAL(digits, places)).
bool fits(const rt::Decimal& v, int digits, int places);

}  // namespace printing::reports
