#pragma once
// Keys made from the data-file password. A password is stretched with Argon2id (fixed costs,
// never read from a file) once per stretch salt and password in a process; the files and
// verifiers a process makes share its stretch salt, so a data folder made in one run costs
// one stretch to open. Each file then has keys of its own, drawn from the stretched password
// and the file's random salt.

#include <array>
#include <cstddef>
#include <string_view>

namespace rt::store::keys {

inline constexpr std::size_t kStretchSaltBytes = 12;
inline constexpr std::size_t kKeyBytes = 32;

using StretchSalt = std::array<unsigned char, kStretchSaltBytes>;
using Key = std::array<unsigned char, kKeyBytes>;

// The stretch salt of this process for new files and verifiers (random, made once).
const StretchSalt& processSalt();

// The stretched password (remembered for the process); false when the stretch cannot run.
bool stretched(const StretchSalt& salt, std::string_view password, Key& out);

// A key for one purpose ("page", "check", "owner"...) and one file salt.
Key subkey(const Key& stretchedKey, std::string_view purpose, std::string_view fileSalt);

// Random bytes from the system's generator.
void randomBytes(void* out, std::size_t n);

// Compares secrets in constant time.
bool sameBytes(const void* a, const void* b, std::size_t n);

}  // namespace rt::store::keys
