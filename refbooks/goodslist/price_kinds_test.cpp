/*
 * Checks the price kinds without a window: the price each kind selects, the texts of the drop
 * list, and the choice stored per user. The fixture supplies the extra price names and the
 * settings file.
 */
#include "refbooks/goodslist/price_kinds.h"

#include "platform/profile/profile.h"
#include "refbooks/goodslist/goodslist_test_util.h"

namespace refbooks::testing {
namespace {

using PriceKinds = GoodsListsTest;

TEST_F(PriceKinds, EachKindShowsItsPriceAndAnUnknownOneTheRetailPrice) {
    core::Goods g{};
    g.Price_R = rt::Decimal(101);
    g.Price_O = rt::Decimal(102);
    g.Price_M = rt::Decimal(103);
    g.Price_U = rt::Decimal(104);
    // Makes each price 100 plus its kind: Price_[1] is 105 for kind 5.
    for (int n = 1; n <= 4; ++n) g.Price_[n] = rt::Decimal(104 + n);
    const struct {
        int kind;
        long price;
    } cases[] = {{1, 101}, {2, 102}, {3, 103}, {4, 104}, {5, 105}, {6, 106}, {7, 107}, {8, 108}, {0, 101}, {9, 101}};
    for (const auto& c : cases) EXPECT_EQ(priceOfKind(g, c.kind), rt::Decimal(c.price)) << c.kind;
}

TEST_F(PriceKinds, TheDropListNamesTheExtraPricesByTheirParameters) {
    // Changes one name out of the four, so a text taken from a neighbouring parameter would show.
    core::ExtraPriceName[2] = "Опт-2"_cp;
    EXPECT_EQ(priceKindTexts(), texts({"Розничная"_cp, "Оптовая"_cp, "Макс. поступления"_cp, "Учетная"_cp,
                                       "Цена 1"_cp, "Опт-2"_cp, "Цена 3"_cp, "Цена 4"_cp}));
}

TEST_F(PriceKinds, TheChoiceIsKeptPerUserAndAStoredKindOutsideTheListReadsAsRetail) {
    EXPECT_EQ(readPriceView("Иванов"_cp), 1);  // first use
    writePriceView("Иванов"_cp, 4);
    EXPECT_EQ(readPriceView("Иванов"_cp), 4);
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Иванов"_cp, "PriceViewIn"), 4);
    EXPECT_EQ(readPriceView("Петров"_cp), 1);
    for (const char* stored : {"0", "9", "-1", "abc"}) {
        // Stored as raw text, because writePriceView would refuse 0, 9 and -1 and takes no text
        // such as "abc".
        rt::putProfileString(core::kIniFile, "Петров"_cp, "PriceViewIn", stored);
        EXPECT_EQ(readPriceView("Петров"_cp), 1) << stored;
    }
    writePriceView("Петров"_cp, 9);  // never written
    // "abc" is the last value the loop stored, so finding it again shows that kind 9 was refused
    // and nothing was overwritten.
    EXPECT_EQ(rt::getProfileString(core::kIniFile, "Петров"_cp, "PriceViewIn"), "abc");
    writePriceView("", 3);  // no user: nothing kept
    EXPECT_EQ(readPriceView(""), 1);
}

}  // namespace
}  // namespace refbooks::testing
