#pragma once
// Letter case of cp1251 text, from fixed 256-entry tables (no locale calls).
//
// Letters are the Latin a..z/A..Z and every Cyrillic letter of the code page: Russian А..я
// and Ё/ё, and Ђ ђ Ѓ ѓ Љ љ Њ њ Ќ ќ Ћ ћ Џ џ Ў ў Ј ј Ґ ґ Є є Ї ї І і Ѕ ѕ. Each has its case
// partner in the code page. Every other byte (µ included) is not a letter and keeps its case.

#include <string>
#include <string_view>

namespace rt {

char upper(char c);
char lower(char c);
std::string upper(std::string_view s);
std::string lower(std::string_view s);

bool isAlpha(char c);
bool isUpper(char c);
bool isLower(char c);
bool isDigit(char c);  // '0'..'9' only

// Equal after upper-casing both, trailing blanks ignored: "абв " equals "АБВ".
bool equalNoCase(std::string_view a, std::string_view b);

}  // namespace rt
