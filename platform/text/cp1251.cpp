/*
 * Converts cp1251 text to UTF-8 and back, one character at a time, through the lookups and the
 * decoder of the header.
 */
#include "platform/text/cp1251.h"

namespace rt {

namespace {

void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        // Я, U+042F, becomes 0xD0 0xAF.
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // Every character of the code page lies below U+10000.
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

std::string toUtf8(std::string_view cp1251) {
    std::string out;
    // Two bytes per character suit Cyrillic; three-byte characters such as № may make the string
    // grow.
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251) appendUtf8(out, cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const detail::Utf8Step step = detail::decodeUtf8(utf8.data() + i, utf8.size() - i);
        const int b = step.ok ? unicodeToCp1251(step.code) : -1;
        out += b < 0 ? '?' : static_cast<char>(b);
        // len is at least 1 even for a bad sequence, so the loop always moves on.
        i += step.len;
    }
    return out;
}

}  // namespace rt
