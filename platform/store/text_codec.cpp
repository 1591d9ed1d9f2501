/*
 * Converts text between cp1251 and UTF-8 through two tables that are filled once, on first use.
 * Writing copies the ready bytes of each character; reading passes ASCII straight through and
 * looks up the rest by code point.
 */
#include "platform/store/text_codec.h"

#include <array>
#include <cstdint>

#include "platform/text/cp1251.h"

namespace rt::store {

namespace {

struct Tables {
    // UTF-8 of each cp1251 byte: length then up to 3 bytes.
    std::array<std::array<char, 4>, 256> utf8{};
    // cp1251 byte of code points below 0x2200 (0 = none, except for U+0000 itself).
    std::array<std::uint8_t, 0x2200> back{};

    Tables() {
        for (int b = 0; b < 256; ++b) {
            char32_t u = cp1251ToUnicode(static_cast<unsigned char>(b));
            auto& e = utf8[b];
            // A byte without a character is written as a question mark, and being ASCII then, it
            // gets no entry in `back`.
            if (u == 0xFFFD) u = '?';
            if (u < 0x80) {
                e = {1, char(u), 0, 0};
            } else if (u < 0x800) {
                e = {2, char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F)), 0};
            } else {
                // For example U+20AC becomes the bytes E2 82 AC.
                e = {3, char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
            }
            if (u >= 0x80 && u < back.size()) back[u] = static_cast<std::uint8_t>(b);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

void appendUtf8(std::string& out, std::string_view cp1251) {
    const auto& t = tables();
    for (char c : cp1251) {
        const auto& e = t.utf8[static_cast<unsigned char>(c)];
        out.append(e.data() + 1, static_cast<std::size_t>(e[0]));
    }
}

std::size_t toCp1251(std::string_view utf8, char* dst, std::size_t cap) {
    const auto& t = tables();
    std::size_t n = 0, i = 0;
    // Each pass writes one byte for one decoded step, so a full dst ends the text there; no
    // terminating zero is added.
    while (i < utf8.size() && n < cap) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            dst[n++] = static_cast<char>(b0);
            ++i;
            continue;
        }
        const detail::Utf8Step step = detail::decodeUtf8(utf8.data() + i, utf8.size() - i);
        i += step.len;
        char out = '?';
        if (step.ok && step.code < t.back.size() && t.back[step.code]) out = static_cast<char>(t.back[step.code]);
        dst[n++] = out;
    }
    return n;
}

}  // namespace rt::store
