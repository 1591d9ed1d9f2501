/*
 * Checks that stores into whole-number types first cut the decimals and then wrap to the width of
 * the target, with one row of expected results per input.
 */
#include "platform/numeric/convert.h"

#include "platform/numeric/decimal_test_util.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using namespace testing_util;

// In the last row the value is 1 - 10^31. As 10^31 is 2^31 times an odd number, the low 32 bits
// are 0x80000001: -2147483647 as Long, and 1 in the low 16 and 8 bits.
TEST(IntegerStores, CutTowardsZeroThenWrap) {
    const struct {
        const char* in;
        Long l;
        ULong ul;
        Short s;
        Byte b;
    } cases[] = {
        {"2.9", 2, 2, 2, 2},
        {"-2.9", -2, 4294967294u, -2, 254},
        {"-0.5", 0, 0, 0, 0},
        {"4294967297", 1, 1, 1, 1},
        {"2147483648", -2147483647 - 1, 2147483648u, 0, 0},
        {"65535.5", 65535, 65535, -1, 255},
        {"-2147483648.99", -2147483647 - 1, 2147483648u, 0, 0},
        {kMax, 2147483647, 2147483647u, -1, 255},
        {"-9999999999999999999999999999999", -2147483647, 2147483649u, 1, 1},
    };
    for (const auto& c : cases) {
        const Decimal d = D(c.in);
        EXPECT_EQ(toLong(d), c.l) << c.in;
        EXPECT_EQ(toULong(d), c.ul) << c.in;
        EXPECT_EQ(toShort(d), c.s) << c.in;
        EXPECT_EQ(toByte(d), c.b) << c.in;
    }
    EXPECT_TRUE(integerPart(D("-12.99")) == -12);
    EXPECT_EQ(toReal(D("-12.25")), -12.25);
}

}  // namespace
}  // namespace rt
