#pragma once
// Ordering of cp1251 text ("the Windows order" of the program): one fixed weight per byte.
//
// The 256 bytes, from lowest weight to highest:
//   1. control characters 0x00..0x1F, DEL 0x7F and the undefined byte 0x98;
//   2. the blank, then the no-break space;
//   3. punctuation and symbols, like with like:
//        ! " “ ” „ « » ' ‘ ’ ‚ ‹ › # № $ € ¤ % ‰ & ( ) * , - (soft hyphen) – — . … / : ; ? @
//        [ \ ] ^ _ ` { | ¦ } ~ ¬ + ± < = > § ¶ © ® ™ ° µ · • † ‡
//   4. digits 0..9;
//   5. Latin letters a A b B .. z Z (each lower-case letter just before its capital);
//   6. Cyrillic letters in alphabet order, lower case before capital, Ё/ё right after Е/е and
//      the other letters of the code page after their nearest Russian letter:
//        а б в г ѓ ґ д ђ е ё є ж з ѕ и і ї й ј к ќ л љ м н њ о п р с т ћ у ў ф х ц ч џ ш
//        щ ъ ы ь э ю я
//
// Texts compare byte by byte by weight after their trailing blanks are cut; a text that is a
// prefix of the other comes first. Every byte has its own weight, so case-sensitive texts
// compare equal only when they are the same bytes after clipping. Case-insensitive comparison
// compares the upper-case forms (charcase.h), so "абв" equals "АБВ".

#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class CaseRule { Sensitive, Insensitive };

// <0, 0 or >0 as a sorts before, with or after b.
int compareText(std::string_view a, std::string_view b, CaseRule rule = CaseRule::Sensitive);

// The weight of one byte (0..255) in the order above.
int collationWeight(char c);

// Index-key bytes of s: comparing two keys with memcmp (shorter first on a tie, as
// std::string and SQLite BLOBs compare) gives the order of compareText under the same rule.
// Trailing blanks are ignored ("A" and "A  " give the same key). Keys are one byte per
// character except the two lowest (0x00 and 0x01, two bytes each), and never contain a zero
// byte: keys of several components may be joined with a 0x00 after each and still compare
// component by component.
std::string sortKey(std::string_view s, CaseRule rule = CaseRule::Sensitive);

// The keys of every text that starts with prefix (trailing blanks of prefix cut first):
// low <= sortKey(t) < high for exactly those t. No high when every key above low qualifies
// (an empty prefix).
struct KeyRange {
    std::string low;
    std::optional<std::string> high;
};
KeyRange prefixKeyRange(std::string_view prefix, CaseRule rule = CaseRule::Sensitive);

}  // namespace rt
