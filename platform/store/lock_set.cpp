/*
 * Takes several file locks as a unit, or one record's hold, by repeating bounded attempts.
 * LockSet::take() loops over round(), which goes through the sorted files and either keeps every
 * lock or undoes the ones it got; busyRound turns a busy outcome into retry or stop for both
 * classes. Only a full success fills held_, which is what release() later unlocks.
 */
#include "platform/store/lock_set.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"

namespace rt::store {

std::vector<FileBase*> canonicalOrder(const std::vector<FileBase*>& files) {
    std::vector<std::pair<std::string, FileBase*>> keyed;
    keyed.reserve(files.size());
    for (FileBase* f : files) keyed.emplace_back(f->filePath(), f);
    // Stable, so among files of equal path the one named first survives the loop below.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FileBase*> out;
    for (std::size_t i = 0; i < keyed.size(); ++i)
        if (i == 0 || keyed[i].first != keyed[i - 1].first) out.push_back(keyed[i].second);
    return out;
}

namespace {

// A round that met the lock or hold busy: Exhausted when it was the last.
Round busyRound(int& failed, const LockRounds& rounds) {
    // The count is not reset between calls: with rounds = 3 the third busy round and any later one
    // is Exhausted.
    ++failed;
    return rounds.rounds > 0 && failed >= rounds.rounds ? Round::Exhausted : Round::Busy;
}

}  // namespace

LockSet::LockSet(std::vector<FileBase*> files, LockRounds rounds) : files_(std::move(files)), rounds_(rounds) {}

Round LockSet::round() {
    if (held()) return Round::Taken;
    // Sorted here, not when made: the paths of the files are known once they are open.
    const std::vector<FileBase*> order = canonicalOrder(files_);
    std::size_t locked = 0;
    int rc = 0;
    while (locked < order.size() && (rc = order[locked]->lock(rounds_.waitSeconds)) == 0) ++locked;
    if (locked == order.size()) {
        held_ = order;
        error_ = 0;
        return Round::Taken;
    }
    // Saved because the unlocks below clear the error state.
    const ErrorState failure = errorState();
    for (std::size_t i = 0; i < locked; ++i) order[i]->unlock();
    errorState() = failure;
    error_ = rc;
    return rc == err::FileLocked ? busyRound(failed_, rounds_) : Round::Failed;
}

int LockSet::take() {
    Round r;
    // No pause between rounds; the waiting happens inside each lock call.
    while ((r = round()) == Round::Busy) {
    }
    return r == Round::Taken ? 0 : error_;
}

void LockSet::release() {
    const std::vector<FileBase*> held = std::move(held_);
    held_.clear();
    for (FileBase* f : held) f->unlock();
}

Round RecordHold::round(const std::function<int()>& read) {
    // Set before the read, so release() also gives back after a failed round.
    armed_ = true;
    file_.hold(rounds_.waitSeconds);
    error_ = read();
    if (error_ == 0) return Round::Taken;
    return error_ == err::RecordHeld ? busyRound(failed_, rounds_) : Round::Failed;
}

void RecordHold::release() {
    if (!armed_) return;
    armed_ = false;
    file_.release();
}

}  // namespace rt::store
