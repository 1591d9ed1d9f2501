#include "platform/store/transaction.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/errors/error_state.h"

namespace rt::store {

std::vector<FileBase*> canonicalOrder(const std::vector<FileBase*>& files) {
    std::vector<std::pair<std::string, FileBase*>> keyed;
    keyed.reserve(files.size());
    for (FileBase* f : files) keyed.emplace_back(f->filePath(), f);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FileBase*> out;
    for (std::size_t i = 0; i < keyed.size(); ++i)
        if (i == 0 || keyed[i].first != keyed[i - 1].first) out.push_back(keyed[i].second);
    return out;
}

namespace {

// Every file locked within the rounds, or none held.
int lockAll(const std::vector<FileBase*>& files, int rounds, int waitSeconds) {
    int rc = 0;
    for (int round = 0; round < std::max(rounds, 1); ++round) {
        std::size_t locked = 0;
        while (locked < files.size() && (rc = files[locked]->lock(waitSeconds)) == 0) ++locked;
        if (locked == files.size()) return 0;
        for (std::size_t i = 0; i < locked; ++i) files[i]->unlock();
    }
    return rc;
}

// Runs f with the thread's error state put back afterwards.
template <class F>
void keepingError(F&& f) {
    ErrorState saved = errorState();
    f();
    errorState() = std::move(saved);
}

}  // namespace

Transaction::Transaction(const std::vector<FileBase*>& files, const Options& options) {
    if (int rc = begin(canonicalOrder(files), options.timeout)) {
        failure_ = Failure::Begin;
        error_ = rc;
        return;
    }
    active_ = true;
    if (options.locks.empty()) return;
    if (int rc = lockAll(canonicalOrder(options.locks), options.lockRounds, options.lockWaitSeconds)) {
        failure_ = Failure::Lock;
        error_ = rc;
        rollback();
    }
}

Transaction::~Transaction() { rollback(); }

int Transaction::commit() {
    if (!active_) return error_;
    if (int rc = store::commit()) {
        failure_ = Failure::Commit;
        error_ = rc;
        rollback();
        return rc;
    }
    active_ = false;
    return 0;
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    keepingError([] { store::rollback(); });
}

}  // namespace rt::store
