/*
 * Checks the counter rules on client records in memory, without files: netting, the range of pair
 * starts and overflow.
 */
#include "cash/engine/counters.h"

#include "platform/numeric/decimal_error.h"

#include <gtest/gtest.h>

namespace cash {
namespace {

rt::Decimal dec(const char* t) { return rt::Decimal::parse(t).value(); }

TEST(Counters, NettingKeepsTheDifferenceOnTheGreaterSide) {
    struct Case {
        // The pair before netting (a, b) and after it (a2, b2). A negative value counts as the
        // smaller one: 0 and -40 give 0 - (-40) = 40 on the first side.
        const char *a, *b, *a2, *b2;
    } cases[] = {{"500", "200", "300", "0"}, {"200", "500", "0", "300"}, {"70", "70", "0", "0"},
                 {"0", "-40", "40", "0"},   {"-10", "0", "0", "10"}};
    for (const Case& c : cases) {
        core::Client client{};
        client.Current[7] = dec(c.a);
        client.Current[8] = dec(c.b);
        netPair(client, 7);
        EXPECT_EQ(rt::Decimal(client.Current[7]), dec(c.a2)) << c.a << "/" << c.b;
        EXPECT_EQ(rt::Decimal(client.Current[8]), dec(c.b2)) << c.a << "/" << c.b;
    }
}

TEST(Counters, PairsLieWithinTheTwentyCounters) {
    // 19 is the last start, since its pair is 19 and 20.
    for (long n : {1L, 5L, 19L}) EXPECT_TRUE(isPairStart(n)) << n;
    for (long n : {0L, -1L, 20L, 21L}) EXPECT_FALSE(isPairStart(n)) << n;
}

TEST(Counters, ACounterThatWouldNotFitThrows) {
    core::Client client{};
    // The largest value of 13 digits with 2 decimals, so adding 1 cannot fit.
    client.Current[3] = dec("99999999999.99");
    EXPECT_THROW(postToCounters(client, dec("1"), 5), rt::DecimalError);
}

}  // namespace
}  // namespace cash
