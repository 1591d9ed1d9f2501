/*
 * Turns a typed password into its one-way stored text and checks a typed password against a stored
 * one. protectPassword draws a salt and digestText derives the digest; checkPassword takes the
 * salt back out of the stored text, runs digestText again and compares. isProtectedPassword
 * decides which path a stored value takes.
 */
#include "core/login/password.h"

#include "platform/store/sha256.h"
#include "platform/text/clip.h"

#include <random>

namespace core {

namespace {

constexpr std::string_view kAlphabet =
    "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kMark = "$q";
constexpr std::size_t kSaltChars = 4, kDigestChars = 14;

// The rounds and lengths are not recorded in the result, so changing one of them makes values
// already stored fail the check.
std::string digestText(std::string_view typed, std::string_view salt) {
    // 14 characters of 6 bits: 84 bits from the first 11 bytes.
    const std::string key = rt::store::pbkdf2Sha256(rt::clip(typed), salt, kPasswordRounds, 11);
    std::string out;
    unsigned long long acc = 0;
    int bits = 0;
    for (unsigned char b : key) {
        acc = (acc << 8) | b;
        bits += 8;
        // A first byte 0x4B gives index 18, 'G', and leaves 2 bits for the next character; of the
        // 88 bits the last 4 are dropped.
        while (bits >= 6 && out.size() < kDigestChars) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 63];
        }
    }
    return out;
}

// Goes through the whole text instead of stopping at the first difference, so the time taken does
// not show where the texts differ.
bool constantTimeEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

std::string protectPassword(std::string_view typed) {
    static std::random_device device;
    std::uniform_int_distribution<int> pick(0, 63);
    std::string salt;
    for (std::size_t i = 0; i < kSaltChars; ++i) salt += kAlphabet[pick(device)];
    return std::string(kMark) + salt + digestText(typed, salt);
}

bool isProtectedPassword(std::string_view stored) {
    const std::string_view s = rt::clip(stored);
    if (s.size() != kMark.size() + kSaltChars + kDigestChars || s.substr(0, 2) != kMark)
        return false;
    // The search starts after the mark because '$' is not in the alphabet.
    return s.find_first_not_of(kAlphabet, kMark.size()) == std::string_view::npos;
}

bool checkPassword(std::string_view typed, std::string_view stored) {
    const std::string_view s = rt::clip(stored);
    if (!isProtectedPassword(s)) return constantTimeEqual(rt::clip(typed), s);
    const std::string_view salt = s.substr(kMark.size(), kSaltChars);
    return constantTimeEqual(digestText(typed, salt), s.substr(kMark.size() + kSaltChars));
}

std::string passwordToStore(std::string_view field, std::string_view read) {
    if (field == read && isProtectedPassword(read)) return std::string(read);
    return protectPassword(field);
}

}  // namespace core
