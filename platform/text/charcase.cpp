/*
 * Answers letter questions about cp1251 bytes from tables built at compile time. makeTables first
 * maps every byte to itself and then enters the letter pairs; the string functions and equalNoCase
 * go byte by byte through the single-character upper and lower.
 */
#include "platform/text/charcase.h"

#include <array>

#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace rt {

namespace {

using namespace rt::literals;

// Capital and small letter of every Cyrillic pair outside А..я.
constexpr std::string_view kOtherCapitals = "ЁЂЃЉЊЌЋЏЎЈҐЄЇІЅ"_cp;
// Position i here is the partner of position i above. The assert compares lengths only, so a new
// pair must take the same place in both.
constexpr std::string_view kOtherSmalls = "ёђѓљњќћџўјґєїіѕ"_cp;
static_assert(kOtherCapitals.size() == kOtherSmalls.size());

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> kind{};  // 0 not a letter, 1 capital, 2 small
};

constexpr void pair(CaseTables& t, unsigned char cap, unsigned char small) {
    t.upper[small] = cap;
    t.lower[cap] = small;
    t.kind[cap] = 1;
    t.kind[small] = 2;
}

constexpr CaseTables makeTables() {
    CaseTables t;
    // This has to come before the pairs: pair() sets upper only for the small letter and lower
    // only for the capital, and relies on the other two entries already being in place.
    for (int c = 0; c < 256; ++c) {
        t.upper[c] = static_cast<unsigned char>(c);
        t.lower[c] = static_cast<unsigned char>(c);
    }
    for (int i = 0; i < 26; ++i) pair(t, 'A' + i, 'a' + i);
    // Capitals 0xC0..0xDF lie 0x20 below their small letters 0xE0..0xFF.
    for (int i = 0; i < 32; ++i) pair(t, 0xC0 + i, 0xE0 + i);
    for (std::size_t i = 0; i < kOtherCapitals.size(); ++i)
        pair(t, static_cast<unsigned char>(kOtherCapitals[i]), static_cast<unsigned char>(kOtherSmalls[i]));
    return t;
}

constexpr CaseTables kTables = makeTables();

// Where char is signed, 0xC0 is -64 and cannot index a table.
constexpr unsigned char byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

char upper(char c) { return static_cast<char>(kTables.upper[byte(c)]); }
char lower(char c) { return static_cast<char>(kTables.lower[byte(c)]); }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

bool isAlpha(char c) { return kTables.kind[byte(c)] != 0; }
bool isUpper(char c) { return kTables.kind[byte(c)] == 1; }
bool isLower(char c) { return kTables.kind[byte(c)] == 2; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool equalNoCase(std::string_view a, std::string_view b) {
    a = clip(a);
    b = clip(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

}  // namespace rt
