/*
 * Takes and gives back one-byte locks in two layers: a table of owners inside the process, then a
 * system lock on the side file. takeLock asks the table first and the system second, and records
 * an owner only once both agree; the release functions undo both together. One mutex guards the
 * table, the descriptors and the system calls, so the two layers change as one step. Nothing here
 * waits: a taken byte gives Busy at once, and retrying is up to the caller.
 */
#include "platform/store/file_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/sha256.h"

namespace rt::store {

namespace {

struct SideFile {
    int fd = -1;
    std::map<std::uint64_t, const void*> owners;
};

struct Registry {
    std::mutex m;
    std::map<std::string, SideFile> files;
};

Registry& registry() {
    static Registry* r = new Registry;  // lives as long as the process's locks
    return *r;
}

std::string sidePath(const std::string& path) { return path + "-locks"; }

bool setLock(int fd, std::uint64_t slot, short type) {
    // Zeroed because F_OFD_SETLK requires l_pid to be 0.
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(slot);
    // A length of 0 would lock everything from the slot onwards.
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

std::uint64_t lockSlot(std::string_view table, std::int64_t rowid) {
    const auto d = Sha256::hash(table);
    // 8 + 8 + 6 bits of the hash go above the 40 bits of the row id, so a slot stays below 2^62
    // and fits a signed 64-bit off_t. Row 7 gives h * 2^40 + 7.
    const std::uint64_t h = (std::uint64_t{d[0]} << 14) | (std::uint64_t{d[1]} << 6) | (d[2] >> 2);  // 22 bits
    return (h << 40) | (static_cast<std::uint64_t>(rowid) & ((std::uint64_t{1} << 40) - 1));
}

Take takeLock(const std::string& path, std::uint64_t slot, const void* owner) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.m);
    SideFile& f = r.files[path];
    // The system would grant this byte again to the same descriptor, so only the table can refuse
    // another owner in this process. Repeated takes are not counted: one giveLock frees the byte.
    if (auto it = f.owners.find(slot); it != f.owners.end()) return it->second == owner ? Take::Taken : Take::Busy;
    if (f.fd < 0) {
        f.fd = ::open(sidePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (f.fd < 0) {
            // Saved first, since the calls below may change errno.
            const int e = errno;
            setDriverError(err::DriverError, std::to_string(e), std::strerror(e));
            return Take::Failed;
        }
    }
    if (!setLock(f.fd, slot, F_WRLCK)) {
        const int e = errno;
        if (e == EACCES || e == EAGAIN) return Take::Busy;
        setDriverError(err::DriverError, std::to_string(e), std::strerror(e));
        return Take::Failed;
    }
    f.owners[slot] = owner;
    return Take::Taken;
}

void giveLock(const std::string& path, std::uint64_t slot, const void* owner) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.m);
    auto fi = r.files.find(path);
    if (fi == r.files.end()) return;
    auto it = fi->second.owners.find(slot);
    if (it == fi->second.owners.end() || it->second != owner) return;
    setLock(fi->second.fd, slot, F_UNLCK);
    fi->second.owners.erase(it);
}

void giveAllLocks(const void* owner) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.m);
    for (auto& [path, f] : r.files)
        for (auto it = f.owners.begin(); it != f.owners.end();) {
            if (it->second == owner) {
                setLock(f.fd, it->first, F_UNLCK);
                it = f.owners.erase(it);
            } else {
                ++it;
            }
        }
}

void dropLockFile(const std::string& path) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.m);
    auto fi = r.files.find(path);
    if (fi != r.files.end()) {
        if (!fi->second.owners.empty()) return;
        if (fi->second.fd >= 0) ::close(fi->second.fd);
        // Without its entry, the next takeLock opens the side file afresh instead of locking the
        // unlinked one.
        r.files.erase(fi);
    }
    ::unlink(sidePath(path).c_str());
}

}  // namespace rt::store
