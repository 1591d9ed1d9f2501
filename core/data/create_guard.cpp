#include "core/data/create_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/errors/error_codes.h"
#include "platform/store/wait_hook.h"

#include <cerrno>

namespace core {

namespace {

// The exclusive lock on a folder, while it lives (none when the folder cannot be opened:
// the create then reports why).
class FolderLock {
public:
    explicit FolderLock(const std::string& file) {
        std::filesystem::path folder = std::filesystem::path(file).parent_path();
        if (folder.empty()) folder = ".";
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        // Another station creating a file holds it briefly; the other threads run meanwhile.
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            rt::store::waitFor(std::chrono::milliseconds(10));
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

int openAfterCreators(rt::FileBase& file, int mode) {
    FolderLock lock(file.filePath());
    return file.open(mode);
}

int createIfStillMissing(rt::FileBase& file) {
    if (file.isOpen()) return 0;
    FolderLock lock(file.filePath());
    const int rc = file.open();
    if (rc == 0) file.close();
    if (rc != rt::err::NoFile) return rc;  // there now, or another failure worth reporting
    return file.create();
}

}  // namespace core
