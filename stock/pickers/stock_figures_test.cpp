/*
 * Checks the pure functions behind the stock columns on records built in memory, with no files or
 * window. The cases concentrate on the edges: warehouse and price numbers just outside their
 * ranges, a pack size of 0, and negative stock.
 */
#include "stock/pickers/stock_figures.h"

#include <gtest/gtest.h>

namespace stock {
namespace {

TEST(WarehouseMask, OneBitAWarehouseFromTheTop) {
    const struct {
        int warehouse;
        // Warehouse 9 stands for all warehouses and has a total, but no bit of its own, so its
        // mask is 0.
        rt::Long mask;
    } cases[] = {{1, 128}, {2, 64}, {5, 8}, {8, 1}, {0, 0}, {9, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(warehouseMask(c.warehouse), c.mask) << c.warehouse;
}

// Net figures are 25 - 5 = 20 in total and 25 - 10 = 15 in warehouse 3, which holds 1 whole pack
// of 10. Warehouse 4 has neither stock nor reservations, so only its total differs from 0.
TEST(StockFigures, NetOrRawInUnitsAndPacks) {
    core::Goods g{};
    g.Ost[9] = rt::Decimal(25);
    g.Reserv[9] = rt::Decimal(5);
    g.Ost[3] = rt::Decimal(25);
    g.Reserv[3] = rt::Decimal(10);
    g.Kol_O = rt::Decimal(10);
    const struct {
        int warehouse;
        bool net;
        long total, here;
        const char* packs;
        rt::Long packsHere;
    } cases[] = {
        {3, false, 25, 25, "2.50", 2},  // 25 units in packs of 10: 2 whole packs here
        {3, true, 20, 15, "2.00", 1},
        {4, true, 20, 0, "2.00", 0},
        {0, false, 25, 0, "2.50", 0},   // no such warehouse: no stock here
    };
    for (const auto& c : cases) {
        const StockFigures f = stockFigures(g, c.warehouse, c.net);
        EXPECT_EQ(f.total, rt::Decimal(c.total)) << c.warehouse << c.net;
        EXPECT_EQ(f.here, rt::Decimal(c.here)) << c.warehouse << c.net;
        EXPECT_EQ(f.packs.toString(), c.packs) << c.warehouse << c.net;
        EXPECT_EQ(f.packsHere, c.packsHere) << c.warehouse << c.net;
    }
    g.Kol_O = rt::Decimal(0);
    EXPECT_TRUE(stockFigures(g, 3, false).packs.isZero());
    EXPECT_EQ(stockFigures(g, 3, false).packsHere, 0);
    g.Kol_O = rt::Decimal(3);
    EXPECT_EQ(stockFigures(g, 3, false).packs.toString(), "8.33");  // kept with two decimals
    // -7 / 3 is about -2.33; rounding down would give -3.
    g.Ost[3] = rt::Decimal(-7);
    EXPECT_EQ(stockFigures(g, 3, false).packsHere, -2);  // cut towards zero
}

TEST(SelectedPrice, ByColumnAndNoneOutside) {
    core::Goods g{};
    g.Price_R = rt::Decimal(1);
    g.Price_O = rt::Decimal(2);
    g.Price_M = rt::Decimal(3);
    g.Price_U = rt::Decimal(4);
    // Each price equals its column number, Price_[1] being 5 for column 5, so the loop below can
    // compare the result with the column itself.
    for (int n = 1; n <= 4; ++n) g.Price_[n] = rt::Decimal(4 + n);
    for (int column = 1; column <= 8; ++column) EXPECT_EQ(selectedPrice(g, column), rt::Decimal(column)) << column;
    for (int column : {0, 9, -1}) EXPECT_TRUE(selectedPrice(g, column).isZero()) << column;
}

}  // namespace
}  // namespace stock
