#pragma once
// cp1251 text: the one character set inside the program.
//
// Bytes 0x00..0x7F are ASCII. Bytes 0x80..0xFF map through the table below; 0x98 is not
// defined in the code page and reads as U+FFFD. Conversions to and from UTF-8 are for the
// edges of the program (file names, the screen, test output).
//
// "Склад"_cp turns a UTF-8 source literal into cp1251 bytes at compile time and gives a
// std::string_view into static storage (always followed by a zero byte, so data() may go to
// C interfaces). A character that cp1251 cannot hold, or bad UTF-8, stops the compile.

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

namespace detail {

// Unicode of bytes 0x80..0xFF.
inline constexpr char32_t kCp1251High[128] = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xE0: а..я
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

inline constexpr char32_t kReplacement = 0xFFFD;

// One UTF-8 sequence at the start of s: its code point and byte length. A bad sequence gives
// ok == false and len = the bytes to skip (at least 1).
struct Utf8Step {
    char32_t code = 0;
    std::size_t len = 1;
    bool ok = false;
};

constexpr Utf8Step decodeUtf8(const char* s, std::size_t n) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t need;
    char32_t code;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1, code = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2, code = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3, code = b0 & 0x07, min = 0x10000;
    } else {
        return {};
    }
    std::size_t i = 1;
    for (; i <= need; ++i) {
        if (i >= n) return {0, i, false};
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return {0, i, false};
        code = (code << 6) | (b & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, i, false};
    return {code, i, true};
}

// Never defined: reaching a call while converting a _cp literal makes the compile fail.
void character_not_in_cp1251();
void invalid_utf8_in_literal();

}  // namespace detail

constexpr char32_t cp1251ToUnicode(unsigned char c) {
    return c < 0x80 ? char32_t{c} : detail::kCp1251High[c - 0x80];
}

// The cp1251 byte of u (0..255), or -1 when the code page has no such character.
constexpr int unicodeToCp1251(char32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    if (u >= 0x0410 && u <= 0x044F) return static_cast<int>(u - 0x0410 + 0xC0);
    if (u == detail::kReplacement) return -1;
    for (int i = 0; i < 0x40; ++i)
        if (detail::kCp1251High[i] == u) return 0x80 + i;
    return -1;
}

std::string toUtf8(std::string_view cp1251);
// Characters that cp1251 cannot hold and bytes of bad UTF-8 become '?'.
std::string fromUtf8(std::string_view utf8);

namespace detail {

template <std::size_t N>
struct Cp1251Literal {
    char text[N]{};  // cp1251 bytes, zero-filled after length
    std::size_t length = 0;

    consteval Cp1251Literal(const char (&utf8)[N]) {
        std::size_t i = 0;
        while (i + 1 < N) {
            const Utf8Step step = decodeUtf8(utf8 + i, N - 1 - i);
            if (!step.ok) invalid_utf8_in_literal();
            const int b = unicodeToCp1251(step.code);
            if (b < 0) character_not_in_cp1251();
            text[length++] = static_cast<char>(b);
            i += step.len;
        }
    }
};

}  // namespace detail

inline namespace literals {

template <detail::Cp1251Literal L>
constexpr std::string_view operator""_cp() {
    return {L.text, L.length};
}

}  // namespace literals

}  // namespace rt
