#include "platform/store/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt::store::sqlite {

namespace {

// Bytes of the header SQLite never changes on a commit: the format string (an enciphered
// file's salt), the page size, the reserved bytes, and the cipher's stretch salt and key check.
constexpr int kFormatEnd = 24, kCounterAt = 24, kCounterEnd = 28, kCipherAt = 72, kCipherEnd = 92;

bool readHeader(const std::string& path, std::array<unsigned char, 100>& h) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    h.fill(0);
    ssize_t n;
    do n = ::pread(fd, h.data(), h.size(), 0);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    return n >= 0;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

// Asked after the stat: a file renamed over the path before it is told here, one renamed over
// it later carries another inode than the stamp's.
bool stampFile(sqlite3* db, const char* schema, const std::string& path, FileStamp& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !readHeader(path, out.header)) return false;
    if (!stillOpenAt(db, schema)) return false;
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

bool sameFileSince(const std::string& path, const FileStamp& s) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_dev != s.dev || st.st_ino != s.ino) return false;
    if (st.st_size == s.size && sameTime(st.st_mtim, s.mtime) && sameTime(st.st_ctim, s.ctime)) return true;
    std::array<unsigned char, 100> h;
    if (!readHeader(path, h)) return false;
    return std::memcmp(h.data(), s.header.data(), kFormatEnd) == 0 &&
           std::memcmp(h.data() + kCipherAt, s.header.data() + kCipherAt, kCipherEnd - kCipherAt) == 0 &&
           std::memcmp(h.data() + kCounterAt, s.header.data() + kCounterAt, kCounterEnd - kCounterAt) != 0;
}

}  // namespace rt::store::sqlite
