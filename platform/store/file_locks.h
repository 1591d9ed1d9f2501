#pragma once
// Record holds and file locks, seen by the other program threads of this process and by
// other processes (internal to the store).
//
// Each hold or lock is one byte of the side file "<data file>-locks", write-locked with an
// advisory lock of the process's one open descriptor of that file (fcntl F_OFD_SETLK) while
// this process has it. The system drops such locks when the process ends, so a holder that
// crashed never blocks anyone, and they stay when another descriptor of the file closes
// (the writer queue, writer_queue.h, opens its own). The process keeps a table of which owner
// (one file instance of one program thread) has which byte, so the process's other threads
// are refused as well.
// Locks do not stop reads or writes: they exclude each other only.

#include <cstdint>
#include <string>
#include <string_view>

namespace rt::store {

// The byte of one record (rowid > 0) or of the whole table (rowid 0).
std::uint64_t lockSlot(std::string_view table, std::int64_t rowid);

enum class Take { Taken, Busy, Failed };

// Failed sets the error state (90 with the system's text).
Take takeLock(const std::string& path, std::uint64_t slot, const void* owner);
void giveLock(const std::string& path, std::uint64_t slot, const void* owner);
// Gives back every lock of the owner.
void giveAllLocks(const void* owner);
// The data file is being removed: its side file goes too when this process holds nothing
// in it.
void dropLockFile(const std::string& path);

}  // namespace rt::store
