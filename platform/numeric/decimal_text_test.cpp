/*
 * Covers the ways in and out of Decimal: parsing and printing text, and converting from and to
 * double. Tables fix the accepted spellings, the refused ones and the printed form, and a seeded
 * random loop then checks that parsing undoes printing. The double tests turn on where rounding
 * happens, since most decimal fractions have no exact binary form.
 */
#include "platform/numeric/decimal.h"

#include "platform/numeric/decimal_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace rt {
namespace {

using namespace testing_util;

TEST(DecimalParse, AcceptsPlainNumbers) {
    // Leading zeros do not count towards the 31 digits, so the long row of zeros before a 1 is
    // accepted. The mantissas around 2^64 sit where toString moves from its 128-bit loop to the
    // 64-bit one, with and without a point.
    const struct {
        const char* in;
        const char* printed;
    } cases[] = {
        {"  -123.4500 ", "-123.4500"},
        {"+5", "5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"007", "7"},
        {"-0", "0"},
        {"\t1.0\t", "1.0"},
        {"0.0000000000000000000000000000001", "0.0000000000000000000000000000001"},
        {kMax, kMax},
        {"00000000000000000000000000000000000001", "1"},
        {"-999999999999999999999.9999999999", "-999999999999999999999.9999999999"},
        {"18446744073709551615", "18446744073709551615"},  // the last 64-bit mantissa
        {"18446744073709551616", "18446744073709551616"},
        {"-1844674407370955161.6", "-1844674407370955161.6"},
        {"0.18446744073709551616", "0.18446744073709551616"},
    };
    for (const auto& c : cases) {
        const auto d = Decimal::parse(c.in);
        ASSERT_TRUE(d.has_value()) << '"' << c.in << '"';
        EXPECT_EQ(d->toString(), c.printed) << '"' << c.in << '"';
    }
}

TEST(DecimalParse, RejectsGarbage) {
    // Numbers that are too long are refused, not rounded, even where the excess digits are zeros,
    // as in 1 followed by 31 zero decimals.
    const char* const bad[] = {
        "", "   ", "-", "+", ".", "1.2.3", "1,5", "1e5", "- 5", "5-", "abc", "12a", "+-1", "1 000",
        "10000000000000000000000000000000",      // 32 digits
        "1.0000000000000000000000000000000",     // 32 digits
        "0.00000000000000000000000000000001",    // 32 decimals
    };
    for (const char* s : bad) EXPECT_FALSE(Decimal::parse(s).has_value()) << '"' << s << '"';
}

TEST(DecimalText, PrintParseRoundTrip) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 2000; ++i) {
        // One to 31 digits keep |m| below 10^31, and the scale runs from 0 to 31, so fromMantissa
        // has nothing to round and an exact match can be expected.
        const int digits = int(rng() % 31) + 1;
        __int128 m = 0;
        for (int k = 0; k < digits; ++k) m = m * 10 + __int128(rng() % 10);
        if (rng() % 2) m = -m;
        const int scale = int(rng() % 32);
        const Decimal d = Decimal::fromMantissa(m, scale);
        const std::string text = d.toString();
        const auto back = Decimal::parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The comparison is made first so that gtest is handed a bool and not an __int128.
        EXPECT_EQ(back->mantissa() == m, true) << text;
        EXPECT_EQ(back->scale(), scale) << text;
        EXPECT_EQ(back->toString(), text);
    }
}

TEST(DecimalText, ToStringWithPlaces) {
    const struct {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.35"}, {"5", 2, "5.00"},   {"-0.004", 2, "0.00"}, {"-1.5", 0, "-2"},
        {"0.05", 1, "0.1"},   {"12.5", 0, "13"},  {kMax, 2, "9999999999999999999999999999999.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.in).toString(c.places), c.out) << c.in;
}

TEST(DecimalDouble, FromDoubleAtFifteenDigits) {
    // 1/3 shows the 15-digit limit: fifteen threes, then zeros up to scale 31. 1e25 needs 26
    // digits before the point, which leaves 5 of the 15 decimals asked for.
    const struct {
        double in;
        int scale;
        const char* out;
    } cases[] = {
        {2.675, 2, "2.68"},  // binary value is 2.67499999...
        {-2.675, 2, "-2.68"},
        {1.005, 2, "1.01"},
        {0.1, 15, "0.100000000000000"},
        {1e-20, 15, "0.000000000000000"},
        {123456.789, 2, "123456.79"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {-0.0, 2, "0.00"},
        {1e30, 0, "1000000000000000000000000000000"},
        {1e25, 15, "10000000000000000000000000.00000"},  // decimals give way
        {1.0 / 3.0, 31, "0.3333333333333330000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decimal::fromDouble(c.in, c.scale).toString(), c.out) << c.in;
    // Pins the default scale: 15 decimals even where one would do.
    EXPECT_EQ(Decimal::fromDouble(2.5).scale(), 15);

    EXPECT_EQ(kindOf([] { (void)Decimal::fromDouble(std::nan("")); }), DecimalError::Kind::Invalid);
    EXPECT_EQ(kindOf([] { (void)Decimal::fromDouble(std::numeric_limits<double>::infinity()); }),
              DecimalError::Kind::Invalid);
    EXPECT_EQ(kindOf([] { (void)Decimal::fromDouble(1e31, 0); }), DecimalError::Kind::Overflow);
    EXPECT_EQ(kindOf([] { (void)Decimal::fromDouble(1.0, 32); }), DecimalError::Kind::Invalid);
}

TEST(DecimalDouble, ToDoubleIsNearest) {
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {"0.1", 0.1},
        {"-12.5", -12.5},
        {"0.0000000000000000000000000000001", 1e-31},
        {kMax, 1e31},
        {"1234567890123456789.123", 1234567890123456789.123},
        {"0.3333333333333333333333333333333", 1.0 / 3.0},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.in).toDouble(), c.out) << c.in;
}

}  // namespace
}  // namespace rt
