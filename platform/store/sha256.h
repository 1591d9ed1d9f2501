#pragma once
// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256, for the owner-password verifier of data files.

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
    void block(const std::uint8_t* p);

    std::uint32_t h_[8];
    std::uint8_t buf_[64];
    std::size_t used_ = 0;
    std::uint64_t total_ = 0;
};

Sha256::Digest hmacSha256(std::string_view key, std::string_view message);

// PBKDF2 with HMAC-SHA-256: `length` bytes derived from password and salt.
std::string pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                         std::size_t length);

}  // namespace rt::store
