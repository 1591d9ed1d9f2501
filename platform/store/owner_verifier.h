#pragma once
// The owner-password verifier a data file keeps in its table list: never the password, only
// a value that shows whether a password is the one the file was made with.
//
//   argon2id$<stretch salt>$<salt>$<check>      written now (costs fixed by the program)
//   blank                                       written now for the empty password
//   pbkdf2-sha256$20000$<salt>$<hash>           written by earlier versions, still read
//
// The empty password is no secret, so its verifier hides nothing and costs no stretch: it only
// says that the file was made without a password, which refuses every other password.
// (argon2id verifiers that earlier versions wrote for it still cost a stretch to check.)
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
