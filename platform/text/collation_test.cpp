/*
 * Pins the order of cp1251 texts that compareText and sortKey must agree on, and the key range
 * that prefixKeyRange gives for a prefix. A table of named pairs fixes single cases, and the
 * weight of each of the 256 byte values is checked against the groups of the order. The last two
 * tests draw texts from randomText and compare one function's answer with another's, so they need
 * no expected values. Their generators have fixed seeds, so a failing round comes back on the next
 * run.
 */
#include "platform/text/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "platform/text/charcase.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace {

using namespace rt::literals;
using rt::CaseRule;

// Brings a comparison result down to -1, 0 or 1, as only its sign has a meaning; -7 gives 0 - 1 =
// -1.
int sign(int v) { return (v > 0) - (v < 0); }

struct OrderCase {
    const char* name;
    std::string_view a, b;
    CaseRule rule;
    int expected;  // sign of compareText(a, b)
};

// A pair is listed in one direction only, because the test also runs it swapped with the sign
// turned. For "Ab" and "ac" the first bytes decide when case counts (a before A, so 1); with case
// ignored they tie and b before c gives -1.
const OrderCase kOrderCases[] = {
    {"Ё after Е", "Ё"_cp, "Е"_cp, CaseRule::Sensitive, 1},
    {"Ё before Ж", "Ё"_cp, "Ж"_cp, CaseRule::Sensitive, -1},
    {"ё after е", "ё"_cp, "е"_cp, CaseRule::Sensitive, 1},
    {"ёлка after елка", "ёлка"_cp, "елка"_cp, CaseRule::Sensitive, 1},
    {"ёлка before жук", "ёлка"_cp, "жук"_cp, CaseRule::Sensitive, -1},
    {"ёлка before жук, any case", "ЁЛКА"_cp, "жук"_cp, CaseRule::Insensitive, -1},
    {"елка before Ёлка, any case", "елка"_cp, "Ёлка"_cp, CaseRule::Insensitive, -1},
    {"я last of Russian", "я"_cp, "Ю"_cp, CaseRule::Sensitive, 1},
    {"digits before Latin", "9", "a", CaseRule::Sensitive, -1},
    {"digits before Cyrillic", "9", "а"_cp, CaseRule::Sensitive, -1},
    {"digits in order", "10", "9", CaseRule::Sensitive, -1},
    {"Latin before Cyrillic", "Z", "а"_cp, CaseRule::Sensitive, -1},
    {"Latin before Cyrillic, any case", "zz", "А"_cp, CaseRule::Insensitive, -1},
    {"a before A", "a", "A", CaseRule::Sensitive, -1},
    {"A before b", "A", "b", CaseRule::Sensitive, -1},
    {"а before А", "а"_cp, "А"_cp, CaseRule::Sensitive, -1},
    {"А before б", "А"_cp, "б"_cp, CaseRule::Sensitive, -1},
    {"one weight per byte: case decides at the first difference", "Ab", "ac", CaseRule::Sensitive, 1},
    {"... unless case is ignored", "Ab", "ac", CaseRule::Insensitive, -1},
    {"small first letter first", "ab", "Aa", CaseRule::Sensitive, -1},
    {"case differs when sensitive", "абв"_cp, "АБВ"_cp, CaseRule::Sensitive, -1},
    {"case ignored when insensitive", "абв"_cp, "АБВ"_cp, CaseRule::Insensitive, 0},
    {"ё equals Ё when insensitive", "ёж"_cp, "ЁЖ"_cp, CaseRule::Insensitive, 0},
    {"trailing blanks ignored", "ab", "ab   ", CaseRule::Sensitive, 0},
    {"blank text is empty", "   ", "", CaseRule::Sensitive, 0},
    {"leading blank counts", " b", "a", CaseRule::Sensitive, -1},
    {"prefix first", "ab", "abc", CaseRule::Sensitive, -1},
    {"prefix first, padded", "ab   ", "abc", CaseRule::Sensitive, -1},
    {"prefix first even before a control", "ab", "ab\x01", CaseRule::Sensitive, -1},
    {"blank inside before letters", "a b", "aa", CaseRule::Sensitive, -1},
    {"punctuation before digits", "-", "0", CaseRule::Sensitive, -1},
    {"controls before blank", "a\x09", "a z", CaseRule::Sensitive, -1},
    {"blank before punctuation", "a b", "a!", CaseRule::Sensitive, -1},
    {"ґ after г, before д", "ґ"_cp, "г"_cp, CaseRule::Sensitive, 1},
    {"Ґ before д", "Ґ"_cp, "д"_cp, CaseRule::Sensitive, -1},
    {"і after и, before й", "і"_cp, "И"_cp, CaseRule::Sensitive, 1},
    {"ї before й", "ї"_cp, "й"_cp, CaseRule::Sensitive, -1},
    {"є after Ё, before ж", "є"_cp, "Ё"_cp, CaseRule::Sensitive, 1},
    {"ў after У, before ф", "ў"_cp, "У"_cp, CaseRule::Sensitive, 1},
    {"Џ after Ч, before ш", "Џ"_cp, "Ч"_cp, CaseRule::Sensitive, 1},
    {"џ before ш", "Џ"_cp, "ш"_cp, CaseRule::Sensitive, -1},
    {"code page order is not byte order", "Ё"_cp, "я"_cp, CaseRule::Sensitive, -1},
};

TEST(Collation, NamedOrders) {
    for (const OrderCase& c : kOrderCases) {
        EXPECT_EQ(sign(rt::compareText(c.a, c.b, c.rule)), c.expected) << c.name;
        // Rows that expect 0 must tie in both directions, since -0 is still 0.
        EXPECT_EQ(sign(rt::compareText(c.b, c.a, c.rule)), -c.expected) << c.name << " (swapped)";
        // std::string compares its bytes as unsigned, so weights above 127 keep their place in a
        // key.
        EXPECT_EQ(sign(rt::sortKey(c.a, c.rule).compare(rt::sortKey(c.b, c.rule))), c.expected)
            << c.name << " (keys)";
    }
}

TEST(Collation, WeightsArePermutationGroupedAsDocumented) {
    std::set<int> weights;
    for (int b = 0; b < 256; ++b) weights.insert(rt::collationWeight(static_cast<char>(b)));
    // 256 different values with lowest 0 and highest 255 leave no gap: each weight belongs to
    // exactly one byte. Two bytes with the same weight would compare equal though the texts
    // differ.
    EXPECT_EQ(weights.size(), 256u);
    EXPECT_EQ(*weights.begin(), 0);
    EXPECT_EQ(*weights.rbegin(), 255);

    auto w = [](char c) { return rt::collationWeight(c); };
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        SCOPED_TRACE(b);
        if (rt::isLower(c)) { EXPECT_EQ(w(c) + 1, w(rt::upper(c))); }  // small just before capital
        if (rt::isAlpha(c)) { EXPECT_GT(w(c), w('9')); }
        if (rt::isDigit(c) || rt::isAlpha(c)) { EXPECT_GT(w(c), w('\xA0')); }
        if (b < 0x20) { EXPECT_LT(w(c), w(' ')); }
    }
    // The no-break space comes directly after the blank, so no other byte can sort between them.
    EXPECT_EQ(w(' ') + 1, w('\xA0'));
    EXPECT_LT(w('z'), w('\xE0'));  // Latin before every Cyrillic letter
    // 0x80 is Ђ, a letter the code page keeps outside its А..я block.
    EXPECT_LT(w('Z'), w('\x80'));
}

TEST(Collation, SortKeysNeverHoldZeroAndJoinByComponent) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    // The zero byte gets an x after it, so it is tested inside the text as well as being present
    // at all.
    all += '\0';
    all += 'x';
    for (CaseRule rule : {CaseRule::Sensitive, CaseRule::Insensitive})
        EXPECT_EQ(rt::sortKey(all, rule).find('\0'), std::string::npos);
    // ("ab", "z") before ("ab\0", "a"): joined with zeros, the first component still decides.
    const std::string k1 = rt::sortKey("ab") + '\0' + rt::sortKey("z") + '\0';
    // The explicit length 3 keeps the zero byte in the view; a plain literal would end before it.
    // After the shared key of "ab", k1 has the separator 0 and k2 a nonzero byte, so k1 is smaller
    // before "z" and "a" are reached.
    const std::string k2 = rt::sortKey(std::string_view("ab\0", 3)) + '\0' + rt::sortKey("a") + '\0';
    EXPECT_LT(k1, k2);
    // Trailing blanks must leave no trace in a key, or texts that compare equal would get
    // different keys.
    EXPECT_EQ(rt::sortKey("A  "), rt::sortKey("A"));
    EXPECT_EQ(rt::sortKey("абв"_cp, CaseRule::Insensitive), rt::sortKey("АБВ  "_cp, CaseRule::Insensitive));
    EXPECT_EQ(rt::sortKey("   "), "");
}

// Random texts leaning on the bytes where order goes wrong: blanks, controls, case partners,
// letters whose code page place is far from their alphabet place.
std::string randomText(std::mt19937& rng) {
    // The length 19 is needed because the bytes start with a zero, where a plain literal would
    // end. The blank is in the pool three times, which makes leading, inner and trailing blanks
    // more frequent.
    static const std::string pool = std::string("\x00\x01\x02\x09\x1F   !-09aAzZ\xA0\x98\xFF", 19) +
                                    std::string("еЕёЁжЖяЯґҐіІїЇџЏ"_cp);
    // Both bounds of a distribution are inclusive, hence size() - 1. A length of 0 is possible, so
    // empty texts are drawn too.
    std::uniform_int_distribution<int> len(0, 6), pick(0, static_cast<int>(pool.size()) - 1),
        any(0, 255), coin(0, 3);
    std::string s(len(rng), ' ');
    // About one byte in four is drawn from all 256 values, the others from the pool.
    for (char& c : s) c = coin(rng) == 0 ? static_cast<char>(any(rng)) : pool[pick(rng)];
    return s;
}

TEST(Collation, SortKeyOrderIsCompareTextOrder) {
    std::mt19937 rng(1251);
    for (int i = 0; i < 20000; ++i) {
        const std::string a = randomText(rng);
        std::string b = randomText(rng);
        // Independent texts mostly differ in the first bytes, so every fourth round builds b from
        // the start of a. With 5 bytes in a and 3 in b, 3 % 6 keeps 3 bytes of a and adds up to 2
        // of b. The + 1 allows the whole of a and avoids a division by zero when a is empty.
        if (i % 4 == 0) b = a.substr(0, b.size() % (a.size() + 1)) + b.substr(0, 2);  // shared prefixes
        for (CaseRule rule : {CaseRule::Sensitive, CaseRule::Insensitive}) {
            const int byText = sign(rt::compareText(a, b, rule));
            const int byKey = sign(rt::sortKey(a, rule).compare(rt::sortKey(b, rule)));
            ASSERT_EQ(byText, byKey) << "rule " << int(rule) << " a=" << testing::PrintToString(a)
                                     << " b=" << testing::PrintToString(b);
            // Swapping the arguments must turn the sign, which sorting relies on.
            ASSERT_EQ(sign(rt::compareText(b, a, rule)), -byText);
        }
        // Sensitive equality is byte equality after clipping; insensitive is equalNoCase.
        ASSERT_EQ(rt::compareText(a, b) == 0, rt::clip(a) == rt::clip(b));
        ASSERT_EQ(rt::compareText(a, b, CaseRule::Insensitive) == 0, rt::equalNoCase(a, b));
    }
}

TEST(Collation, PrefixKeyRangeHoldsExactlyTheExtensions) {
    std::mt19937 rng(866);
    for (int i = 0; i < 5000; ++i) {
        const std::string p = randomText(rng).substr(0, 3);
        // Odd rounds put p in front, giving texts that extend it; even rounds give mostly texts
        // outside the range.
        const std::string t = i % 2 ? p + randomText(rng) : randomText(rng);
        for (CaseRule rule : {CaseRule::Sensitive, CaseRule::Insensitive}) {
            const rt::KeyRange r = rt::prefixKeyRange(p, rule);
            const std::string k = rt::sortKey(t, rule);
            // The range includes low and excludes high; without high it has no upper end.
            const bool inRange = k >= r.low && (!r.high || k < *r.high);
            // Both sides are clipped because keys ignore trailing blanks: the prefix "a " counts
            // as "a", so "ab" lies in its range.
            std::string ct(rt::clip(t)), cp(rt::clip(p));
            if (rule == CaseRule::Insensitive) ct = rt::upper(ct), cp = rt::upper(cp);
            ASSERT_EQ(inRange, ct.starts_with(cp)) << testing::PrintToString(p) << " / "
                                                    << testing::PrintToString(t);
        }
    }
    EXPECT_FALSE(rt::prefixKeyRange("").high.has_value());
    // No byte is greater than 255, so there is no key to serve as an upper end.
    EXPECT_FALSE(rt::prefixKeyRange("Я"_cp).high.has_value());  // the highest byte of all
}

}  // namespace
