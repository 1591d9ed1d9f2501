/*
 * Checks the cp1251 table against the system's iconv, then the UTF-8 conversions in both
 * directions, with bad input, and the _cp literal at compile time.
 */
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <optional>

namespace {

using namespace rt::literals;

// The system converter's reading of one cp1251 byte; nothing when it refuses the byte.
std::optional<char32_t> systemUnicode(unsigned char b) {
    // UTF-32LE fixes the byte order and writes no byte order mark, so one character fills exactly
    // the four bytes of out.
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {static_cast<char>(b)};
    unsigned char out[4] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || outLeft != 0) return std::nullopt;
    // Put together low byte first, whatever the machine's own order: 10 04 00 00 gives 0x0410.
    return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
}

TEST(Cp1251, EveryByteMatchesTheSystemConverter) {
    // systemUnicode returns nothing both for a missing converter and for a refused byte; plain A
    // tells the two apart.
    ASSERT_TRUE(systemUnicode('A').has_value()) << "iconv has no CP1251";
    for (int b = 0; b < 256; ++b) {
        const auto expected = systemUnicode(static_cast<unsigned char>(b));
        SCOPED_TRACE(b);
        // The code page does not define this byte, so the system's reading of it is not compared.
        if (b == 0x98) {
            EXPECT_EQ(rt::cp1251ToUnicode(0x98), char32_t{0xFFFD});
            EXPECT_EQ(rt::unicodeToCp1251(0xFFFD), -1);
            continue;
        }
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(rt::cp1251ToUnicode(static_cast<unsigned char>(b)), *expected);
        EXPECT_EQ(rt::unicodeToCp1251(*expected), b);
    }
}

TEST(Cp1251, EveryDefinedByteSurvivesUtf8RoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    EXPECT_EQ(rt::fromUtf8(rt::toUtf8(all)), all);
    // 0x98 goes out as U+FFFD, which has no cp1251 byte, and so comes back as a question mark.
    EXPECT_EQ(rt::fromUtf8(rt::toUtf8("\x98")), "?");
}

TEST(Cp1251, FromUtf8ReplacesWhatItCannotTake) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    // The decoder decides how many question marks appear. Neither 0xC0 nor 0xAF can start a
    // sequence, so that pair gives two; 0xE0 0x80 0xAF has the right shape but too small a value,
    // and is skipped whole as one.
    const Case cases[] = {
        {"plain Russian", "Склад №1", std::string("\xD1\xEA\xEB\xE0\xE4 \xB9" "1")},
        {"not in code page", "a\u00DFb\u4E2D", "a?b?"},
        {"outside the BMP", "x\U0001F600y", "x?y"},
        {"stray continuation", "a\x80z", "a?z"},
        {"lead byte cut off at end", "ab\xD0", "ab?"},
        {"lead byte without continuation", "\xD0z", "?z"},
        {"overlong slash", "\xC0\xAF/", "?" "?/"},
        {"overlong three-byte", "\xE0\x80\xAF.", "?."},
        {"surrogate", "\xED\xA0\x80.", "?."},
        {"above U+10FFFF", "\xF4\x90\x80\x80.", "?."},
        {"embedded zero kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::fromUtf8(c.utf8), c.expected) << c.name;
}

TEST(Cp1251, LiteralIsConvertedAtCompileTime) {
    constexpr std::string_view s = "Склад ё№"_cp;
    // Eight characters give eight bytes, where the UTF-8 source takes 16.
    static_assert(s.size() == 8);
    static_assert(s[0] == '\xD1' && s[6] == '\xB8' && s[7] == '\xB9');
    static_assert(s.data()[s.size()] == '\0');
    static_assert(""_cp.empty());
    EXPECT_EQ(rt::toUtf8(s), "Склад ё№");
    // The same literal names the same static bytes.
    EXPECT_EQ("Ok"_cp.data(), "Ok"_cp.data());
}

}  // namespace
