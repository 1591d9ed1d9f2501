/*
 * Claims a fresh numbered file in a writable folder and ties its life to a lock on a companion
 * file. The constructor picks the folder, sweeps it if it is the first in the process, then
 * creates the file and locks the companion; the destructor deletes both. The system drops a flock
 * lock when its holder dies, so a lock that can be taken marks a leftover.
 */
#include "printing/cards/temp_card_file.h"

#include "platform/fs/dos_path.h"
#include "platform/text/clip.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace printing::cards {

namespace fs = std::filesystem;

namespace {

constexpr long kNumbers = 99999999;

std::string eightDigits(long n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08ld", n);
    return buf;
}

// Creating a file in a directory needs both write and search permission on it.
bool usableFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// An owner lock held while fd stays open; -1 when the companion cannot be had.
int lockOwner(const std::string& ownerPath, bool create) {
    const int fd = ::open(ownerPath.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a companion held by a live window fail at once, where a plain lock would stall
    // the sweep until that window closed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string TempCardFile::folderFor(std::string_view tempDir) {
    const std::string given = rt::resolvePath(rt::clip(tempDir));
    if (usableFolder(given)) return given;
    std::error_code ec;
    fs::path own = fs::temp_directory_path(ec) / ("quelt-cards-" + std::to_string(::getuid()));
    fs::create_directories(own, ec);
    return own.string();
}

TempCardFile::TempCardFile(std::string_view tempDir, std::function<long()> random) {
    const std::string folder = folderFor(tempDir);
    static bool swept = false;
    if (!swept) {
        swept = true;
        sweep(folder);
    }
    if (!random) {
        random = [] {
            static std::mt19937 gen{std::random_device{}()};
            return std::uniform_int_distribution<long>(1, kNumbers)(gen);
        };
    }
    long n = random();
    // A taken name moves on to the next number, and 99999999 wraps to 1 (99999999 % 99999999 + 1).
    // After 1000 taken names, or on another error, path_ stays empty and made() tells the caller.
    for (int tries = 0; tries < 1000; ++tries, n = n % kNumbers + 1) {
        const std::string path = (fs::path(folder) / (eightDigits(n) + ".tmp")).string();
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        ::close(fd);
        ownerFd_ = lockOwner(path + ".owner", true);
        path_ = path;
        const std::string shown(rt::clip(tempDir));
        // A usable tempDir keeps the caller's own spelling; the DOS form is built only for the
        // fallback folder.
        name_ = usableFolder(rt::resolvePath(shown)) ? std::string(shown) : rt::toDosPath(folder);
        if (!name_.empty() && name_.back() != '\\' && name_.back() != '/') name_ += '\\';
        name_ += eightDigits(n) + ".tmp";
        return;
    }
}

TempCardFile::~TempCardFile() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove(path_, ec);
    fs::remove(path_ + ".owner", ec);
    // Closed last, so the lock covers both removals.
    if (ownerFd_ >= 0) ::close(ownerFd_);
}

int TempCardFile::sweep(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string owner = e.path().string();
        const std::string suffix = ".tmp.owner";
        if (owner.size() <= suffix.size() || owner.compare(owner.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const int fd = lockOwner(owner, false);
        if (fd < 0) continue;  // its window is alive
        std::error_code rc;
        // Cuts the six characters of ".owner": "00000042.tmp.owner" gives "00000042.tmp".
        fs::remove(owner.substr(0, owner.size() - 6), rc);
        fs::remove(owner, rc);
        ::close(fd);
        ++removed;
    }
    return removed;
}

}  // namespace printing::cards
