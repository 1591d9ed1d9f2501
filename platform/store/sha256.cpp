/*
 * Computes SHA-256, HMAC and PBKDF2 through libsodium. A Sha256 object is started by its
 * constructor, fed by any number of update() calls and closed by one finish(); hash() does all
 * three for a single string. The two free functions keep their HMAC states on the stack and share
 * nothing with the class.
 */
#include "platform/store/sha256.h"

#include <sodium.h>

#include <algorithm>

namespace rt::store {

namespace {

// Views the class's raw buffer as libsodium's state, which keeps sodium.h out of the header. The
// buffer must stay large enough, as the constructor asserts, and suitably aligned.
crypto_hash_sha256_state& state(unsigned char* p) { return *reinterpret_cast<crypto_hash_sha256_state*>(p); }

}  // namespace

Sha256::Sha256() {
    static_assert(sizeof(crypto_hash_sha256_state) <= sizeof state_);
    crypto_hash_sha256_init(&state(state_));
}

void Sha256::update(const void* data, std::size_t size) {
    crypto_hash_sha256_update(&state(state_), static_cast<const unsigned char*>(data), size);
}

// Finalizing uses up the running state, so an object serves one message.
Sha256::Digest Sha256::finish() {
    Digest d;
    crypto_hash_sha256_final(&state(state_), d.data());
    return d;
}

Sha256::Digest Sha256::hash(std::string_view s) {
    Sha256 h;
    h.update(s);
    return h.finish();
}

Sha256::Digest hmacSha256(std::string_view key, std::string_view message) {
    Sha256::Digest d;
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    crypto_auth_hmacsha256_final(&st, d.data());
    return d;
}

std::string pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                         std::size_t length) {
    // The password is absorbed once and this state copied for every HMAC below, which spares the
    // key setup in each iteration.
    crypto_auth_hmacsha256_state keyed;
    crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char*>(password.data()), password.size());
    std::string out;
    for (std::uint32_t blockNo = 1; out.size() < length; ++blockNo) {
        unsigned char u[32], t[32], no[4];
        // The block number goes in as four bytes, highest first, so block 1 is 00 00 00 01.
        for (int i = 0; i < 4; ++i) no[i] = static_cast<unsigned char>(blockNo >> (8 * (3 - i)));
        crypto_auth_hmacsha256_state st = keyed;
        crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(salt.data()), salt.size());
        crypto_auth_hmacsha256_update(&st, no, 4);
        crypto_auth_hmacsha256_final(&st, u);
        std::copy(u, u + 32, t);
        // The first HMAC above counts as iteration one, so iterations = 1 skips this loop.
        for (std::uint32_t it = 1; it < iterations; ++it) {
            st = keyed;
            crypto_auth_hmacsha256_update(&st, u, 32);
            crypto_auth_hmacsha256_final(&st, u);
            for (int j = 0; j < 32; ++j) t[j] ^= u[j];
        }
        // The last block is cut to fit: length 40 takes 32 bytes, then 8.
        out.append(reinterpret_cast<const char*>(t), std::min<std::size_t>(32, length - out.size()));
    }
    return out;
}

}  // namespace rt::store
