#pragma once
// The stored form of user passwords (USR_:PASSWORD, 20 characters).
//
// A password is stored in a protected one-way form: "$q", four characters of salt and 14 of
// digest, all from the alphabet "./0-9A-Za-z" (6 bits each): PBKDF2-HMAC-SHA-256 of the typed
// password (trailing blanks cut) with the salt, kPasswordRounds rounds, the first 84 bits.
// A stored value not in that form is a password kept as typed by an earlier version; it is
// compared as text without trailing blanks.

#include <string>
#include <string_view>

namespace core {

inline constexpr unsigned kPasswordRounds = 40000;

// The protected form of typed, with a fresh random salt.
std::string protectPassword(std::string_view typed);

// Whether stored (trailing blanks cut) is in the protected form.
bool isProtectedPassword(std::string_view stored);

// Whether typed matches stored, in either form.
bool checkPassword(std::string_view typed, std::string_view stored);

// What a form that writes a USR_ record stores for the password field: the value read from
// the file, unchanged byte for byte, when the field still holds exactly it and it is in the
// protected form; otherwise the field is a typed password and its protected form is stored.
std::string passwordToStore(std::string_view field, std::string_view read);

}  // namespace core
