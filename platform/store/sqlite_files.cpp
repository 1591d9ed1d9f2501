#include "platform/store/sqlite_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string_view>
#include <vector>

namespace rt::store {

namespace {

// At most this much of a super-journal is read: a list of child journal names.
constexpr off_t kMaxSuperJournal = 1 << 20;
// A child journal names its super-journal near its end, after its pages.
constexpr off_t kJournalTail = 16 + 4096;

// The file's bytes, or with tailOnly its last limit bytes; false when it cannot be read or,
// without tailOnly, is longer than limit.
bool readBytes(const std::string& path, off_t limit, bool tailOnly, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (tailOnly || st.st_size <= limit);
    if (ok) {
        const off_t from = st.st_size > limit ? st.st_size - limit : 0;
        out.resize(static_cast<std::size_t>(st.st_size - from));
        std::size_t got = 0;
        while (ok && got < out.size()) {
            const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, from + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok = false;
            else got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

// True when some child journal the super-journal lists still names it.
bool stillNamed(const std::string& superPath, std::string_view superName) {
    std::string list;
    if (!readBytes(superPath, kMaxSuperJournal, false, list)) return true;  // unreadable: keep
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t end = list.find('\0', at);
        if (end == std::string::npos) end = list.size();
        const std::string child = list.substr(at, end - at);
        at = end + 1;
        if (child.empty()) continue;
        struct stat st;
        if (::stat(child.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) continue;
            return true;  // cannot tell
        }
        std::string tail;
        if (!readBytes(child, kJournalTail, true, tail)) return true;
        if (tail.find(superName) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::string plainFileName(const std::string& path) {
    constexpr std::string_view scheme = "file:";
    bool uri = path.size() >= scheme.size();
    for (std::size_t i = 0; uri && i < scheme.size(); ++i)
        uri = (path[i] | 0x20) == scheme[i];
    return uri ? "./" + path : path;
}

void sweepStaleSuperJournals(const std::string& path, std::chrono::seconds minAge) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + "-mj";
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            names.emplace_back(name);
    }
    ::closedir(d);
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        const std::string superPath = folder + "/" + name;
        struct stat st;
        if (::lstat(superPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < minAge.count()) continue;  // may be a commit under way
        if (!stillNamed(superPath, name)) ::unlink(superPath.c_str());
    }
}

}  // namespace rt::store
