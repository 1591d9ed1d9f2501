/*
 * Checks how String and CString cut, pad, clip and compare text of fixed size. String fills its
 * unused bytes with blanks and CString ends its text with a zero byte, yet both ignore trailing
 * blanks when compared.
 */
#include "platform/text/fixed_string.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/text/cp1251.h"

namespace {

using namespace rt::literals;
using rt::CString;
using rt::String;

TEST(FixedString, CutAndPad) {
    struct Case {
        std::string_view in, view5;
    };
    const Case cases[] = {
        {"", "     "}, {"ab", "ab   "}, {"abcde", "abcde"}, {"abcdefgh", "abcde"}, {"  a", "  a  "},
    };
    for (const Case& c : cases) {
        // The constructor and the assignment below must give the same bytes.
        String<5> s(c.in);
        EXPECT_EQ(s.view(), c.view5) << c.in;
        String<5> t;
        t = c.in;
        EXPECT_EQ(t.view(), c.view5) << c.in;
    }
    EXPECT_EQ(String<3>().view(), "   ");
    EXPECT_EQ(String<3>("ab").assign(std::string_view{}).view(), "   ");  // no data pointer
    EXPECT_TRUE(CString<3>("ab").assign(std::string_view{}).blank());
    EXPECT_TRUE(String<3>().blank());
    EXPECT_FALSE(String<3>("  x").blank());
}

TEST(FixedString, BetweenSizes) {
    const String<8> wide("abcdef");
    const String<3> narrow = wide;
    EXPECT_EQ(narrow.view(), "abc");
    // The cut to 3 bytes is final: widening again adds blanks and does not bring back "def".
    const String<6> back = narrow;
    EXPECT_EQ(back.view(), "abc   ");
    EXPECT_EQ(back, narrow);
    EXPECT_NE(back, wide);
}

TEST(FixedString, SelfAssignmentFromOwnBytes) {
    String<6> s("abcdef");
    // The source lies inside the target. With N = 6, assign builds the padded result in a separate
    // buffer before it writes bytes_, so "cdef" is read intact.
    s.assign(s.view().substr(2));
    EXPECT_EQ(s.view(), "cdef  ");
}

TEST(FixedString, ClipAndIndex) {
    String<6> s("Сок"_cp);
    EXPECT_EQ(s.clip(), "Сок"_cp);
    EXPECT_EQ(s.clipped().size(), 3u);
    EXPECT_EQ(s.at1(1), "С"_cp[0]);
    EXPECT_EQ(s[0], "С"_cp[0]);
    // Position 4 counted from 1 is the first padding blank; writing there makes the clipped text
    // one byte longer.
    s.at1(4) = '!';
    EXPECT_EQ(s.view(), "Сок!  "_cp);
    EXPECT_EQ(rt::clip("a b  "), "a b");
    EXPECT_EQ(rt::clip("   "), "");
    EXPECT_EQ(rt::clip(" \t"), " \t");  // only blanks are padding
}

TEST(FixedString, CompareIgnoringTrailingBlanks) {
    const String<4> ab("ab");
    const String<10> abPadded("ab        ");
    EXPECT_TRUE(ab == abPadded);
    EXPECT_TRUE(ab == "ab");
    // C++20 also tries operator== with its operands swapped, so the text may stand on the left
    // without an overload of its own.
    EXPECT_TRUE("ab  " == ab);
    EXPECT_TRUE(ab != "AB");
    EXPECT_TRUE(ab != " ab");
    EXPECT_TRUE(ab < String<4>("abc"));
    EXPECT_TRUE(ab < "Ab");                       // small before capital
    // Ё is byte 0xA8 and Е is 0xC5, so a plain byte comparison would give the opposite result.
    EXPECT_TRUE(String<4>("Ёж"_cp) > "Еж"_cp);    // the text order, not the byte order
    EXPECT_TRUE(String<4>("Ёж"_cp) < "Жук"_cp);
    EXPECT_EQ(ab <=> abPadded, std::strong_ordering::equal);
}

TEST(FixedString, NoSilentConversionToView) {
    static_assert(!std::is_convertible_v<String<4>, std::string_view>);
    static_assert(!std::is_convertible_v<CString<4>, std::string_view>);
    // The conversion operator is explicit, so a view can still be built when asked for by name.
    static_assert(std::is_constructible_v<std::string_view, String<4>>);
    // The object is just its N bytes, with no length stored beside them.
    static_assert(sizeof(String<7>) == 7);
    static_assert(sizeof(CString<7>) == 7);
}

TEST(FixedCString, CutAtSizeLessOne) {
    struct Case {
        std::string_view in, view;
    };
    const Case cases[] = {
        {"", ""}, {"ab", "ab"}, {"abcd", "abcd"}, {"abcde", "abcd"}, {"abcdefgh", "abcd"},
        {std::string_view("ab\0cd", 5), "ab"},
    };
    for (const Case& c : cases) {
        CString<5> s(c.in);
        EXPECT_EQ(s.view(), c.view);
        EXPECT_EQ(s.data()[s.length()], '\0');
        // The last of the five bytes stays zero even when the text is cut to "abcd".
        EXPECT_EQ(s.data()[4], '\0');
    }
    CString<5> s("abcd");
    s = "x";
    EXPECT_EQ(s.view(), "x");
    EXPECT_EQ(std::string_view(s.c_str()), "x");
    EXPECT_TRUE(CString<5>().blank());
    // A blank is a byte of text here, whereas a String of blanks only counts as blank.
    EXPECT_FALSE(CString<5>(" ").blank());
}

TEST(FixedCString, Compare) {
    EXPECT_TRUE(CString<8>("v1  ") == CString<4>("v1"));
    EXPECT_TRUE(CString<8>("v1") == "v1 ");
    EXPECT_TRUE(CString<8>("v1") < "v2");
    // The shorter text is a prefix of the longer one and sorts first.
    EXPECT_TRUE(CString<8>("v10") > CString<8>("v1"));
}

}  // namespace
