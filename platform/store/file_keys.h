#pragma once
// Keys made from the data-file password. A password is stretched with Argon2id (fixed costs,
// never read from a file) once per stretch salt and password in a process. The files and
// verifiers a process makes take the stretch salt of the first file it opened with that
// password (a random one when there was none), so the files of a data folder share one
// stretch salt and cost one stretch to open. Each file then has keys of its own, drawn from
// the stretched password and the file's random salt.
//
// A stretch can be started ahead on a worker thread, a plain thread that computes only the
// stretch: the first use of the key then waits for it. Keys live in memory only.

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

// The stretched password (remembered for the process; waits for a stretch of the same pair
// under way); false when the stretch cannot run.
bool stretched(const StretchSalt& salt, std::string_view password, Key& out);

// Starts the stretch of the pair on a worker thread and returns at once; the salt becomes the
// password's salt for new files when it has none yet. The worker's copy of the password is
// wiped when it is done. Nothing for the empty password or a pair stretched or under way.
void stretchAhead(const StretchSalt& salt, std::string_view password);

// How many stretches this process has begun.
std::size_t stretchesBegun();

// Forgets every stretched password and stretch salt, as a new process starts (for tests).
void forgetStretches();

// A key for one purpose ("page", "check", "owner"...) and one file salt.
Key subkey(const Key& stretchedKey, std::string_view purpose, std::string_view fileSalt);

// Random bytes from the system's generator.
void randomBytes(void* out, std::size_t n);

// Compares secrets in constant time.
bool sameBytes(const void* a, const void* b, std::size_t n);

}  // namespace rt::store::keys
