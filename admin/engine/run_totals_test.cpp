/*
 * Checks party classification, counter arithmetic and the payment pair range on plain values, with
 * no files or transaction involved. The first two tests walk tables of named cases, and
 * SCOPED_TRACE adds the case name to a failure message.
 */
#include "admin/engine/run_totals.h"

#include <gtest/gtest.h>

namespace admin::engine {
namespace {

using rt::Decimal;

// Several cases sit on the borders of the ranges: warehouse 8 is accepted and 9 is not, and a
// client of 100 is refused on either side.
TEST(RunTotals, PartiesTellTheDirectionOnlyForAWarehouseAndAClient) {
    struct Case {
        const char* what;
        rt::Long from, to;
        std::optional<Direction> direction;
        int warehouse;
        rt::Long client;
    } cases[] = {
        {"a sale", 2, 200, Direction::Sale, 2, 200},
        {"a receipt", 301, 8, Direction::Receipt, 8, 301},
        {"a move", 1, 2, std::nullopt, 0, 0},
        {"a client of exactly 100", 100, 3, std::nullopt, 0, 0},
        {"to a client of exactly 100", 3, 100, std::nullopt, 0, 0},
        {"all warehouses together", 9, 200, std::nullopt, 0, 0},
        {"a party between warehouses and clients", 200, 50, std::nullopt, 0, 0},
        {"two clients", 200, 300, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = partiesOf(c.from, c.to);
        // A mismatch ends the test here, so the dereferences below run only when both sides hold a
        // value; the zeros in the nullopt rows are not compared.
        ASSERT_EQ(p.has_value(), c.direction.has_value());
        if (!p) continue;
        EXPECT_EQ(p->direction, *c.direction);
        EXPECT_EQ(p->warehouse, c.warehouse);
        EXPECT_EQ(p->client, c.client);
    }
}

// The client counters of a sale of 100.00 and a receipt of 30.00 of payment type 1, in either
// order, and of two sales of payment type 2.
TEST(RunTotals, ClientCountersAddTheTotalsAndNetTheBalancePairs) {
    struct Step {
        Direction direction;
        int total;
        rt::Long pair;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // Elements left out of the initializer are 0, so a short list still states all 20
        // counters.
        std::array<int, 20> expected;
    } cases[] = {
        {"sale then receipt", {{Direction::Sale, 100, 5}, {Direction::Receipt, 30, 5}},
         {70, 0, 100, 30, 70, 0}},
        {"receipt then sale", {{Direction::Receipt, 30, 5}, {Direction::Sale, 100, 5}},
         {70, 0, 100, 30, 70, 0}},
        {"a receipt alone", {{Direction::Receipt, 30, 19}},
         {0, 30, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}},
        {"equal amounts leave both at 0", {{Direction::Sale, 40, 7}, {Direction::Receipt, 40, 7}},
         {0, 0, 40, 40}},
        {"two payment types", {{Direction::Sale, 10, 5}, {Direction::Receipt, 25, 7}},
         {0, 15, 10, 25, 10, 0, 0, 25}},
    };
    // In the last case the sale of 10 sets counters 1, 3 and 5 to 10; the receipt of 25 then puts
    // 25 in counters 4 and 8 and turns the balance pair 10/25 into 0/15.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<Decimal, 20> sal{};
        for (const Step& s : c.steps) addToClientTotals(sal, s.direction, Decimal(s.total), s.pair);
        for (std::size_t k = 0; k < 20; ++k) EXPECT_EQ(sal[k], Decimal(c.expected[k])) << "counter " << k + 1;
    }
}

TEST(RunTotals, OnlyTheEightPaymentPairsCount) {
    for (rt::Long no : {5, 7, 9, 11, 13, 15, 17, 19}) EXPECT_TRUE(isPaymentPair(no)) << no;
    // 1, 3 and 21 are odd but outside the range, while 6 is inside it but even.
    for (rt::Long no : {0, 1, 3, 4, 6, 20, 21, -5}) EXPECT_FALSE(isPaymentPair(no)) << no;
}

}  // namespace
}  // namespace admin::engine
