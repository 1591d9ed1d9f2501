/*
 * Runs the goods rules over tables of inputs and expected results, with no fixture, window or open
 * file, because the rules depend on their arguments alone. Each test walks its table and calls the
 * rule once or twice per row. The stock test first builds two records from short lists, one as
 * read and one as corrected.
 */
#include "refbooks/goods/goods_rules.h"

#include <gtest/gtest.h>

namespace refbooks {
namespace {

TEST(GoodsRules, BoxesAndMasksAreTheSameBitsFromTheTop) {
    struct Case {
        std::vector<int> ticked;
        rt::Long mask;
    } cases[] = {{{}, 0}, {{1}, 128}, {{8}, 1}, {{1, 3}, 160}, {{1, 2, 3, 4, 5, 6, 7, 8}, 255}};
    for (const Case& c : cases) {
        Boxes boxes{};
        for (int n : c.ticked) boxes[static_cast<std::size_t>(n)] = 1;
        EXPECT_EQ(maskOf(boxes), c.mask);
        Boxes back{};
        boxesOf(c.mask, back);
        EXPECT_EQ(maskOf(back), c.mask);
        // The round trip alone would also pass if both functions shared a wrong bit order, so the
        // boxes are compared one by one.
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(back[static_cast<std::size_t>(n)], boxes[static_cast<std::size_t>(n)]);
    }
    Boxes high{};
    boxesOf(256 + 2, high);  // bits above the eight boxes are not shown
    EXPECT_EQ(maskOf(high), 2);
}

// 30 / 12 = 2.5 goes to 3 and -30 / 12 = -2.5 to -3, while 25 / 12 = 2.08 goes to 2.
TEST(GoodsRules, PacksAreRoundedHalfAwayFromZero) {
    struct Case {
        const char* stock;
        const char* perPack;
        rt::Long packs;
    } cases[] = {{"30", "12", 3}, {"25", "12", 2}, {"-30", "12", -3}, {"5", "0", 0}, {"0.5", "0.001", 500}};
    for (const Case& c : cases)
        EXPECT_EQ(packCount(*rt::Decimal::parse(c.stock), *rt::Decimal::parse(c.perPack)).toInt64(), c.packs)
            << c.stock << "/" << c.perPack;
}

TEST(GoodsRules, TheNumberInATextField) {
    struct Case {
        std::string_view text;
        rt::Long number;
    } cases[] = {{"12", 12}, {"12   ", 12}, {"  7", 7}, {"", 0}, {"abc", 0}, {"120", 120}};
    for (const Case& c : cases) EXPECT_EQ(numberIn(c.text), c.number) << c.text;
}

TEST(GoodsRules, ACorrectedTotalKeepsWhatIsInTransit) {
    struct Case {
        const char* name;
        std::vector<long> read;  // warehouses 1.., then the total
        std::vector<long> now;   // warehouses 1..
        long total;
    } cases[] = {
        {"nothing in transit", {10, 5, 15}, {12, 0}, 12},
        {"3 on an open move", {10, 5, 18}, {12, 0}, 15},
        {"more in transit than kept", {0, 0, 4}, {0, 0}, 4},
        {"a warehouse below zero", {5, -5, 1}, {5, -7}, -1},
    };
    for (const Case& c : cases) {
        core::Goods read{}, now{};
        // The last number of the list is the total, so the loop stops before it.
        for (std::size_t n = 1; n < c.read.size(); ++n) read.Ost[n] = rt::Decimal(c.read[n - 1]);
        read.Ost[9] = rt::Decimal(c.read.back());
        // Copied first, so warehouses missing from the list are equal in both records and add no
        // change.
        now = read;
        for (std::size_t n = 1; n <= c.now.size(); ++n) now.Ost[n] = rt::Decimal(c.now[n - 1]);
        EXPECT_EQ(correctedTotal(now, read).toInt64(), c.total) << c.name;
    }
}

}  // namespace
}  // namespace refbooks
