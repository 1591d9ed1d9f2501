#pragma once
// CLIP: text without its trailing blanks. Only the blank (0x20) counts as padding.

#include <string_view>

namespace rt {

constexpr std::string_view clip(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

// True when s has nothing but blanks (or nothing at all).
constexpr bool isBlank(std::string_view s) { return clip(s).empty(); }

}  // namespace rt
