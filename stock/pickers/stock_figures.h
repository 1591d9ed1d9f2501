#pragma once
// What the stock pickers show of a goods item: its stock, in total and in the current
// warehouse, net of reservations or raw, in units and in wholesale packs, and the price of a
// price column.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

#include <string_view>

namespace stock {

// The bit of a warehouse in STV:No_Qlt: 128 for warehouse 1 down to 1 for warehouse 8; 0
// outside 1..8.
rt::Long warehouseMask(int warehouse);

// The name of a warehouse (1..9, 9: all warehouses); blank outside.
std::string_view warehouseName(int warehouse);

struct StockFigures {
    rt::Decimal total;      // Ost: all warehouses
    rt::Decimal here;       // Qlt_Ost: the warehouse asked for
    rt::Decimal packs;      // total in packs, two decimals
    rt::Long packsHere = 0; // whole packs in the warehouse
};

// net: less the reservations (STV:Reserv). A warehouse outside 1..9 has no stock.
StockFigures stockFigures(const core::Goods& g, int warehouse, bool net);

// The price of column 1..8: Price_R, Price_O, Price_M, Price_U, Price_[1..4]; 0 otherwise.
rt::Decimal selectedPrice(const core::Goods& g, int column);

}  // namespace stock
