/*
 * Checks both pack counts side by side on the same stock and pack size, so that their different
 * treatment of fractions shows.
 */
#include "refbooks/goodslist/goods_packs.h"

#include <gtest/gtest.h>

namespace refbooks {
namespace {

TEST(GoodsPacks, WholeAndTwoDecimalPacksOfTheTotalStock) {
    // 23.999 over 12 is just under 2: cut it gives 1, rounded 2.00. -0.005 over 1 is cut to 0 but
    // rounds away from zero to -0.01.
    struct Case {
        const char* stock;
        const char* pack;
        rt::Long whole;
        const char* cents;
    } cases[] = {
        {"25", "12", 2, "2.08"},      {"-25", "12", -2, "-2.08"}, {"25", "0", 0, "0"},
        {"23.999", "12", 1, "2.00"},  {"0.5", "0.333", 1, "1.50"}, {"-0.005", "1", 0, "-0.01"},
        {"36", "12", 3, "3.00"},
    };
    for (const Case& c : cases) {
        core::Goods g{};
        g.Ost[9] = *rt::Decimal::parse(c.stock);
        g.Ost[1] = rt::Decimal(1000);  // one warehouse's stock counts for nothing
        g.Kol_O = *rt::Decimal::parse(c.pack);
        EXPECT_EQ(wholePacks(g), c.whole) << c.stock << "/" << c.pack;
        EXPECT_EQ(packsToCents(g), *rt::Decimal::parse(c.cents)) << c.stock << "/" << c.pack;
    }
}

}  // namespace
}  // namespace refbooks
