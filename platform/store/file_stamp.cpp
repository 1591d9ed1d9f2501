#include "platform/store/file_stamp.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/store/cipher_vfs.h"

namespace rt::store::sqlite {

namespace {

// Bytes of the header SQLite never changes on a commit: the format string (an enciphered
// file's salt), the page size, the reserved bytes, and the cipher's stretch salt and key check.
constexpr int kFormatEnd = 24, kCounterAt = 24, kCounterEnd = 28, kCipherAt = 72, kCipherEnd = 92;

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The path's file, a database of at least a header (a shorter one is not read: its pages may
// be mapped).
bool statOf(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(sizeof(FileStamp::header));
}

bool headerOf(sqlite3* db, const char* schema, std::array<unsigned char, 100>& h) {
    return cipher::storedHeader(db, schema, h.data(), static_cast<int>(h.size()));
}

}  // namespace

// Asked after the stat: a file renamed over the path before it is told here, one renamed over
// it later carries another inode than the stamp's. The header is read through the connection.
bool stampFile(sqlite3* db, const char* schema, const std::string& path, FileStamp& out) {
    struct stat st;
    if (!statOf(path, st) || !stillOpenAt(db, schema) || !headerOf(db, schema, out.header)) return false;
    out.dev = st.st_dev;
    out.ino = st.st_ino;
    out.size = st.st_size;
    out.mtime = st.st_mtim;
    out.ctime = st.st_ctim;
    return true;
}

bool stillOpenAt(sqlite3* db, const char* schema) {
    int moved = 1;
    return sqlite3_file_control(db, schema, SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved;
}

bool sameFileSince(sqlite3* db, const std::string& path, const FileStamp& s) {
    struct stat st;
    if (!statOf(path, st) || st.st_dev != s.dev || st.st_ino != s.ino) return false;
    // The header is looked at even when the times say nothing changed: they are coarse.
    std::array<unsigned char, 100> h;
    if (!headerOf(db, "main", h) || std::memcmp(h.data(), s.header.data(), kFormatEnd) != 0 ||
        std::memcmp(h.data() + kCipherAt, s.header.data() + kCipherAt, kCipherEnd - kCipherAt) != 0)
        return false;
    if (st.st_size == s.size && sameTime(st.st_mtim, s.mtime) && sameTime(st.st_ctim, s.ctime)) return true;
    return std::memcmp(h.data() + kCounterAt, s.header.data() + kCounterAt, kCounterEnd - kCounterAt) != 0;
}

}  // namespace rt::store::sqlite
