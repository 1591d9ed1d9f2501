/*
 * Computes the figures the stock pickers display from a goods record and a warehouse number,
 * without changing the record. stockOf gives one warehouse's stock, raw or net, and stockFigures
 * calls it for the total and for the warehouse asked for, then converts both to packs.
 */
#include "stock/pickers/stock_figures.h"

#include "core/names/warehouses.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"

namespace stock {

rt::Long warehouseMask(int warehouse) {
    if (warehouse < 1 || warehouse > 8) return 0;
    // Warehouse 3 gives 128 >> 2 = 32.
    return 128 >> (warehouse - 1);
}

std::string_view warehouseName(int warehouse) {
    if (warehouse < 1 || warehouse > core::AllWarehouses) return {};
    return rt::clip(core::Qlt_Name[warehouse].view());
}

namespace {

rt::Decimal stockOf(const core::Goods& g, int warehouse, bool net) {
    if (warehouse < 1 || warehouse > core::AllWarehouses) return rt::Decimal(0);
    rt::Decimal v = g.Ost[warehouse].value();
    if (net) v = v - g.Reserv[warehouse].value();
    return v;
}

}  // namespace

StockFigures stockFigures(const core::Goods& g, int warehouse, bool net) {
    StockFigures f;
    f.total = stockOf(g, core::AllWarehouses, net);
    f.here = stockOf(g, warehouse, net);
    f.packs = rt::Decimal(0);
    const rt::Decimal pack = g.Kol_O.value();
    // A pack size of 0 leaves both pack figures at 0 instead of dividing by it.
    if (!pack.isZero()) {
        f.packs = (f.total / pack).rounded(2);
        // Cut towards zero, not rounded: 15 units in packs of 10 are 1 whole pack, though 1.5
        // packs.
        f.packsHere = static_cast<rt::Long>((f.here / pack).toInt64());
    }
    return f;
}

rt::Decimal selectedPrice(const core::Goods& g, int column) {
    switch (column) {
    case 1: return g.Price_R.value();
    case 2: return g.Price_O.value();
    case 3: return g.Price_M.value();
    case 4: return g.Price_U.value();
    // Columns 5..8 map to Price_[1]..Price_[4].
    case 5: case 6: case 7: case 8: return g.Price_[column - 4].value();
    default: return rt::Decimal(0);
    }
}

}  // namespace stock
