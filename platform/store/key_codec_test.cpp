/*
 * Checks the key encodings by comparing encoded strings with each other, not with expected bytes.
 * Small factories wrap a value in a closure that encodes it on demand in either direction, so one
 * table row of two values serves both the ascending and the descending check. The upper bounds of
 * prefixes have a table of their own.
 */
#include "platform/store/key_codec.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text/cp1251.h"

namespace rt::store {
namespace {

using namespace rt::literals;

using Enc = std::function<std::string(bool descending)>;

Enc sig(std::int64_t v, int bytes) {
    return [=](bool d) { std::string s; appendSigned(s, v, bytes, d); return s; };
}
Enc real(double v) {
    return [=](bool d) { std::string s; appendReal(s, v, d); return s; };
}
// The table gives it -2^100, beyond 64 bits, and the half written first decides that comparison.
Enc wide(__int128 v) {
    return [=](bool d) { std::string s; appendWide(s, v, d); return s; };
}
Enc text(std::string_view t, CaseRule r = CaseRule::Sensitive) {
    return [=](bool d) { std::string s; appendText(s, t, r, d); return s; };
}
// text then a number, as the leading part of a two-component key
Enc textThen(std::string_view t, std::int64_t v) {
    // The number stays ascending whatever d is, and the row's numbers oppose its texts (99 after
    // AB, 1 after ABC), so the expected order can come only from the texts.
    return [=](bool d) { std::string s; appendText(s, t, CaseRule::Sensitive, d); appendSigned(s, v, 4, false); return s; };
}

TEST(KeyCodec, AscendingOrderAndItsInverse) {
    const struct {
        const char* what;
        Enc low, high;
    } cases[] = {
        {"negative long", sig(-5, 4), sig(3, 4)},
        {"long extremes", sig(INT32_MIN, 4), sig(INT32_MAX, 4)},
        {"short", sig(-1, 2), sig(0, 2)},
        {"wide decimal", wide(-(static_cast<__int128>(1) << 100)), wide(7)},
        {"negative reals", real(-2.5), real(-1.0)},
        {"real around zero", real(-0.001), real(0.0)},
        {"real", real(1.0), real(1e300)},
        {"digits as text", text("12"), text("9")},
        {"prefix first", text("AB"), text("ABC")},
        {"trailing blanks ignored, then longer", text("AB   "), text("AB!")},
        {"lower before capital", text("apple"), text("Apple")},
        {"Latin before Cyrillic", text("z"), text("а"_cp)},
        {"text ends before the next component", textThen("AB", 99), textThen("ABC", 1)},
    };
    for (const auto& c : cases) {
        // std::string compares its chars as unsigned bytes, shorter first on a tie, which is the
        // memcmp order the keys need.
        EXPECT_LT(c.low(false), c.high(false)) << c.what;
        EXPECT_GT(c.low(true), c.high(true)) << c.what << " (descending)";
    }
}

TEST(KeyCodec, EqualKeys) {
    const struct {
        const char* what;
        Enc a, b;
    } cases[] = {
        {"minus zero", real(-0.0), real(0.0)},
        {"trailing blanks", text("AB"), text("AB    ")},
        {"case folded", text("Рога"_cp, CaseRule::Insensitive), text("РОГА"_cp, CaseRule::Insensitive)},
    };
    for (const auto& c : cases)
        for (bool d : {false, true}) EXPECT_EQ(c.a(d), c.b(d)) << c.what;
    // Under the case-sensitive rule the same two words differ, so their equality above comes from
    // the folding.
    EXPECT_NE(text("Рога"_cp)(false), text("РОГА"_cp)(false));
}

TEST(KeyCodec, PrefixUpperBound) {
    const struct {
        std::string prefix;
        std::optional<std::string> bound;
    } cases[] = {
        {"", std::nullopt},
        {"ab", "ac"},
        {std::string("a\xff\xff", 3), "b"},
        {std::string("\xff", 1), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(prefixUpperBound(c.prefix), c.bound) << c.prefix;
}

}  // namespace
}  // namespace rt::store
