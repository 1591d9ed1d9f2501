/*
 * Parses a settings file into lines, caches the result and replaces the file on disk. Text::parse
 * records byte offsets into its own copy of the file, and classify gives each line its kind and
 * name, on which the find methods rely. load opens the file and compares its Identity with the
 * cached one before it reads anything. store writes a temporary file, renames it over the old one
 * and then refreshes the same cache, so the next load can be served without reading.
 */
#include "platform/profile/profile_file.h"

#include "platform/text/charcase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

namespace rt::profile {

namespace {

bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlankChar(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlankChar(s.back())) s.remove_suffix(1);
    return s;
}

void classify(const std::string& bytes, Line& l) {
    std::string_view s = std::string_view(bytes).substr(l.begin, l.end - l.begin);
    std::size_t lead = 0;
    while (lead < s.size() && isBlankChar(s[lead])) ++lead;
    // Blank lines and comments keep the kind Other and an empty name, so lookups pass over them.
    if (lead == s.size() || s[lead] == ';') return;
    if (s[lead] == '[') {
        std::string_view rest = s.substr(lead + 1);
        const std::size_t close = rest.find(']');
        l.kind = Line::Kind::Section;
        // Text after the bracket is ignored. Without a closing bracket, close is npos and the rest
        // of the line is the name: "[Main" names Main.
        l.name = std::string(trim(rest.substr(0, close)));
    } else if (const std::size_t eq = s.find('='); eq != std::string_view::npos) {
        l.kind = Line::Kind::Key;
        l.name = std::string(trim(s.substr(0, eq)));
        std::size_t v = eq + 1;
        while (v < s.size() && isBlankChar(s[v])) ++v;
        // For "Key = 5" the equals sign is at 4 and the value at 6. With nothing after the sign,
        // valueBegin equals end and the value is empty.
        l.valueBegin = l.begin + v;
    } else {
        return;
    }
    l.upperName = upper(l.name);
}

// Device and inode reveal a file replaced by a rename; the change time reveals a rewrite that kept
// the size and had its modification time set back.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const struct stat& st) {
    return {st.st_dev,         st.st_ino,          st.st_size,        st.st_mtim.tv_sec,
            st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

struct Cached {
    Identity id;
    std::shared_ptr<const Text> text;
};

std::map<std::string, Cached>& cache() {
    static std::map<std::string, Cached> c;
    return c;
}

bool readAll(int fd, std::string& out) {
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal may interrupt the call before any data moves; that is a retry, not a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

bool writeAll(int fd, std::string_view s) {
    while (!s.empty()) {
        const ssize_t n = ::write(fd, s.data(), s.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take fewer bytes than asked, so the loop goes on with the rest.
        s.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// For example, "a.ini" gives ".", "/a.ini" gives "/" and "/etc/a.ini" gives "/etc".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// A line ends at CR LF, LF or a lone CR; the first line end sets the file's own.
Text Text::parse(std::string bytes) {
    Text t;
    t.bytes = std::move(bytes);
    t.eol = "\n";
    bool eolSeen = false;
    std::size_t pos = 0;
    const std::size_t n = t.bytes.size();
    while (pos < n) {
        Line l;
        l.begin = pos;
        const std::size_t brk = t.bytes.find_first_of("\r\n", pos);
        if (brk == std::string::npos) {
            // Equal end and next mark a last line without a line end; splice tests for this before
            // adding text after it.
            l.end = l.next = n;
        } else {
            l.end = brk;
            const bool crlf = t.bytes[brk] == '\r' && brk + 1 < n && t.bytes[brk + 1] == '\n';
            l.next = brk + (crlf ? 2 : 1);
            if (!eolSeen) t.eol = t.bytes.substr(brk, l.next - brk);
            eolSeen = true;
        }
        classify(t.bytes, l);
        t.lines.push_back(std::move(l));
        // A line end at the very end starts no further line: "a" followed by LF is one line, and
        // empty input has none.
        pos = t.lines.back().next;
    }
    return t;
}

std::string_view Text::value(const Line& l) const {
    return trim(std::string_view(bytes).substr(l.valueBegin, l.end - l.valueBegin));
}

// The argument must already be trimmed and in upper case; it is compared as it stands.
long Text::findSection(std::string_view upperName) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Kind::Section && lines[i].upperName == upperName)
            return static_cast<long>(i);
    return -1;
}

std::size_t Text::sectionEnd(std::size_t section) const {
    std::size_t i = section + 1;
    while (i < lines.size() && lines[i].kind != Line::Kind::Section) ++i;
    return i;
}

long Text::findKey(std::size_t section, std::string_view upperName) const {
    const std::size_t end = sectionEnd(section);
    for (std::size_t i = section + 1; i < end; ++i)
        if (lines[i].kind == Line::Kind::Key && lines[i].upperName == upperName)
            return static_cast<long>(i);
    return -1;
}

std::shared_ptr<const Text> load(const std::string& path) {
    // Never waits: a FIFO or a device opens at once and is then refused as no regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A file that can no longer be opened must not leave its old text in the cache.
        cache().erase(path);
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        cache().erase(path);
        return nullptr;
    }
    // The identity is taken before reading. If the file changes during the read, the stored
    // identity is the older one and the next load reads again.
    const Identity id = identityOf(st);
    if (auto it = cache().find(path); it != cache().end() && it->second.id == id) {
        ::close(fd);
        return it->second.text;
    }
    std::string bytes;
    const bool ok = readAll(fd, bytes);
    ::close(fd);
    if (!ok) {
        cache().erase(path);
        return nullptr;
    }
    auto text = std::make_shared<const Text>(Text::parse(std::move(bytes)));
    // Callers still holding the previous text keep it alive through their shared pointer.
    cache()[path] = Cached{id, text};
    return text;
}

bool store(const std::string& pathIn, std::string bytes) {
    // Write through a symbolic link to the regular file it names; only a regular file is
    // ever replaced (a link to a device, a FIFO, a folder or nothing is refused, untouched).
    std::string path = pathIn;
    struct stat old;
    const bool existed = ::lstat(path.c_str(), &old) == 0;
    if (existed && S_ISLNK(old.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) return false;
        path = real;
        std::free(real);
    }
    const bool haveOld = ::lstat(path.c_str(), &old) == 0;
    if (haveOld && !S_ISREG(old.st_mode)) return false;
    // The link was resolved, but its target has gone since.
    if (!haveOld && existed) return false;

    const std::string folder = folderOf(path);
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // A rename works only within one file system, so the temporary file goes beside the resolved
    // target, not beside the link: "a.ini" gives "./.a.ini.XXXXXX".
    std::string tmp = folder + "/." + base + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;

    mode_t mode;
    if (haveOld) {
        // mkostemp creates a file private to its owner, so the old permission bits are carried
        // over.
        mode = old.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // a new file mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // The data is flushed before the rename, so that after a crash the name does not lead to
    // half-written content.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // The close comes first in the expression so that it also runs after a failure.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself durable. Its result is not checked, because the
    // new file is already in place.
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }

    // The entry is kept under pathIn, the name load will be given, and stat follows links as open
    // does, so the identities match.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        cache()[pathIn] = Cached{identityOf(st),
                                 std::make_shared<const Text>(Text::parse(std::move(bytes)))};
    else
        cache().erase(pathIn);
    return true;
}

void forgetCache() { cache().clear(); }

}  // namespace rt::profile
