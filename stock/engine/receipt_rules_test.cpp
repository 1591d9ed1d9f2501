/*
 * Checks the price arithmetic, the maximum price and the supplier's limits on records built in
 * memory, so no file, lock or transaction takes part. Tables hold the cases where only numbers
 * differ, and limited() makes a client with a single counter, limit and ban set. Refusal texts are
 * compared whole, so a change of wording in the rules must be repeated here.
 */
#include "stock/engine/receipt_rules.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace stock {
namespace {

using namespace rt::literals;
using rt::Decimal;

// Takes the parsed value without a test, so it is meant for literals known to be numbers.
Decimal d(std::string_view s) { return *Decimal::parse(s); }

TEST(ReceiptPrices, PriceWithoutTaxFollowsTheReceiptsChoice) {
    struct Case {
        const char *price, *rate;
        bool includes;
        const char* expected;
    } cases[] = {{"105", "5", true, "100.00"}, {"105", "5", false, "105.00"}, {"100", "0", true, "100.00"},
                 {"10", "3", true, "9.71"},    {"0.01", "5", true, "0.01"}};
    // Two rows turn on rounding: 1000 / 103 = 9.708... becomes 9.71, and 1 / 105 = 0.0095...
    // becomes 0.01 again.
    for (const Case& c : cases)
        EXPECT_EQ(priceWithoutTax(d(c.price), d(c.rate), c.includes).toString(2), c.expected) << c.price << " " << c.rate;
}

TEST(ReceiptPrices, MaximumReceiptPriceRefusesOrFollows) {
    core::Goods g{};
    g.Price_M = Decimal(50);
    g.Stop_M = 1;
    const auto refusal = applyMaxPrice(g, Decimal(51));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, std::string("Запрешено принимать этот товар по цене выше "_cp) + "50.00");
    // A refused price must not move the maximum.
    EXPECT_EQ(g.Price_M.value(), Decimal(50));
    // A price equal to the maximum is within it, even while Stop_M is 1.
    EXPECT_FALSE(applyMaxPrice(g, Decimal(50)));
    g.Stop_M = 0;
    EXPECT_FALSE(applyMaxPrice(g, Decimal(70)));
    EXPECT_EQ(g.Price_M.value(), Decimal(70));
}

// The other counters have no ban set, so a refusal can come only from counter n.
core::Client limited(int n, long current, long max, rt::Byte stop) {
    core::Client c{};
    c.Current[static_cast<std::size_t>(n)] = Decimal(current);
    c.Max[static_cast<std::size_t>(n)] = Decimal(max);
    c.Stop_OP[static_cast<std::size_t>(n)] = stop;
    return c;
}

TEST(ReceiptLimits, InsertTestsOverallThenPaymentTypeDebitOnlyWhereBanned) {
    struct Case {
        int counter;
        long current, max;
        rt::Byte stop;
        const char* refusal;  // UTF-8 beginning, empty: allowed
    } cases[] = {
        {1, 50, 100, 1, ""},
        {1, 60, 100, 1, "Операция запрещена по превышению общего дебета поставщика"},
        {1, 60, 100, 0, ""},
        {5, 60, 100, 1, "Операция запрещена по превышению дебета поставщика. Операция :Наличные"},
        {5, 60, 100, 0, ""},
    };
    for (const Case& c : cases) {
        // Made anew for each row, because the call changes the counters. The cost of 50 brings 50
        // to exactly 100, which passes, and 60 to 110, which is refused only where the ban is set.
        core::Client cl = limited(c.counter, c.current, c.max, c.stop);
        const auto r = receiptInsertRefusal(cl, Decimal(50), 5, "Наличные"_cp);
        EXPECT_EQ(r.value_or(""), rt::fromUtf8(c.refusal)) << c.counter << " " << c.current;
    }
}

TEST(ReceiptLimits, InsertRaisesTurnoverAndNetsThePairs) {
    core::Client c{};
    c.Current[2] = Decimal(30);  // a credit the new debit eats
    c.Current[6] = Decimal(80);
    // The smaller side is taken off both: 50 against 30 leaves 20 and 0, 50 against 80 leaves 0
    // and 30.
    EXPECT_FALSE(receiptInsertRefusal(c, Decimal(50), 5, {}));
    EXPECT_EQ(c.Current[1].value(), Decimal(20));
    EXPECT_EQ(c.Current[2].value(), Decimal(0));
    EXPECT_EQ(c.Current[3].value(), Decimal(50));
    EXPECT_EQ(c.Current[5].value(), Decimal(0));
    EXPECT_EQ(c.Current[6].value(), Decimal(30));
}

TEST(ReceiptLimits, ChangeTestsDebitAndCreditOfBothPairs) {
    struct Case {
        int counter;
        long current, max, s0, s1;
        const char* refusal;
    } cases[] = {
        {1, 90, 100, 10, 30, "Операцию запрещена по превышению общего дебета клиента."},
        {2, 120, 100, 30, 10, "Операцию запрещена по превышению общего кредита клиента."},
        {5, 90, 100, 10, 30, "Операцию запрещена по превышению дебета типа оплаты."},
        {6, 120, 100, 30, 10, "Операцию запрещена по превышению кредита типа оплаты."},
        {1, 90, 100, 30, 10, ""},
    };
    // The debit rows go from 90 by 30 - 10 = 20 to 110, above 100; the last row goes down to 70
    // and passes. In the credit rows 120 is above the limit before the change.
    for (const Case& c : cases) {
        core::Client cl = limited(c.counter, c.current, c.max, 1);
        const auto r = receiptChangeRefusal(cl, Decimal(c.s0), Decimal(c.s1), 5);
        EXPECT_EQ(r.value_or(""), rt::fromUtf8(c.refusal)) << c.counter;
    }
}

// A pair takes counters n and n + 1, so 19 is accepted and 20 is not.
TEST(ReceiptLimits, PayPairMustFitTheCounters) {
    EXPECT_TRUE(validPair(5));
    EXPECT_TRUE(validPair(19));
    EXPECT_FALSE(validPair(0));
    EXPECT_FALSE(validPair(20));
}

}  // namespace
}  // namespace stock
