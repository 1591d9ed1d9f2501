#pragma once
// The owner-password verifier a data file keeps in its table list: never the password, only
// a value that shows whether a password is the one the file was made with.
//
//   argon2id$<stretch salt>$<salt>$<check>      written now (costs fixed by the program)
//   pbkdf2-sha256$20000$<salt>$<hash>           written by earlier versions, still read
//
// Anything else, or other costs, is a damaged verifier: a file cannot make the check slow.

#include <string>
#include <string_view>

namespace rt::store {

std::string makeVerifier(std::string_view password);

enum class Verdict { Good, Wrong, Malformed };

// Remembers good pairs for the process: files are opened often.
Verdict checkVerifier(std::string_view verifier, std::string_view password);

}  // namespace rt::store
