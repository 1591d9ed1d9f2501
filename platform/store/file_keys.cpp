#include "platform/store/file_keys.h"

#include <sodium.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace rt::store::keys {

namespace {

void ready() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) std::abort();  // no usable random source: nothing can be enciphered safely
}

std::mutex& lock() {
    static std::mutex m;
    return m;
}

}  // namespace

void randomBytes(void* out, std::size_t n) {
    ready();
    randombytes_buf(out, n);
}

bool sameBytes(const void* a, const void* b, std::size_t n) {
    ready();
    return sodium_memcmp(a, b, n) == 0;
}

// Passwords are remembered by a hash, never in the clear.
static std::string passwordHash(std::string_view password, const unsigned char* salt, std::size_t n) {
    unsigned char ph[32];
    crypto_generichash(ph, sizeof ph, reinterpret_cast<const unsigned char*>(password.data()), password.size(), salt,
                       n);
    return std::string(reinterpret_cast<const char*>(ph), sizeof ph);
}

static std::map<std::string, StretchSalt>& firstSalts() {
    static std::map<std::string, StretchSalt> m;
    return m;
}

StretchSalt saltFor(std::string_view password) {
    ready();
    const std::string h = passwordHash(password, nullptr, 0);
    std::lock_guard<std::mutex> g(lock());
    auto [it, made] = firstSalts().try_emplace(h);
    if (made) randombytes_buf(it->second.data(), it->second.size());
    return it->second;
}

bool stretched(const StretchSalt& salt, std::string_view password, Key& out) {
    ready();
    const std::string memo = std::string(reinterpret_cast<const char*>(salt.data()), salt.size()) +
                             passwordHash(password, salt.data(), salt.size());
    static std::map<std::string, Key> known;
    {
        std::lock_guard<std::mutex> g(lock());
        firstSalts().try_emplace(passwordHash(password, nullptr, 0), salt);
        if (auto it = known.find(memo); it != known.end()) return out = it->second, true;
    }
    unsigned char full[crypto_pwhash_SALTBYTES] = {};
    std::copy(salt.begin(), salt.end(), full);
    Key k;
    if (crypto_pwhash(k.data(), k.size(), password.data(), password.size(), full, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    std::lock_guard<std::mutex> g(lock());
    known.emplace(std::move(memo), k);
    out = k;
    return true;
}

Key subkey(const Key& stretchedKey, std::string_view purpose, std::string_view fileSalt) {
    ready();
    crypto_generichash_state st;
    crypto_generichash_init(&st, stretchedKey.data(), stretchedKey.size(), kKeyBytes);
    const unsigned char n = static_cast<unsigned char>(purpose.size());
    crypto_generichash_update(&st, &n, 1);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(purpose.data()), purpose.size());
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(fileSalt.data()), fileSalt.size());
    Key k;
    crypto_generichash_final(&st, k.data(), k.size());
    return k;
}

}  // namespace rt::store::keys
