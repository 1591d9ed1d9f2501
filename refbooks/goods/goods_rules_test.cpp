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
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(back[static_cast<std::size_t>(n)], boxes[static_cast<std::size_t>(n)]);
    }
    Boxes high{};
    boxesOf(256 + 2, high);  // bits above the eight boxes are not shown
    EXPECT_EQ(maskOf(high), 2);
}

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

}  // namespace
}  // namespace refbooks
