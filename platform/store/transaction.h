#pragma once
// Transactions over named files, per program thread.
//
// rt::store::Transaction is the way to write to several files at once:
//
//     rt::store::Transaction tx({&HN, &STV, &NData}, {.locks = {&HN, &STV}});
//     if (!tx) { ...tell why: tx.failure() is Begin or Lock, tx.error() the code...; return; }
//     ...reads and writes...
//     if (tx.commit() != 0) { ...already rolled back; tell tx.error()... }
//
// It begins one write transaction over the files (in the canonical order of their paths,
// aliases counted once), waiting up to `timeout` for other writers, then takes the table lock
// of each file of `locks` through a LockSet (lock_set.h) in the same canonical order: a round
// takes them one after another, each waiting up to `lockWaitSeconds`; a round that meets one
// locked elsewhere gives back what it took and the next starts again from the first,
// `lockRounds` rounds at most (another failure ends them at once). Since every
// transaction of every station takes its locks in one order, two transactions never wait for
// each other in a circle. A failed begin or lock leaves nothing begun and nothing held. The
// destructor rolls back unless commit() succeeded; commit and rollback give back the locks.
//
// The free functions below are the store's own primitives under the object: a file-level
// step (the store, the data-file upgrade) may use them; program code uses Transaction.
//
// begin attaches the database files of the named instances (which must be open on this
// thread: 37 otherwise) to one connection and starts one write transaction over all of them,
// waiting through the wait hook up to `timeout` for other writers (32 when it runs out);
// 56 when this thread has a transaction already. Until commit or rollback every instance of
// this thread on one of those files (aliases included) works inside the transaction; other
// files work outside it. The commit is atomic across the files. Up to 11 files (one plus the
// ten SQLite lets a connection attach); more fail with 90.
// A step that fails on the disk or the file (a full disk, an I/O error, a damaged page) ends
// the transaction as failed (transactionFailure()): SQLite has rolled it back, so every later
// call on its files and its commit answer that step's code and error text without touching
// a file. A refusal (a duplicate key, a record changed, a busy file) leaves it whole.
// commit: 32 when the files stay busy (the transaction is then still active: roll it back).
// rollback: 65 when it fails.
// Commit and rollback also give back the file locks (FileBase::lock) that this thread's
// instances took while the transaction was active.

#include <chrono>
#include <vector>

#include "platform/store/file_ref.h"
#include "platform/store/lock_set.h"

namespace rt::store {

int begin(const std::vector<FileBase*>& files, std::chrono::milliseconds timeout);
int commit();
int rollback();
bool inTransaction();
// The code of the step that failed the thread's transaction on the disk or the file (0 while
// it is whole): every later read, write and commit in it answers that code, touching no file.
int transactionFailure();

class Transaction {
public:
    struct Options {
        std::vector<FileBase*> locks{};  // table locks taken after the begin
        std::chrono::milliseconds timeout = std::chrono::seconds(2);
        int lockRounds = 10;
        int lockWaitSeconds = 1;
    };
    enum class Failure { None, Begin, Lock, Commit };

    explicit Transaction(const std::vector<FileBase*>& files) : Transaction(files, Options{}) {}
    Transaction(const std::vector<FileBase*>& files, const Options& options);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begun, locked, and neither committed nor rolled back.
    bool active() const { return active_; }
    explicit operator bool() const { return active_; }
    Failure failure() const { return failure_; }
    // The code of the step that failed (0 when none did).
    int error() const { return error_; }

    // 0 when committed; otherwise the code, and the transaction is rolled back (the error
    // state keeps the commit's error).
    int commit();
    // Rolls back (nothing when not active); the error state is kept as it was.
    void rollback();

private:
    bool active_ = false;
    Failure failure_ = Failure::None;
    int error_ = 0;
    LockSet locks_;
};

}  // namespace rt::store
