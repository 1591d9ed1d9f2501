/*
 * Holds Decimal's arithmetic to exact results, mostly as printed text, so that a wrong scale fails
 * as surely as a wrong digit. Literals from tables are parsed with D, run through an operation and
 * compared. The limit of 31 digits runs through the tests: decimals are rounded away to stay
 * within it, and an integer part that is too long raises Overflow. Failures are told apart by the
 * kind that kindOf returns.
 */
#include "platform/numeric/decimal.h"

#include "platform/numeric/decimal_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

using namespace testing_util;

struct RoundCase {
    const char* in;
    int places;
    const char* rounded;
    const char* truncated;
};

TEST(DecimalRounding, HalfAwayFromZeroAndCutTowardsZero) {
    // Rounding can lengthen the integer part: 9.995 carries to 10.00 while the cut gives 9.99. A
    // result of zero loses its sign, as -0.004 becomes 0.00, and missing decimals are filled with
    // zeros.
    const RoundCase cases[] = {
        {"2.345", 2, "2.35", "2.34"},
        {"-2.345", 2, "-2.35", "-2.34"},
        {"2.3449", 2, "2.34", "2.34"},
        {"9.995", 2, "10.00", "9.99"},
        {"-9.995", 2, "-10.00", "-9.99"},
        {"0.5", 0, "1", "0"},
        {"-0.5", 0, "-1", "0"},
        {"0.4999999", 0, "0", "0"},
        {"1.25", 1, "1.3", "1.2"},
        {"1.35", 1, "1.4", "1.3"},
        {"2.5", 0, "3", "2"},
        {"99.5", 0, "100", "99"},
        {"-0.004", 2, "0.00", "0.00"},
        {"0.005", 2, "0.01", "0.00"},
        {"99999999999999999999999999999.95", 1, "100000000000000000000000000000.0",
         "99999999999999999999999999999.9"},
        {"1.2", 4, "1.2000", "1.2000"},
        {kMax, 2, kMax, kMax},  // no room for decimals: value kept as is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.in).rounded(c.places).toString(), c.rounded) << c.in << " @" << c.places;
        EXPECT_EQ(D(c.in).truncated(c.places).toString(), c.truncated) << c.in << " @" << c.places;
    }
}

TEST(DecimalRounding, HalfBoundaryAtEveryPlace) {
    // Stops short of maxScale because half and below need p + 1 decimals. At p = 2 they are 0.005
    // and 0.004, which go to 0.01 and 0.
    for (int p = 0; p < Decimal::maxScale; ++p) {
        const Decimal half = Decimal::fromMantissa(5, p + 1);   // 0.0..05
        const Decimal below = Decimal::fromMantissa(4, p + 1);  // 0.0..04
        const Decimal unit = Decimal::fromMantissa(1, p);       // 0.0..1
        EXPECT_EQ(half.rounded(p), unit) << p;
        EXPECT_EQ((-half).rounded(p), -unit) << p;
        EXPECT_TRUE(below.rounded(p).isZero()) << p;
        EXPECT_TRUE((-below).rounded(p).isZero()) << p;
        // Equality ignores the scale, so the scale is checked separately.
        EXPECT_EQ(half.rounded(p).scale(), p);
    }
}

TEST(DecimalRounding, BadPlacesThrow) {
    EXPECT_EQ(kindOf([] { (void)D("1.5").rounded(-1); }), DecimalError::Kind::Invalid);
    EXPECT_EQ(kindOf([] { (void)D("1.5").truncated(32); }), DecimalError::Kind::Invalid);
}

TEST(DecimalConversion, WholeNumbersCutTowardsZero) {
    const struct {
        const char* in;
        std::int64_t out;
    } cases[] = {
        {"2.999", 2}, {"-2.999", -2}, {"0.9", 0}, {"-0.9", 0},
        {"123456789012.5", 123456789012}, {"-9223372036854775808.9", INT64_MIN},
    };
    // The fraction goes before the range is judged: -9223372036854775808.9 still fits as
    // INT64_MIN, while 2^63, one above the largest value, does not.
    for (const auto& c : cases) EXPECT_EQ(D(c.in).toInt64(), c.out) << c.in;
    EXPECT_EQ(kindOf([] { (void)D("9223372036854775808").toInt64(); }), DecimalError::Kind::Overflow);
}

struct ArithCase {
    const char* a;
    char op;
    const char* b;
    const char* result;  // exact text, so the scale is checked too
};

// Any operator other than the first four means remainder. Exceptions pass through to the caller,
// which the overflow table relies on.
Decimal apply(const Decimal& a, char op, const Decimal& b) {
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return a / b;
    default: return a % b;
    }
}

TEST(DecimalArithmetic, ResultsAndScales) {
    // A sum takes the larger scale (1.50 + 2.5 = 4.00) and a product adds the scales (1.25 * 1.25
    // = 1.5625). An exact quotient keeps at least the larger scale of its operands, so 10.00 / 4
    // is 2.50. 3*10^29 / (3*10^30 + 1) falls short of 0.1 by about 3.3*10^-32, less than half a
    // unit in the 31st decimal, so it rounds to 0.1 and its trailing zeros go. A remainder takes
    // the sign of the left operand.
    const ArithCase cases[] = {
        {"1.50", '+', "2.5", "4.00"},
        {"0.1", '-', "0.30", "-0.20"},
        {"-1", '+', "1", "0"},
        {"0.10", '+', "0.20", "0.30"},
        {"1.5", '*', "2", "3.0"},
        {"1.25", '*', "1.25", "1.5625"},
        {"-2", '*', "0.5", "-1.0"},
        {"-2", '*', "-0.5", "1.0"},
        {"10", '/', "4", "2.5"},
        {"10.00", '/', "4", "2.50"},
        {"6", '/', "3", "2"},
        {"1", '/', "3", "0.3333333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666666667"},
        {"-2", '/', "3", "-0.6666666666666666666666666666667"},
        {"10", '/', "3", "3.333333333333333333333333333333"},
        {"1", '/', "-8", "-0.125"},
        {"1", '/', "0.001", "1000.000"},
        {"0.001", '/', "1000", "0.000001"},
        {"300000000000000000000000000000", '/', "3000000000000000000000000000001", "0.1"},
        {"0", '/', "7.25", "0.00"},
        {"7", '%', "3", "1"},
        {"-7", '%', "3", "-1"},
        {"7", '%', "-3", "1"},
        {"5.5", '%', "2", "1.5"},
        {"1", '%', "0.3", "0.1"},
        {"-0.75", '%', "0.5", "-0.25"},
        {"0.00001", '%', "1000", "0.00001"},
        {"1000", '%', "0.0003", "0.0001"},
        {kMax, '%', "0.0000000000000000000000000000007", "0.0000000000000000000000000000006"},
    };
    // Aligned to 31 decimals, kMax in the last row has 62 digits, more than 128 bits hold. 10^31
    // leaves 3 on division by 7, so (10^31 - 1) * 10^31 leaves 2 * 3 = 6.
    for (const auto& c : cases)
        EXPECT_EQ(apply(D(c.a), c.op, D(c.b)).toString(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
}

TEST(DecimalArithmetic, ThirtyOneDigitEdges) {
    // Products are rounded from their full length: 1.0000000000000001 squared has 32 decimals, of
    // which 30 fit beside the integer digit. 0.5 * 10^-31 lies halfway to the last decimal and
    // goes up to 10^-31, while 0.4 * 10^-31 goes to zero with its 31 decimals still printed.
    const ArithCase cases[] = {
        {kMax, '-', "1", "9999999999999999999999999999998"},
        {kMax, '+', "0.4", kMax},  // 32 digits exactly: decimals give way
        {"-9999999999999999999999999999998", '-', "0.5", "-9999999999999999999999999999999"},
        {kMax, '*', "0.1", "999999999999999999999999999999.9"},
        {"1.0000000000000001", '*', "1.0000000000000001", "1.000000000000000200000000000000"},
        {"0.5", '*', "0.0000000000000000000000000000001", "0.0000000000000000000000000000001"},
        {"-0.5", '*', "0.0000000000000000000000000000001", "-0.0000000000000000000000000000001"},
        {"0.4", '*', "0.0000000000000000000000000000001", "0.0000000000000000000000000000000"},
        {"1000000000000000", '*', "1000000000000000", "1000000000000000000000000000000"},
        {"0.0000000000000000000000000000001", '+', "1000000000000000000000000000000",
         "1000000000000000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply(D(c.a), c.op, D(c.b)).toString(), c.result) << c.a << ' ' << c.op << ' ' << c.b;

    // With no decimals left to drop, a 32-digit integer part cannot be shortened: 9999999999999999
    // squared is just under 10^32. The result column is not read in this table.
    const ArithCase overflows[] = {
        {kMax, '+', "1", ""},
        {kMax, '+', "0.5", ""},  // rounds up into a 32nd digit
        {"-9999999999999999999999999999999", '-', "1", ""},
        {kMax, '*', "10", ""},
        {"9999999999999999", '*', "9999999999999999", ""},
        {kMax, '/', "0.1", ""},
        {"1", '/', "0.0000000000000000000000000000001", ""},  // 10^31 needs 32 digits
    };
    for (const auto& c : overflows)
        EXPECT_EQ(kindOf([&] { (void)apply(D(c.a), c.op, D(c.b)); }), DecimalError::Kind::Overflow)
            << c.a << ' ' << c.op << ' ' << c.b;
}

TEST(DecimalArithmetic, DivisionByZeroThrows) {
    EXPECT_EQ(kindOf([] { (void)(D("1") / D("0.00")); }), DecimalError::Kind::DivideByZero);
    EXPECT_EQ(kindOf([] { (void)(D("1") % D("0")); }), DecimalError::Kind::DivideByZero);
    Decimal x = 5;
    // Code that catches std::domain_error must also catch a division by zero.
    EXPECT_THROW(x /= 0, std::domain_error);
    EXPECT_EQ(x, 5);  // unchanged after the failure
}

TEST(DecimalArithmetic, StoredResultsKeepMoreInsideThanOutside) {
    // Only the final result may be rounded: 1/3 taken as 0.33 first would give 0.99.
    EXPECT_EQ((Decimal(1) / 3 * 3).rounded(2).toString(), "1.00");
    EXPECT_EQ((Decimal(10) / 3).rounded(2).toString(), "3.33");
    EXPECT_EQ((Decimal(2) / 3).rounded(2).toString(), "0.67");
    // price without VAT: 118.00 * 100 / 118 is exact again
    EXPECT_EQ((D("118.00") * 100 / 118).rounded(2).toString(), "100.00");

    Decimal sum;
    for (int i = 0; i < 100000; ++i) sum += D("0.01");
    EXPECT_EQ(sum.toString(), "1000.00");
    for (int i = 0; i < 100000; ++i) sum -= D("0.01");
    EXPECT_TRUE(sum.isZero());
}

TEST(DecimalCompare, ByValueIgnoringScale) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.50", "1.5", 0},
        {"0.00", "0", 0},
        {"-0", "0", 0},
        {"-0.1", "0", -1},
        {"-1.5", "-1.25", -1},
        {"-0.5", "0.3", -1},
        {"2", "1.999999999999999999999999999999", 1},
        {"-2", "-1.999999999999999999999999999999", -1},
        {kMax, "-9999999999999999999999999999999", 1},
        {"0.0000000000000000000000000000001", "0", 1},
    };
    for (const auto& c : cases) {
        // The result of <=> compares only with a literal 0, so it is turned into an int that can
        // be checked against the table and printed.
        const auto r = D(c.a) <=> D(c.b);
        const int got = r < 0 ? -1 : (r > 0 ? 1 : 0);
        EXPECT_EQ(got, c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(D(c.a) == D(c.b), c.order == 0) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(D("3.000") == 3);
    EXPECT_TRUE(2 < D("2.01"));
}

TEST(DecimalMisc, FromMantissaIntegerDigitsAndTrim) {
    EXPECT_EQ(Decimal::fromMantissa(12345, 2).toString(), "123.45");
    EXPECT_EQ(Decimal::fromMantissa(-5, 3).toString(), "-0.005");
    const __int128 e31 = __int128(1000000000000000LL) * 10000000000000000LL;  // 10^31
    // With one decimal the 32-digit mantissa can still be used: 10^30 + 0.5 rounds to 10^30 + 1.
    // At scale 0 there is no decimal to give up, hence the Overflow below.
    EXPECT_EQ(Decimal::fromMantissa(e31 + 5, 1).toString(), "1000000000000000000000000000001");
    EXPECT_EQ(kindOf([&] { (void)Decimal::fromMantissa(e31, 0); }), DecimalError::Kind::Overflow);
    EXPECT_EQ(kindOf([] { (void)Decimal::fromMantissa(1, 32); }), DecimalError::Kind::Invalid);

    // integerDigits leaves out a zero before the point, so 0.5 has 0. trimmed drops only zeros
    // after the point: 100 stays whole.
    const struct {
        const char* in;
        int digits;
        const char* trimmed;
    } cases[] = {
        {"0.5", 0, "0.5"}, {"12.300", 2, "12.3"}, {"-999.90", 3, "-999.9"},
        {"0.000", 0, "0"}, {kMax, 31, kMax}, {"100", 3, "100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.in).integerDigits(), c.digits) << c.in;
        EXPECT_EQ(D(c.in).trimmed().toString(), c.trimmed) << c.in;
    }
    EXPECT_EQ(D("2.5000").trimmed(2).toString(), "2.50");
    EXPECT_EQ(D("3").trimmed(2).toString(), "3");
    EXPECT_EQ(abs(D("-1.25")).toString(), "1.25");
    EXPECT_EQ(D("-1.25").sign(), -1);
    EXPECT_EQ(D("0.00").sign(), 0);
}

TEST(DecimalPower, WholeAndFractionalExponents) {
    const struct {
        const char* base;
        const char* exp;
        const char* result;
    } cases[] = {
        {"2", "10", "1024"},
        {"1.5", "2", "2.25"},
        {"2", "-2", "0.25"},
        {"-2", "3", "-8"},
        {"-2", "2.0", "4"},
        {"0", "0", "1"},
        {"1.1", "0", "1"},
        {"10", "-40", "0"},
        {"4", "0.5", "2"},
        {"0", "2.5", "0"},
    };
    // Compared by value, so these rows say nothing about the scale. 10^-40 is below the last
    // possible decimal and comes out as 0; the exponent 2.0 counts as whole, so a negative base is
    // allowed.
    for (const auto& c : cases)
        EXPECT_EQ(power(D(c.base), D(c.exp)), D(c.result)) << c.base << " ^ " << c.exp;
    // Twelve factors with two decimals each give 24 decimals, which fit, so the text is exact.
    EXPECT_EQ(power(D("1.01"), 12).toString(), "1.126825030131969720661201");
    // 0^-1 would be 1/0, a fractional power of a negative base has no real result, and 10^40 needs
    // 41 digits.
    EXPECT_EQ(kindOf([] { (void)power(0, -1); }), DecimalError::Kind::DivideByZero);
    EXPECT_EQ(kindOf([] { (void)power(-4, D("0.5")); }), DecimalError::Kind::Invalid);
    EXPECT_EQ(kindOf([] { (void)power(10, 40); }), DecimalError::Kind::Overflow);
}

}  // namespace
}  // namespace rt
