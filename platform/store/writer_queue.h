#pragma once
// The queue of a data file's writers (internal to the store). A transaction takes a ticket of
// each file it names, in the canonical order of their paths, and begins only once no earlier
// ticket of the file is still held, by any station or program thread: a station that ends its
// transaction and at once begins the next goes behind those already waiting.
//
// A ticket is one byte of the file's side file ("<data file>-locks", beside the locks of
// file_locks.h), write-locked through a descriptor of its own while its holder waits or
// writes. Such a lock belongs to the descriptor, so program threads of one process queue
// among themselves too, and the system drops it with a holder that ends. The next ticket's
// number is kept in the side file's first eight bytes, changed under a guard byte.

#include <chrono>
#include <cstdint>
#include <string>

namespace rt::store {

class WriterTicket {
public:
    WriterTicket() = default;
    ~WriterTicket() { leave(); }
    WriterTicket(WriterTicket&& o) noexcept : fd_(o.fd_), number_(o.number_) { o.fd_ = -1; }
    WriterTicket& operator=(WriterTicket&& o) noexcept {
        if (this != &o) leave(), fd_ = o.fd_, number_ = o.number_, o.fd_ = -1;
        return *this;
    }
    WriterTicket(const WriterTicket&) = delete;

    // Takes the file's next ticket: 0 (also, without a ticket, where the side file cannot be
    // made or written: the file's own lock still orders the writers), or 32 when the guard
    // stayed busy until the deadline.
    int take(const std::string& path, std::chrono::steady_clock::time_point deadline);
    // True when no earlier ticket is held (also when the queue cannot be asked).
    bool first() const;
    // Waits until first() or the deadline: 0, or 32.
    int waitTurn(std::chrono::steady_clock::time_point deadline) const;
    void leave();

    std::uint64_t number() const { return number_; }

private:
    int fd_ = -1;
    std::uint64_t number_ = 0;
};

}  // namespace rt::store
