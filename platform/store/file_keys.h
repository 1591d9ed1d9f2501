#pragma once
// Keys made from the data-file password. A password is stretched with Argon2id (fixed costs,
// never read from a file) once per stretch salt and password in a process. The files and
// verifiers a process makes take the stretch salt of the first file it opened with that
// password (a random one when there was none), so the files of a data folder share one
// stretch salt and cost one stretch to open. Each file then has keys of its own, drawn from
// the stretched password and the file's random salt.

#include <array>
#include <cstddef>
#include <string_view>

namespace rt::store::keys {

inline constexpr std::size_t kStretchSaltBytes = 12;
inline constexpr std::size_t kKeyBytes = 32;

using StretchSalt = std::array<unsigned char, kStretchSaltBytes>;
using Key = std::array<unsigned char, kKeyBytes>;

// The stretch salt for new files and verifiers of this password.
StretchSalt saltFor(std::string_view password);

// The stretched password (remembered for the process); false when the stretch cannot run.
bool stretched(const StretchSalt& salt, std::string_view password, Key& out);

// A key for one purpose ("page", "check", "owner"...) and one file salt.
Key subkey(const Key& stretchedKey, std::string_view purpose, std::string_view fileSalt);

// Random bytes from the system's generator.
void randomBytes(void* out, std::size_t n);

// Compares secrets in constant time.
bool sameBytes(const void* a, const void* b, std::size_t n);

}  // namespace rt::store::keys
