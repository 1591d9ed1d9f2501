/*
 * Compares the case tables with two independent sources: the system's Unicode functions for all
 * 256 bytes, and a list of Cyrillic pairs written out here. The other tests cover whole strings
 * and the comparison that ignores case and trailing blanks.
 */
#include "platform/text/charcase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>

#include "platform/text/cp1251.h"

namespace {

using namespace rt::literals;

// Letters outside Latin and Cyrillic: the system says µ is small, but its capital is Greek.
bool isOurLetter(char32_t u) { return (u < 0x80) || (u >= 0x0400 && u <= 0x04FF); }

TEST(CharCase, EveryByteAgreesWithUnicodeCase) {
    // The wide case functions follow LC_CTYPE, so without a UTF-8 locale their answers for
    // Cyrillic would prove nothing.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8") && !std::setlocale(LC_CTYPE, "en_US.UTF-8"))
        GTEST_SKIP() << "no UTF-8 locale";
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char32_t u = rt::cp1251ToUnicode(static_cast<unsigned char>(b));
        // Negative when the system's partner has no byte in cp1251; the checks below then expect
        // the byte unchanged. µ is such a case.
        const int up = rt::unicodeToCp1251(static_cast<char32_t>(std::towupper(u)));
        const int low = rt::unicodeToCp1251(static_cast<char32_t>(std::towlower(u)));
        const bool letter = isOurLetter(u) && std::iswalpha(u);
        SCOPED_TRACE(b);
        EXPECT_EQ(static_cast<unsigned char>(rt::upper(c)), up < 0 ? b : up);
        EXPECT_EQ(static_cast<unsigned char>(rt::lower(c)), low < 0 ? b : low);
        EXPECT_EQ(rt::isAlpha(c), letter);
        EXPECT_EQ(rt::isUpper(c), letter && std::iswupper(u) != 0);
        EXPECT_EQ(rt::isLower(c), letter && std::iswlower(u) != 0);
        EXPECT_EQ(rt::isDigit(c), b >= '0' && b <= '9');
    }
    // The locale is global to the process, so it goes back to its startup value for the tests that
    // follow.
    std::setlocale(LC_CTYPE, "C");
}

TEST(CharCase, EveryCyrillicLetterHasItsPartner) {
    // A hand list, so the check stands without a system locale.
    const std::string_view caps = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЉЊЌЋЏЎЈҐЄЇІЅ"_cp;
    const std::string_view smalls = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓљњќћџўјґєїіѕ"_cp;
    ASSERT_EQ(caps.size(), smalls.size());
    for (std::size_t i = 0; i < caps.size(); ++i) {
        SCOPED_TRACE(rt::toUtf8(caps.substr(i, 1)));
        EXPECT_EQ(rt::upper(smalls[i]), caps[i]);
        EXPECT_EQ(rt::lower(caps[i]), smalls[i]);
        EXPECT_TRUE(rt::isUpper(caps[i]) && rt::isLower(smalls[i]));
    }
}

TEST(CharCase, Strings) {
    EXPECT_EQ(rt::upper("Ёлка-tree №5"_cp), "ЁЛКА-TREE №5"_cp);
    EXPECT_EQ(rt::lower("ЁЛКА-TREE №5"_cp), "ёлка-tree №5"_cp);
    // The length is given because a view of the bare literal would end at the zero byte.
    EXPECT_EQ(rt::upper(std::string_view("a\0b", 3)), std::string("A\0B", 3));
}

TEST(CharCase, EqualNoCase) {
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    // Leading blanks count, trailing ones do not, and ё and е are different letters.
    const Case cases[] = {
        {"абв"_cp, "АБВ"_cp, true},
        {"ёж"_cp, "ЁЖ  "_cp, true},
        {"ab  ", "AB", true},
        {"", "   ", true},
        {"ёж"_cp, "ЕЖ"_cp, false},
        {"ab", " ab", false},
        {"ab", "abc", false},
        {"i"_cp, "І"_cp, false},  // Latin i is not the Ukrainian І
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::equalNoCase(c.a, c.b), c.equal) << rt::toUtf8(c.a) << " / " << rt::toUtf8(c.b);
}

}  // namespace
