#pragma once
// Table locks and record holds taken in rounds, all or none, and given back on every way out.
//
//     rt::store::LockSet locks({&BN, &HN, &NData}, {.rounds = 10, .waitSeconds = 1});
//     if (int rc = locks.take()) { ...32: held elsewhere through every round; else the failure... }
//     ...work under the locks; the destructor gives them back (also on a throw)...
//
// A LockSet locks its files in the canonical order of their paths (each file once), the order
// every transaction of every station takes them in, so no two sets wait for each other in a
// circle. A round locks them one after another, each lock waiting up to `waitSeconds`; a file
// locked elsewhere (32) ends the round, which gives back what it took, and the next round
// starts again from the first file. Another failure ends the rounds at once. A failed round
// leaves nothing held and the thread's error state as the failing lock set it.
//
// The same rounds serve one record's hold (RecordHold): each round arms a hold and reads the
// record, again while the record is held elsewhere (43).

#include <functional>
#include <vector>

#include "platform/store/file_ref.h"

namespace rt::store {

// The files in the canonical order of their database paths (then table names), each file
// once (the first instance named for it).
std::vector<FileBase*> canonicalOrder(const std::vector<FileBase*>& files);

struct LockRounds {
    int rounds = 10;      // rounds at most; 0: no limit
    int waitSeconds = 1;  // the wait of each lock or hold
};

// What one round ended with: all taken; held elsewhere with rounds left; held elsewhere in
// the last round; another failure (error()).
enum class Round { Taken, Busy, Exhausted, Failed };

class LockSet {
public:
    explicit LockSet(std::vector<FileBase*> files, LockRounds rounds = {});
    ~LockSet() { release(); }
    LockSet(const LockSet&) = delete;
    LockSet& operator=(const LockSet&) = delete;

    // Rounds until all are taken: 0, or the code of the lock that ended them (32 when the
    // rounds ran out). Nothing is held on a failure.
    int take();
    // One round; Busy and Exhausted count as failed rounds.
    Round round();

    bool held() const { return !held_.empty(); }
    int roundsFailed() const { return failed_; }
    int error() const { return error_; }

    // Unlocks what the set holds (which clears the error state, as every unlock does).
    void release();
    // Forgets the locks without unlocking: the end of the transaction they were taken in gave
    // them back.
    void disown() { held_.clear(); }

private:
    std::vector<FileBase*> files_;
    LockRounds rounds_;
    std::vector<FileBase*> held_;  // in the order they were locked
    int failed_ = 0;
    int error_ = 0;
};

// The hold of one record in rounds.
class RecordHold {
public:
    RecordHold(FileBase& file, LockRounds rounds) : file_(file), rounds_(rounds) {}
    ~RecordHold() { release(); }
    RecordHold(const RecordHold&) = delete;
    RecordHold& operator=(const RecordHold&) = delete;

    // One round: arms a hold of `waitSeconds` for the next read of the file and reads through
    // `read` (its code). Taken when it read the record (0); Busy or Exhausted when the record
    // is held elsewhere (43: read all the same); Failed on another code (error()).
    Round round(const std::function<int()>& read);
    int roundsFailed() const { return failed_; }
    int error() const { return error_; }

    // Gives back the hold (harmless when a round held nothing).
    void release();

private:
    FileBase& file_;
    LockRounds rounds_;
    bool armed_ = false;
    int failed_ = 0;
    int error_ = 0;
};

}  // namespace rt::store
