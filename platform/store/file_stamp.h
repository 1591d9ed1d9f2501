#pragma once
// What a connection let go saw of its file (internal to the store): the file it has open, and
// its header, so that a kept connection is used again only on the same file as SQLite left it.

#include <sqlite3.h>
#include <sys/types.h>

#include <array>
#include <ctime>
#include <string>

namespace rt::store::sqlite {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    std::array<unsigned char, 100> header{};
};

// The stamp of the file at `path` that the connection has open as `schema` ("main" for its
// own); false when the path names another file now (replaced, removed), or it cannot be read.
// No descriptor of the file is opened (its close would drop the process's locks on it).
bool stampFile(sqlite3* db, const char* schema, const std::string& path, FileStamp& out);

// True when the path still names the file the connection has open as `schema`.
bool stillOpenAt(sqlite3* db, const char* schema);

// True when the path still names the stamped file and nothing but SQLite has written it since:
// untouched, or its change counter moved with its format and cipher header unchanged (SQLite
// then reads it afresh). A file put back in place by a copy keeps its counter or changes its
// format, and is refused.
// `db` is the kept connection, stamped as its "main".
bool sameFileSince(sqlite3* db, const std::string& path, const FileStamp& s);

}  // namespace rt::store::sqlite
