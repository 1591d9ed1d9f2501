/*
 * Checks a fixed-size decimal field from two sides. On the value side, a Decimal, integer or
 * double is assigned, rounded to the field's places, and then either stored or refused with the
 * old content kept. On the storage side, raw integers and packed bytes are compared with
 * hand-written images, then written and read back at widths 1 to 31. The helpers D and kindOf
 * report an unparsable literal or a missing exception as a failure of their own.
 */
#include "platform/numeric/decimal_field.h"

#include "platform/numeric/decimal_test_util.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace rt {
namespace {

using namespace testing_util;

using Money = DecimalField<7, 2>;

TEST(DecimalField, AssignRoundsToItsPlaces) {
    const struct {
        const char* in;
        const char* stored;
    } cases[] = {
        {"12345.675", "12345.68"}, {"-12345.675", "-12345.68"}, {"99999.994", "99999.99"},
        {"-99999.99", "-99999.99"}, {"0.005", "0.01"},          {"-0.004", "0.00"},
        {"7", "7.00"},              {"0.0000000000000000000000000000001", "0.00"},
    };
    for (const auto& c : cases) {
        Money f;
        f = D(c.in);
        EXPECT_EQ(f.value().toString(), c.stored) << c.in;
    }
    Money f;
    f = 5;
    EXPECT_EQ(f.raw(), 500);
    // The double nearest to 2.675 lies slightly below it, so 268 comes out only if the value is
    // read as decimal digits before it is rounded; rounding the binary value would give 267.
    f = 2.675;
    EXPECT_EQ(f.raw(), 268);
    f = -3.999;
    EXPECT_EQ(f.toInt64(), -4);  // -4.00 after rounding
    f = D("-3.99");
    EXPECT_EQ(f.toInt64(), -3);
}

TEST(DecimalField, ValueThatDoesNotFitIsRefusedAndFieldKept) {
    // 99999.995 is below 100000 but rounds to 100000.00, eight digits for a width of seven, so the
    // fit has to be judged after rounding.
    const char* const tooBig[] = {"99999.995", "100000", "-100000.00", "9999999999999999999999999999999"};
    for (const char* s : tooBig) {
        Money f;
        f = D("1.23");
        EXPECT_EQ(kindOf([&] { f = D(s); }), DecimalError::Kind::Overflow) << s;
        EXPECT_FALSE(f.tryAssign(D(s))) << s;
        EXPECT_EQ(f.value().toString(), "1.23") << s;
    }
    Money f;
    EXPECT_THROW(f = 1e6, DecimalError);
    EXPECT_THROW(f += D("99999.99") * 2, DecimalError);
    EXPECT_TRUE(f.value().isZero());
}

TEST(DecimalField, StoredQuotientsAndSums) {
    DecimalField<9, 2> f;
    f = Decimal(10) / 3;
    EXPECT_EQ(f.value().toString(), "3.33");
    f = Decimal(2) / 3;
    EXPECT_EQ(f.value().toString(), "0.67");
    // 1/3 keeps 31 threes and the product is 31 nines, which becomes 1.00 only when it is stored.
    f = Decimal(1) / 3 * 3;
    EXPECT_EQ(f.value().toString(), "1.00");

    DecimalField<15, 2> total;
    DecimalField<7, 2> kopeck;
    kopeck = D("0.01");
    for (int i = 0; i < 100000; ++i) total += kopeck;
    EXPECT_EQ(total.value().toString(), "1000.00");

    DecimalField<10, 3> qty;
    qty = D("2.5");
    DecimalField<11, 2> amount;
    amount = qty * D("19.99");  // 49.975 -> 49.98
    EXPECT_EQ(amount.raw(), 4998);
}

TEST(DecimalField, ComparesByValueAcrossWidths) {
    Money a;
    a = D("1.50");
    DecimalField<10, 3> b;
    b = D("1.5");
    DecimalField<9, 2> c;
    c = D("1.51");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a < c);
    EXPECT_TRUE(c > b);
    EXPECT_TRUE(a == D("1.5"));
    EXPECT_TRUE(a > 1);
    EXPECT_TRUE(2 > a);
    EXPECT_TRUE(a + c == D("3.01"));
}

TEST(DecimalField, WidestFields) {
    DecimalField<31, 0> whole;
    whole = D(kMax);
    EXPECT_EQ(whole.value().toString(), kMax);
    // The sum itself needs 32 digits and throws before there is anything to assign.
    EXPECT_THROW(whole = D(kMax) + 1, DecimalError);

    DecimalField<31, 31> fraction;
    fraction = D("0.9999999999999999999999999999999");
    EXPECT_EQ(fraction.value().toString(), "0.9999999999999999999999999999999");
    EXPECT_FALSE(fraction.tryAssign(1));
}

TEST(DecimalFieldPacked, KnownImages) {
    Money m;
    m = D("-12345.67");
    std::uint8_t out[Money::packedSize];
    static_assert(Money::packedSize == 4);
    m.toPacked(out);
    // Sign nibble 8 comes first, then the digits 1234567: seven digits and a sign fill eight
    // nibbles exactly.
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{0x81, 0x23, 0x45, 0x67}));

    DecimalField<4, 1> even;  // even width: filler nibble after the sign
    even = D("123.4");
    std::uint8_t out2[decltype(even)::packedSize];
    static_assert(decltype(even)::packedSize == 3);
    even.toPacked(out2);
    EXPECT_EQ(std::vector<int>(out2, out2 + 3), (std::vector<int>{0x00, 0x12, 0x34}));

    const std::uint8_t negZero[4] = {0x80, 0, 0, 0};
    EXPECT_EQ(Money::fromPacked(negZero).raw(), 0);
}

TEST(DecimalFieldPacked, BadImagesRefused) {
    const std::uint8_t odd[][4] = {
        {0x10, 0x00, 0x00, 0x01},  // sign nibble 1
        {0xC1, 0x23, 0x45, 0x67},  // sign nibble C
        {0x01, 0x2A, 0x00, 0x00},  // digit A
        {0x00, 0x00, 0x00, 0x0F},  // digit F
    };
    for (const auto& img : odd)
        EXPECT_EQ(kindOf([&] { (void)Money::fromPacked(img); }), DecimalError::Kind::Invalid);
    const std::uint8_t filler[3] = {0x01, 0x00, 0x00};  // DECIMAL(4,1): filler must be 0
    EXPECT_EQ(kindOf([&] { (void)DecimalField<4, 1>::fromPacked(filler); }), DecimalError::Kind::Invalid);
}

template <int P>
void packedRoundTrip(std::mt19937_64& rng) {
    using F = DecimalField<P, P / 3>;
    // P digits and a sign take P + 1 nibbles, rounded up to whole bytes: 4 for P = 7, 3 for P = 4.
    static_assert(F::packedSize == (P + 2) / 2);
    const __int128 top = detail::pow10i128(P) - 1;
    std::vector<__int128> raws = {0, 1, -1, top, -top};
    for (int i = 0; i < 200; ++i) {
        __int128 r = 0;
        // One to P digits keep r at or below top, which fromRaw accepts; varying the length also
        // yields short numbers with leading zeros in the image.
        const int digits = int(rng() % P) + 1;
        for (int k = 0; k < digits; ++k) r = r * 10 + __int128(rng() % 10);
        raws.push_back(rng() % 2 ? -r : r);
    }
    for (const __int128 r : raws) {
        const F f = F::fromRaw(static_cast<typename F::Raw>(r));
        std::uint8_t img[F::packedSize + 1];
        img[F::packedSize] = 0xEE;  // guard: nothing written past the image
        f.toPacked(img);
        ASSERT_EQ(img[F::packedSize], 0xEE) << "P=" << P;
        ASSERT_EQ(img[0] >> 4, r < 0 ? 0x8 : 0x0) << "P=" << P;
        ASSERT_TRUE(F::fromPacked(img).raw() == f.raw()) << "P=" << P << " " << f.value().toString();
    }
}

// The sequence starts at 0, hence the + 1. The comma fold runs the widths in ascending order, so
// the one generator hands each width the same numbers on every run. A failed ASSERT leaves only
// the width it occurred in.
template <int... Ps>
void packedRoundTripAll(std::mt19937_64& rng, std::integer_sequence<int, Ps...>) {
    (packedRoundTrip<Ps + 1>(rng), ...);
}

TEST(DecimalFieldPacked, RoundTripEveryWidth) {
    std::mt19937_64 rng(77);
    packedRoundTripAll(rng, std::make_integer_sequence<int, 31>{});
}

TEST(DecimalFieldRaw, OutOfRangeRawRefused) {
    // Seven digits allow raw values from -9999999 to 9999999; the two refused ones lie one step
    // outside.
    EXPECT_EQ(Money::fromRaw(9999999).value().toString(), "99999.99");
    EXPECT_EQ(kindOf([] { (void)Money::fromRaw(10000000); }), DecimalError::Kind::Overflow);
    EXPECT_EQ(kindOf([] { (void)Money::fromRaw(-10000000); }), DecimalError::Kind::Overflow);
}

}  // namespace
}  // namespace rt
