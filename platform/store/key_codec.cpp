/*
 * Encodes typed key components as bytes that compare in key order, each call appending to the
 * caller's string, so the calls must come in component order. Numbers are first mapped to unsigned
 * values of the same order and written by appendBig; text becomes its sort key and an end byte.
 * prefixUpperBound gives the exclusive end of the range of keys that share a prefix.
 */
#include "platform/store/key_codec.h"

#include <cstring>

namespace rt::store {

namespace {

void appendBig(std::string& out, std::uint64_t v, int bytes, bool descending) {
    for (int i = bytes - 1; i >= 0; --i) {
        auto b = static_cast<unsigned char>(v >> (8 * i));
        out.push_back(static_cast<char>(descending ? ~b : b));
    }
}

}  // namespace

void appendSigned(std::string& out, std::int64_t v, int bytes, bool descending) {
    const std::uint64_t sign = std::uint64_t{1} << (8 * bytes - 1);
    // Negatives land below positives: in 4 bytes -5 becomes 7FFFFFFB and 3 becomes 80000003.
    appendBig(out, static_cast<std::uint64_t>(v) ^ sign, bytes, descending);
}

void appendUnsigned(std::string& out, std::uint64_t v, int bytes, bool descending) {
    appendBig(out, v, bytes, descending);
}

void appendWide(std::string& out, __int128 v, bool descending) {
    const auto u = static_cast<unsigned __int128>(v) ^ (static_cast<unsigned __int128>(1) << 127);
    appendBig(out, static_cast<std::uint64_t>(u >> 64), 8, descending);
    appendBig(out, static_cast<std::uint64_t>(u), 8, descending);
}

void appendReal(std::string& out, double v, bool descending) {
    if (v == 0) v = 0;  // -0 and 0 are one key
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Among negatives a larger magnitude has larger bits, hence the full inversion: -2.5 (C004...)
    // becomes 3FFB..., below -1.0 (BFF0...) at 400F...
    bits = (bits >> 63) ? ~bits : bits ^ (std::uint64_t{1} << 63);
    appendBig(out, bits, 8, descending);
}

void appendText(std::string& out, std::string_view text, CaseRule rule, bool descending) {
    const std::string key = sortKey(text, rule);
    if (!descending) {
        out += key;
        out.push_back('\0');
        return;
    }
    for (char c : key) out.push_back(static_cast<char>(~static_cast<unsigned char>(c)));
    out.push_back('\xFF');
}

std::optional<std::string> prefixUpperBound(std::string_view prefix) {
    std::string s(prefix);
    while (!s.empty() && static_cast<unsigned char>(s.back()) == 0xFF) s.pop_back();
    if (s.empty()) return std::nullopt;
    // Cannot wrap, the 0xFF tail being gone: "a\xFF\xFF" shrinks to "a" and gives "b".
    s.back() = static_cast<char>(static_cast<unsigned char>(s.back()) + 1);
    return s;
}

}  // namespace rt::store
