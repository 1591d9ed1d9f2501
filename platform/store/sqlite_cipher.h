#pragma once
// The enciphering and the owner verifiers of the SQLite driver (internal to the store):
// files enciphered through our VFS (cipher_vfs.h), a file in the clear enciphered in place,
// the owner-password verifiers of rt_tables checked and written anew.

#include <string>

#include "platform/store/driver.h"
#include "platform/store/sqlite_conn.h"

namespace rt::store::sqlite {

// Refuses a file enciphered under another password (5); gives a new enciphered one the
// room for each page's nonce and tag before its first page is written. On "main" it sets
// the connection's cipher state.
int cipherReady(Conn& c, const char* schema);

// A complete enciphered copy of the file in the clear, built beside it and renamed over it;
// the caller keeps every other writer out meanwhile. 0 also when another station has
// enciphered it already.
int copyEnciphered(const TableSpec& t);

// The owner verifier stored for a table against the password: 0, 5 for another password, 36
// for a verifier that is not one. `staleBlank` becomes the verifier when it is an earlier
// one of the empty password (to be written anew).
int checkOwner(const std::string& owner, const std::string& password, std::string& staleBlank);

// A verifier of the empty password written by earlier versions costs a key stretch at every
// start; it is written anew (over `staleBlank`) when no other station holds the file.
// Whatever fails leaves it as it was, for another open; the error state is kept.
void renewBlankVerifier(Conn& c, const std::string& table, const std::string& staleBlank);

}  // namespace rt::store::sqlite
