#include "platform/store/writer_queue.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/wait_hook.h"

namespace rt::store {

namespace {

// Above every lock slot of file_locks.h (those stay below 2^62).
constexpr off_t kGuard = off_t{1} << 62;
constexpr off_t kTickets = kGuard + 1;
constexpr std::uint64_t kRing = std::uint64_t{1} << 20;  // ticket bytes, reused in turn
constexpr std::uint64_t kAhead = 4096;                   // earlier tickets looked at

struct flock range(short type, off_t start, off_t length) {
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return fl;
}

bool lockByte(int fd, off_t at, short type) {
    struct flock fl = range(type, at, 1);
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

off_t ticketByte(std::uint64_t n) { return kTickets + static_cast<off_t>(n % kRing); }

// True when a ticket of another holder stands in [from, from + count) of the ring.
bool heldIn(int fd, std::uint64_t from, std::uint64_t count) {
    while (count > 0) {
        const std::uint64_t at = from % kRing, run = std::min(count, kRing - at);
        struct flock fl = range(F_WRLCK, kTickets + static_cast<off_t>(at), static_cast<off_t>(run));
        if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
        if (fl.l_type != F_UNLCK) return true;
        from += run, count -= run;
    }
    return false;
}

}  // namespace

int WriterTicket::take(const std::string& path, std::chrono::steady_clock::time_point deadline) {
    leave();
    fd_ = ::open((path + "-locks").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return 0;  // no queue where the side file cannot be made (a read-only folder)
    while (!lockByte(fd_, kGuard, F_WRLCK)) {
        if (errno != EAGAIN && errno != EACCES) return leave(), 0;
        if (std::chrono::steady_clock::now() >= deadline) return leave(), setError(err::FileLocked), err::FileLocked;
        waitFor(std::chrono::milliseconds(1));
    }
    std::uint64_t next = 0;
    if (::pread(fd_, &next, sizeof next, 0) != static_cast<ssize_t>(sizeof next)) next = 0;
    number_ = next++;
    const bool queued = ::pwrite(fd_, &next, sizeof next, 0) == static_cast<ssize_t>(sizeof next) &&
                        lockByte(fd_, ticketByte(number_), F_WRLCK);
    lockByte(fd_, kGuard, F_UNLCK);
    if (!queued) leave();
    return 0;
}

bool WriterTicket::first() const {
    if (fd_ < 0) return true;
    const std::uint64_t from = number_ >= kAhead ? number_ - kAhead : 0;
    return !heldIn(fd_, from, number_ - from);
}

int WriterTicket::waitTurn(std::chrono::steady_clock::time_point deadline) const {
    while (!first()) {
        if (std::chrono::steady_clock::now() >= deadline) return setError(err::FileLocked), err::FileLocked;
        waitFor(std::chrono::milliseconds(1));
    }
    return 0;
}

void WriterTicket::leave() {
    if (fd_ >= 0) ::close(fd_);  // drops the ticket and, on a failure, the guard
    fd_ = -1;
}

}  // namespace rt::store
