/*
 * Turns an owner password into a text verifier and later judges a password against such a text.
 * Making one draws a fresh salt, stretches the password, derives a check from the result and joins
 * the parts with '$'. Checking splits the text, refuses any part of the wrong form before hashing,
 * recomputes the check with the stored salts and compares the hex texts. Pairs found good are kept
 * in a process-wide set under a mutex, so a repeated check skips the stretch.
 */
#include "platform/store/owner_verifier.h"

#include <sodium.h>

#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/store/file_keys.h"
#include "platform/store/sha256.h"

namespace rt::store {

namespace {

constexpr std::string_view kCurrent = "argon2id";
constexpr std::string_view kBlank = "blank";
constexpr std::string_view kEarlier = "pbkdf2-sha256";
constexpr std::string_view kEarlierRounds = "20000";
constexpr std::size_t kSalt = 16, kCheck = 32;

std::string hex(const unsigned char* p, std::size_t n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += d[p[i] >> 4], s += d[p[i] & 15];
    return s;
}

int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Exactly `n` bytes written as lower-case hex.
std::optional<std::vector<unsigned char>> unhex(std::string_view s, std::size_t n) {
    // Tested first, so the loop can index pairs freely: 16 bytes need exactly 32 digits.
    if (s.size() != 2 * n) return std::nullopt;
    std::vector<unsigned char> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int hi = nibble(s[2 * i]), lo = nibble(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return out;
}

// Empty parts are kept, so "a$$b" gives three fields and an empty text gives one. The views point
// into the caller's text, which must outlive them.
std::vector<std::string_view> fields(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto p = s.find('$');
        out.push_back(s.substr(0, p));
        if (p == std::string_view::npos) return out;
        s.remove_prefix(p + 1);
    }
}

// `salt` must point to kSalt bytes. When the stretch fails, `ok` is false and the result is empty,
// so callers test `ok` before using it.
std::string ownerCheck(const keys::StretchSalt& stretch, const unsigned char* salt, std::string_view password,
                       bool& ok) {
    keys::Key k;
    ok = keys::stretched(stretch, password, k);
    if (!ok) return {};
    const keys::Key c = keys::subkey(k, "owner", std::string_view(reinterpret_cast<const char*>(salt), kSalt));
    sodium_memzero(k.data(), k.size());
    return hex(c.data(), c.size());
}

Verdict judge(std::string_view verifier, std::string_view password) {
    if (verifier == kBlank) return password.empty() ? Verdict::Good : Verdict::Wrong;
    const auto f = fields(verifier);
    if (f.size() != 4) return Verdict::Malformed;
    if (f[0] == kCurrent) {
        const auto stretch = unhex(f[1], keys::kStretchSaltBytes);
        const auto salt = unhex(f[2], kSalt);
        // The stored check is decoded only to prove its form; the comparison below works on the
        // hex text.
        if (!stretch || !salt || !unhex(f[3], kCheck)) return Verdict::Malformed;
        keys::StretchSalt s;
        std::copy(stretch->begin(), stretch->end(), s.begin());
        bool ok = false;
        const std::string c = ownerCheck(s, salt->data(), password, ok);
        if (!ok) return Verdict::Malformed;
        return keys::sameBytes(c.data(), f[3].data(), c.size()) ? Verdict::Good : Verdict::Wrong;
    }
    if (f[0] == kEarlier) {
        const auto salt = unhex(f[2], kSalt);
        // The rounds are compared as text, so even "020000" is refused, before any hashing.
        if (f[1] != kEarlierRounds || !salt || !unhex(f[3], kCheck)) return Verdict::Malformed;
        const std::string raw =
            pbkdf2Sha256(password, std::string_view(reinterpret_cast<const char*>(salt->data()), salt->size()), 20000, 32);
        const std::string h = hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
        return keys::sameBytes(h.data(), f[3].data(), h.size()) ? Verdict::Good : Verdict::Wrong;
    }
    return Verdict::Malformed;
}

}  // namespace

std::string makeVerifier(std::string_view password) {
    if (password.empty()) return std::string(kBlank);
    unsigned char salt[kSalt];
    keys::randomBytes(salt, kSalt);
    const keys::StretchSalt s = keys::saltFor(password);
    bool ok = false;
    const std::string c = ownerCheck(s, salt, password, ok);
    // An empty result means failure; checkVerifier would call it Malformed, since it has one
    // field, not four.
    if (!ok) return {};
    return std::string(kCurrent) + "$" + hex(s.data(), s.size()) + "$" + hex(salt, kSalt) + "$" + c;
}

Verdict checkVerifier(std::string_view verifier, std::string_view password) {
    if (verifier == kBlank) return judge(verifier, password);
    if (sodium_init() < 0) return Verdict::Malformed;
    static std::mutex m;
    static std::set<std::string> good;
    unsigned char ph[32];
    crypto_generichash(ph, sizeof ph, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       nullptr, 0);
    // The key holds a hash of the password, not the password itself.
    std::string memo(verifier);
    memo += '|';
    memo += hex(ph, sizeof ph);
    {
        std::lock_guard<std::mutex> g(m);
        if (good.count(memo)) return Verdict::Good;
    }
    // Judged outside the lock, so a slow stretch holds up no other thread's lookup. Two threads
    // may both work out the same pair; the second insert changes nothing.
    const Verdict v = judge(verifier, password);
    if (v == Verdict::Good) {
        std::lock_guard<std::mutex> g(m);
        good.insert(memo);
    }
    return v;
}

}  // namespace rt::store
