#pragma once
// A VFS over SQLite's default one that enciphers the database pages of the data files given a
// password, and the page images in their rollback journals (XChaCha20-Poly1305). Files without
// a password, super-journals and every other file pass through untouched; of those, databases
// on a local file system offer SQLite memory-mapped reads, enciphered ones never.
//
// On disk every page keeps its last kReserve bytes (SQLite's reserved bytes) for the 24-byte
// nonce and the 16-byte tag; the rest of the page is enciphered and its page number (in a
// journal: its offset) authenticated with it. Page 1 keeps its 100-byte header readable and
// authenticated, but in place of SQLite's format string it holds the file's 16-byte salt, and
// in bytes 72..91 (which SQLite keeps zero) the stretch salt and a check of the key.
//
// A page whose tag fails reads as SQLITE_IOERR_DATA; a file opened without its password
// reports State::WrongKey and reads no page (SQLITE_IOERR_AUTH).

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/file_keys.h"

namespace rt::store::cipher {

inline constexpr int kReserve = 40;

// The VFS's name for sqlite3_open_v2 (registered on the first call).
const char* vfsName();

// The password with which the file at `path` is opened from now on (empty: none). With
// `encipher` a new file is made enciphered and a file in the clear reports State::Clear;
// without it only a file already enciphered is read with the password.
void usePassword(const std::string& path, std::string_view password, bool encipher);

// Opens a data file's database as the store does, for tests and tools that read it directly.
int openDatabase(const std::string& path, std::string_view password, sqlite3** db);

enum class State {
    Plain,       // no password given: the file as it is
    Clear,       // a password given, but the file holds its pages in the clear
    Enciphered,  // pages enciphered (or to be, for a new file) with the password's key
    WrongKey,    // enciphered under another password, or without one given
};

// The state of one database of a connection.
State stateOf(sqlite3* db, const char* schema);

// The first `n` bytes of a database of a connection as they are stored (an enciphered file's
// salt and key check included), read through the connection's own handle: never a descriptor
// of its own, whose close would drop the process's locks on the file. False when unreadable.
bool storedHeader(sqlite3* db, const char* schema, unsigned char* out, int n);

// The stretch salt in the header of the enciphered database at `path`; nullopt for any other
// file and for none.
std::optional<keys::StretchSalt> stretchSaltOf(const std::string& path);

}  // namespace rt::store::cipher
