#pragma once
// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 (libsodium's), for identifiers of files and
// the password values earlier versions wrote.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt::store {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void update(const void* data, std::size_t size);
    void update(std::string_view s) { update(s.data(), s.size()); }
    Digest finish();

    static Digest hash(std::string_view s);

private:
    alignas(8) unsigned char state_[128];  // libsodium's hash state
};

Sha256::Digest hmacSha256(std::string_view key, std::string_view message);

// PBKDF2 with HMAC-SHA-256: `length` bytes derived from password and salt.
std::string pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                         std::size_t length);

}  // namespace rt::store
