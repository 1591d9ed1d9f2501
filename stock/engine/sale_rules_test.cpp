/*
 * Checks the sale arithmetic on records built in memory, with no data files involved. Prices,
 * price columns and stock are checked by value, netting by both sides of a pair, and the limit
 * tests by refusal text and by the counters left in the buffer. A limit case needs both Max and
 * Stop_OP set for its counter.
 */
#include "stock/engine/sale_rules.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace stock {
namespace {

using namespace rt::literals;
using rt::Decimal;

// The text must be a valid number, since the parse result is dereferenced unchecked.
Decimal d(std::string_view s) { return *Decimal::parse(s); }

TEST(SaleRules, TaxedPriceAddsTheRateAndRoundsToCents) {
    struct Case {
        const char* price;
        const char* rate;
        bool tax;
        const char* expected;
    } cases[] = {{"100.00", "5", true, "105.00"}, {"100.00", "5", false, "100.00"},
                 {"0.10", "5", true, "0.11"},     {"19.99", "20", true, "23.99"},
                 {"-10.00", "5", true, "-10.50"}, {"33.33", "0", true, "33.33"}};
    for (const Case& c : cases)
        EXPECT_EQ(taxedPrice(d(c.price), d(c.rate), c.tax), d(c.expected)) << c.price << " " << c.rate;
}

TEST(SaleRules, PriceColumnsAndOthers) {
    core::Goods g{};
    g.Price_R = Decimal(1);
    g.Price_O = Decimal(2);
    g.Price_M = Decimal(3);
    g.Price_U = Decimal(4);
    // Each price equals its column number, so a column mapped to the wrong field shows at once.
    for (std::size_t n = 1; n <= 4; ++n) g.Price_[n] = Decimal(static_cast<long>(4 + n));
    for (rt::Long column = 1; column <= 8; ++column) EXPECT_EQ(priceOfColumn(g, column), Decimal(column));
    EXPECT_FALSE(priceOfColumn(g, 0));
    EXPECT_FALSE(priceOfColumn(g, 9));
}

// Warehouse 2 holds 10 with 4 reserved; all warehouses 15 with 4 reserved.
TEST(SaleRules, StockAllowsUpToTheFreeOrRawStock) {
    core::Goods g{};
    g.Ost[2] = Decimal(10);
    g.Reserv[2] = Decimal(4);
    g.Ost[9] = Decimal(15);
    g.Reserv[9] = Decimal(4);
    // A line that held 3 may take 9 from warehouse 2, as 10 - 4 + 3 = 9, while 10 is refused. With
    // reservations ignored the bound is 10 + 3 = 13. A negative quantity passes here.
    struct Case {
        long quantity, before;
        bool ignore, allowed;
    } cases[] = {{6, 0, false, true},  {7, 0, false, false}, {10, 0, true, true}, {11, 0, true, false},
                 {9, 3, false, true},  {10, 3, false, false}, {-5, 0, false, true}, {13, 3, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(stockAllows(g, 2, Decimal(c.quantity), Decimal(c.before), c.ignore), c.allowed)
            << c.quantity << " before " << c.before << " ignore " << c.ignore;
    // Warehouse 2 still holds 10, so 6 can be refused only by the total of 5.
    g.Ost[9] = Decimal(5);  // the total stock limits too
    EXPECT_FALSE(stockAllows(g, 2, Decimal(6), Decimal(0), true));
}

TEST(SaleRules, NettingLeavesTheDifferenceOnTheLargerSide) {
    struct Case {
        long debit, credit, netDebit, netCredit;
    } cases[] = {{300, 100, 200, 0}, {300, 500, 0, 200}, {50, 50, 0, 0}, {0, 7, 0, 7}};
    // Pair 5 keeps its debit in counter 5 and its credit in counter 6; equal sides cancel to zero
    // on both.
    for (const Case& c : cases) {
        core::Client cl{};
        cl.Current[5] = Decimal(c.debit);
        cl.Current[6] = Decimal(c.credit);
        net(cl, 5);
        EXPECT_EQ(cl.Current[5].value(), Decimal(c.netDebit)) << c.debit << "/" << c.credit;
        EXPECT_EQ(cl.Current[6].value(), Decimal(c.netCredit)) << c.debit << "/" << c.credit;
    }
}

// The fixture gives each test a fresh client with zeroed counters, so no amounts carry over
// between tests.
class Limits : public ::testing::Test {
protected:
    core::Client c{};
};

TEST_F(Limits, InsertTestsTheOverallCreditThenThePaymentTypesPair) {
    c.Max[2] = Decimal(100);
    c.Stop_OP[2] = 1;
    EXPECT_FALSE(insertRefusal(c, Decimal(100), 5, "Нал"_cp));  // up to the limit
    EXPECT_EQ(c.Current[2].value(), Decimal(100));
    EXPECT_EQ(c.Current[4].value(), Decimal(100));
    EXPECT_EQ(c.Current[6].value(), Decimal(100));
    // The counters still hold the 100 of the first call, so one more cent makes 100.01 and passes
    // the limit.
    EXPECT_EQ(insertRefusal(c, d("0.01"), 5, "Нал"_cp),
              std::string("Операция запрещена по превышению общего кредита покупателя"_cp));

    // The overall credit has no ban flag on this client, so the test gets as far as the payment
    // type's pair, where 11 exceeds 10.
    core::Client p{};
    p.Max[6] = Decimal(10);
    p.Stop_OP[6] = 1;
    EXPECT_EQ(insertRefusal(p, Decimal(11), 5, "Нал"_cp),
              std::string("Операция запрещена по превышению дебета поставщика. Операция :Нал"_cp));
    core::Client free{};
    free.Max[2] = Decimal(0);  // a limit without its ban flag does not count
    EXPECT_FALSE(insertRefusal(free, Decimal(1000), 5, "Нал"_cp));
}

// With a zero credit limit the line passes only because the debit of 300 absorbs its 100, leaving
// 200 and no credit.
TEST_F(Limits, InsertNetsAgainstAnExistingDebit) {
    c.Current[1] = Decimal(300);
    c.Max[2] = Decimal(0);
    c.Stop_OP[2] = 1;
    EXPECT_FALSE(insertRefusal(c, Decimal(100), 5, {}));
    EXPECT_EQ(c.Current[1].value(), Decimal(200));
    EXPECT_EQ(c.Current[2].value(), Decimal(0));
}

TEST_F(Limits, ChangeTestsTheDifferenceOnEverySide) {
    // The change from 10 to 70 adds 60 to a credit of 100, and 160 exceeds 150.
    c.Current[2] = Decimal(100);
    c.Current[6] = Decimal(100);
    c.Max[2] = Decimal(150);
    c.Stop_OP[2] = 1;
    EXPECT_EQ(changeRefusal(c, Decimal(10), Decimal(70), 5),
              std::string("Операцию запрещена по превышению общего кредита клиента."_cp));
    core::Client t{};
    // Here only the payment type's credit is limited: 100 + 30 = 130 exceeds 120.
    t.Current[6] = Decimal(100);
    t.Max[6] = Decimal(120);
    t.Stop_OP[6] = 1;
    EXPECT_EQ(changeRefusal(t, Decimal(0), Decimal(30), 5),
              std::string("Операцию запрещена по превышению кредита типа оплаты."_cp));
    core::Client ok{};
    // The difference of -30 on an empty pair nets to a debit of 30, while counter 4 is never
    // netted and stays at -30.
    EXPECT_FALSE(changeRefusal(ok, Decimal(50), Decimal(20), 5));
    EXPECT_EQ(ok.Current[1].value(), Decimal(30));  // a smaller line leaves a debit
    EXPECT_EQ(ok.Current[4].value(), Decimal(-30));
}

// A pair n uses counters n and n + 1, so 19, which reaches counter 20, is the last one accepted.
TEST(SaleRules, PaymentTypePairsStayWithinTheCounters) {
    EXPECT_TRUE(validPair(1));
    EXPECT_TRUE(validPair(19));
    EXPECT_FALSE(validPair(20));
    EXPECT_FALSE(validPair(0));
}

}  // namespace
}  // namespace stock
