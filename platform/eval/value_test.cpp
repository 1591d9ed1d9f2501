/*
 * Checks the values' arithmetic, text forms, truth, ordering and conversions, mostly through
 * tables of cases run by one loop. Results are compared by value and, where the kind is part of
 * the rule, by kind too, because compare treats an integer and an equal decimal as the same. The
 * tests share only the limits and the helper D, so they can run in any order.
 */
#include "platform/eval/value.h"

#include "platform/eval/value_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace rt {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Always gives a decimal, even for whole text: D("2") differs in kind from 2. The text must be
// numeric, since the optional is dereferenced unchecked.
Value D(const char* text) {
    return *Decimal::parse(text);
}

using BinaryOp = std::function<Value(const Value&, const Value&)>;

// The operands and the expected result are Values, so each row fixes the kinds by its literals: 1
// is an integer, 0.25 a real, "2" a string.
struct ArithmeticCase {
    const char* what;
    BinaryOp op;
    Value a, b, expected;
};

TEST(ValueArithmetic, KindsAndResults) {
    const ArithmeticCase cases[] = {
        {"int+int", add, 1, 2, 3},
        {"int overflow goes decimal", add, kMax, 1, D("9223372036854775808")},
        {"exact money", add, D("0.1"), D("0.2"), D("0.3")},
        {"int+decimal", add, 1, D("0.5"), D("1.5")},
        {"anything+real", add, D("1.5"), 0.25, 1.75},
        {"numeric strings", add, "2", " 3 ", 5},
        {"decimal string", add, "1.50", 1, D("2.50")},
        {"non-numeric string is 0", add, "abc", 1, 1},
        {"blank string is 0", subtract, "  ", 4, -4},
        {"sub overflow", subtract, kMin, 1, D("-9223372036854775809")},
        {"mul overflow", multiply, kMax, 2, D("18446744073709551614")},
        {"decimal product", multiply, D("1.25"), D("0.4"), D("0.500")},
        {"int/int is decimal", divide, 7, 2, D("3.5")},
        {"exact quotient", divide, 6, 3, D("2")},
        {"real quotient", divide, 1, 4.0, 0.25},
        {"mod sign of dividend", modulo, -7, 3, -1},
        {"mod negative divisor", modulo, 7, -3, 1},
        {"mod min by -1", modulo, kMin, -1, 0},
        {"decimal mod", modulo, D("7.5"), 2, D("1.5")},
        {"int power", exponentiate, 2, 10, 1024},
        {"negative base", exponentiate, -2, 3, -8},
        {"power overflow", exponentiate, 2, 64, D("18446744073709551616")},
        {"negative exponent", exponentiate, 2, -2, D("0.25")},
        {"fractional exponent", exponentiate, 4, D("0.5"), D("2")},
        {"real power", exponentiate, 2.0, 3, 8.0},
    };
    for (const auto& c : cases) {
        const Value r = c.op(c.a, c.b);
        // compare alone would pass an integer 2 where the decimal 2 is expected, so the kind is
        // checked on its own.
        EXPECT_EQ(r.kind(), c.expected.kind()) << c.what;
        EXPECT_EQ(compare(r, c.expected), 0) << c.what << ": " << r.text();
    }
}

TEST(ValueArithmetic, NegateKeepsKindAndWidens) {
    EXPECT_EQ(negate(5), Value(-5));
    EXPECT_EQ(negate(D("1.5")), D("-1.5"));
    EXPECT_EQ(negate(" 2 "), Value(-2));
    // The negated minimum is one above the int64 maximum, so it can only be held as a decimal.
    EXPECT_EQ(negate(kMin).kind(), Value::Kind::Decimal);
    EXPECT_EQ(negate(kMin).text(), "9223372036854775808");
}

TEST(ValueArithmetic, FailuresThrow) {
    // The rows reach different checks: a zero divisor is refused before dividing, -8.0 to the
    // power 0.5 gives NaN, and 1e300 squared gives infinity.
    const std::function<Value()> valueErrors[] = {
        [] { return divide(1, 0); },
        [] { return divide(1, D("0.00")); },
        [] { return divide(1.0, 0.0); },
        [] { return divide(1, "x"); },  // a non-numeric text is 0
        [] { return modulo(5, 0); },
        [] { return exponentiate(0, -1); },
        [] { return exponentiate(-8, D("0.5")); },
        [] { return exponentiate(-8.0, 0.5); },
        [] { return multiply(1e300, 1e300); },
    };
    for (const auto& f : valueErrors) EXPECT_THROW(f(), ValueError);
    // 10^30 overflows int64 but fits a decimal with its 31 digits; the product is what fails, and
    // with the decimal's own exception type.
    EXPECT_THROW(multiply(exponentiate(10, 30), exponentiate(10, 30)), DecimalError);  // 61 digits
}

TEST(ValueText, NumbersAsText) {
    // The real rows cover each way of writing: whole below 1e15, 15 digits, and full digits where
    // 15 would need an exponent, as for 1e-7 or 1.5e20.
    const struct {
        Value v;
        const char* text;
    } cases[] = {
        {12, "12"},
        {-12, "-12"},
        {D("2.50"), "2.5"},
        {D("3.00"), "3"},
        {D("-0.25"), "-0.25"},
        {3.0, "3"},
        {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {1.5e20, "150000000000000000000"},
        {-1e15, "-1000000000000000"},
        {1234567890123456.75, "1234567890123456.8"},
        {1e-7, "0.0000001"},
        {"  a ", "  a "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.text(), c.text);
    EXPECT_EQ(concat(D("2.50"), "!").string(), "2.5!");
    // Two numbers are joined as texts, not added.
    EXPECT_EQ(concat(1, 2).string(), "12");
}

TEST(ValueText, ReadingNumbers) {
    const struct {
        const char* text;
        std::optional<Value> number;
    } cases[] = {
        {"12", 12},
        {" -5 ", -5},
        {"7.", 7},
        {"1.50", D("1.50")},
        {"99999999999999999999", D("99999999999999999999")},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Value> n = parseNumber(c.text);
        // Must stop the test on a mismatch, because the expected number is dereferenced below
        // whenever n has a value.
        ASSERT_EQ(n.has_value(), c.number.has_value()) << c.text;
        if (n) {
            // Uses == and not compare, so "7." has to give the integer 7 and not a decimal.
            EXPECT_EQ(*n, *c.number) << c.text;
        }
    }
}

TEST(ValueTruth, NumbersAndStrings) {
    // "0" is true as a string although the number 0 is false; only blank text is false.
    const struct {
        Value v;
        bool truth;
    } cases[] = {
        {0, false},  {-1, true},     {D("0.00"), false}, {D("0.01"), true}, {0.0, false},
        {"", false}, {"   ", false}, {"0", true},        {" x", true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.truth(), c.truth) << c.v.text();
}

TEST(ValueCompare, MixedKinds) {
    const struct {
        Value a, b;
        int sign;
    } cases[] = {
        {1, D("1.00"), 0},  {2, 1.5, 1},    {D("0.1"), 0.1, 0},
        {"AB", "AB   ", 0}, {"a", "B", -1},  // letters: a A b B ...
        {"B", "a", 1},      {5, " 5", 0},    // numeric text compares as a number
        {5, "5.0", 0},      {10, "9", 1},    // not as text, where "10" < "9"
        {10, "A", -1},                       // non-numeric text: compared as texts
        {0, "", 1},                          // blank text is not numeric
        {"", 0, -1},
    };
    for (const auto& c : cases) {
        const int s = compare(c.a, c.b);
        // Only the sign is checked, as the header promises no particular magnitude.
        EXPECT_EQ((s > 0) - (s < 0), c.sign) << c.a.text() << " ? " << c.b.text();
    }
}

TEST(ValueConversion, ToInt64CutsAndChecksRange) {
    // Cutting goes towards zero: -2.9 gives -2, where rounding down would give -3.
    EXPECT_EQ(Value(D("-2.9")).toInt64(), -2);
    EXPECT_EQ(Value(2.9).toInt64(), 2);
    EXPECT_EQ(Value(" 41 ").toInt64(), 41);
    EXPECT_THROW(Value(1e30).toInt64(), ValueError);
    // The constructor widens an unsigned value above the int64 maximum instead of letting it wrap
    // to -1.
    EXPECT_EQ(Value(std::numeric_limits<std::uint64_t>::max()).kind(), Value::Kind::Decimal);
}

}  // namespace
}  // namespace rt
